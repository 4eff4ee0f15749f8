// Scene object hierarchy, activation and component ownership.
#include "platform/world/GameObject.hpp"

#include <algorithm>

#include "platform/data/ComponentType.hpp"
#include "platform/data/TypeRegistry.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {

// Keeps the tree of scene objects: each object owns its children and components, and root objects
// sit in lists obtained from the World. A move takes the owning pointer out of one list and
// inserts it into another, then notifies the World and has it refresh the subtree. The active flag
// is stored per object and combined along the parent chain when asked. Lookups by name pass over
// objects marked for destruction.
GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(&world) {}

GameObject::~GameObject() {
    // Children first, then components, so handles of the whole subtree go empty together.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::createChild(std::string childName) {
    return world_->createObject(std::move(childName), this);
}

std::unique_ptr<GameObject> GameObject::detach() {
    auto& list = parent_ ? parent_->children_ : world_->rootsOf(*this);
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    // Nothing has been changed at this point, so setParent can give up and leave the object as it
    // was.
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    return self;
}

void GameObject::setParent(GameObject* newParent, std::size_t index) {
    // A move under itself or a descendant would close a cycle of owners cut off from the roots.
    if (newParent == this || (newParent && newParent->isDescendantOf(this))) return;
    // detach() finds the current list through parent_, so it must run before parent_ changes.
    auto self = detach();
    if (!self) return;
    parent_ = newParent;
    if (newParent) persistent_ = newParent->persistent_;
    auto& list = newParent ? newParent->children_ : world_->rootsOf(*this);
    // The limit is taken after detaching: moving A of A, B, C to index 2 meets the list B, C and
    // gives B, C, A. The default index, the largest size_t, is cut down to the end in the same
    // way.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    world_->structureChanged();
    world_->refreshSubtree(*this);
}

std::size_t GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->rootsOf(const_cast<GameObject&>(*this));
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    // Also the answer when the object is in no list, so 0 does not prove that it is first.
    return 0;
}

void GameObject::setSiblingIndex(std::size_t index) { setParent(parent_, index); }

bool GameObject::isDescendantOf(const GameObject* other) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == other) return true;
    return false;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!world_->building()) world_->refreshSubtree(*this);
}

Component* GameObject::attach(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    component->gameObject_ = this;
    if (!component->type_) {
        const Component& made = *component; // typeid of a plain reference: no call inside it
        // Looked up by the object's dynamic type, and only if no type was set before attaching.
        component->type_ = TypeRegistry::global().find(std::type_index(typeid(made)));
    }
    components_.push_back(std::move(component));
    // Read back from the list because `component` is empty after the move.
    Component* c = components_.back().get();
    world_->structureChanged();
    if (!world_->building()) world_->refreshLive(*c);
    return c;
}

Component* GameObject::getComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->alive() && c->type() && c->type()->isA(typeName)) return c.get();
    return nullptr;
}

GameObject* GameObject::findChild(std::string_view childName) const {
    for (auto& ch : children_)
        if (ch->name == childName && ch->alive()) return ch.get();
    return nullptr;
}

GameObject* GameObject::find(std::string_view relativePath) const {
    const GameObject* current = this;
    while (!relativePath.empty() && current) {
        auto slash = relativePath.find('/');
        std::string_view part = relativePath.substr(0, slash);
        // Empty parts are skipped, so "/Card//Title" finds the same object as "Card/Title". A
        // missing child makes `current` null, which ends the loop and is returned.
        if (!part.empty()) current = current->findChild(part);
        if (slash == std::string_view::npos) break;
        relativePath.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::path() const {
    std::string out;
    // Built from the end by prepending: "/Title", "/Card/Title", "/Canvas/Card/Title".
    for (const GameObject* g = this; g; g = g->parent_) out = "/" + g->name + out;
    return out;
}

void GameObject::destroy() {
    if (doomed()) return;
    world_->scheduleDestroy(*this);
}

} // namespace holdout::platform
