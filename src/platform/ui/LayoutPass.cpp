// The layout pass. Controllers are visited in hierarchy order (an ancestor before its
// descendants), measured in the reverse of it, so every group measures children whose own
// groups are measured already, and placed in it, so a child group arranges inside the rectangle
// its parent has just given it. Widths come first: heights may depend on them (a grid's rows).
#include "platform/ui/LayoutPass.hpp"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <utility>

#include "platform/data/TypeRegistry.hpp" // registered types recognise components fast

#include "platform/ui/ContentSizeFitter.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/HorizontalLayoutGroup.hpp"
#include "platform/ui/LayoutElement.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/VerticalLayoutGroup.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {
namespace {

// Where `object` stands in its World: the scene's objects before those kept across loads, then
// the sibling indices from its root down. Sorting by it puts every object after its ancestors.
std::vector<std::size_t> hierarchyKey(const GameObject& object) {
    std::vector<std::size_t> key;
    const GameObject* at = &object;
    for (; at; at = at->parent())
        key.push_back(at->siblingIndex());
    key.push_back(object.isPersistent() ? 1 : 0);
    std::reverse(key.begin(), key.end());
    return key;
}

// The registered type of T, looked up once it is registered (the registry is read-only then).
template <class T> const ComponentType* registered() {
    static std::atomic<const ComponentType*> type{nullptr};
    const ComponentType* t = type.load(std::memory_order_acquire);
    if (!t && (t = TypeRegistry::global().find<T>())) type.store(t, std::memory_order_release);
    return t;
}

// The layout components of an object, found in one walk over its components. The pass asks for
// them for every child of every group each frame, so a component is recognised by its
// registered type (a pointer comparison), or by its C++ type where it has no registered one.
struct Parts {
    RectTransform* rect = nullptr;
    Text* text = nullptr;
    LayoutElement* element = nullptr;
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

Parts partsOf(const GameObject& object) {
    const ComponentType* rectType = registered<RectTransform>();
    const ComponentType* textType = registered<Text>();
    const ComponentType* elementType = registered<LayoutElement>();
    const ComponentType* fitterType = registered<ContentSizeFitter>();
    const ComponentType* groupTypes[] = {registered<VerticalLayoutGroup>(),
                                         registered<HorizontalLayoutGroup>(),
                                         registered<GridLayoutGroup>()};
    Parts parts;
    for (const auto& owned : object.components()) {
        Component* c = owned.get();
        if (!c->alive()) continue;
        const ComponentType* t = c->type();
        if (!t) { // made in code without registration
            if (!parts.rect) parts.rect = GameObject::as<RectTransform>(*c);
            if (!parts.text) parts.text = GameObject::as<Text>(*c);
            if (!parts.element) parts.element = GameObject::as<LayoutElement>(*c);
            if (!parts.group) parts.group = GameObject::as<LayoutGroup>(*c);
            if (!parts.fitter) parts.fitter = GameObject::as<ContentSizeFitter>(*c);
        } else if (t == rectType) {
            if (!parts.rect) parts.rect = static_cast<RectTransform*>(c);
        } else if (t == textType) {
            if (!parts.text) parts.text = static_cast<Text*>(c);
        } else if (t == elementType) {
            if (!parts.element) parts.element = static_cast<LayoutElement*>(c);
        } else if (t == fitterType) {
            if (!parts.fitter) parts.fitter = static_cast<ContentSizeFitter*>(c);
        } else if (!parts.group && std::find(std::begin(groupTypes), std::end(groupTypes), t) !=
                                       std::end(groupTypes)) {
            parts.group = static_cast<LayoutGroup*>(c);
        }
    }
    return parts;
}

template <class T> T* enabled(T* c) {
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

} // namespace

// --- registration --------------------------------------------------------------------------

LayoutPass& LayoutPass::of(World& world) {
    LayoutPass& pass = world.state<LayoutPass>();
    if (!pass.hooked_) {
        pass.hooked_ = true;
        world.addEndOfStepHook([&pass](World& w) { pass.run(w); });
    }
    return pass;
}

void LayoutPass::add(Component& controller) {
    controllers_.emplace_back(&controller);
    registrationChanged_ = true;
}

void LayoutPass::remove(Component& controller) {
    std::erase_if(controllers_,
                  [&](const Handle<Component>& h) { return !h || h.get() == &controller; });
    registrationChanged_ = true;
}

// --- the pass ------------------------------------------------------------------------------

void LayoutPass::order(const World& world) {
    if (!registrationChanged_ && orderedVersion_ == world.structureVersion()) return;
    std::vector<std::pair<std::vector<std::size_t>, GameObject*>> keyed;
    keyed.reserve(controllers_.size());
    for (const Handle<Component>& h : controllers_)
        if (Component* c = h.get(); c && c->gameObject())
            keyed.emplace_back(hierarchyKey(*c->gameObject()), c->gameObject());
    std::sort(keyed.begin(), keyed.end());
    ordered_.clear();
    for (auto& [key, object] : keyed) {
        if (!ordered_.empty() && ordered_.back().object == object) continue; // a group and a fitter
        Parts parts = partsOf(*object);
        ordered_.push_back({object, parts.group, parts.fitter});
    }
    orderedVersion_ = world.structureVersion();
    registrationChanged_ = false;
}

void LayoutPass::run(const World& world) {
    if (controllers_.empty()) return;
    order(world);
    for (int axis = 0; axis < 2; ++axis) {
        for (auto it = ordered_.rbegin(); it != ordered_.rend(); ++it)
            if (it->object->alive())
                if (auto* group = enabled(it->group)) group->measure(axis);
        for (const Controlled& c : ordered_) {
            if (!c.object->alive()) continue;
            if (auto* fitter = enabled(c.fitter)) fitter->fit(axis);
            if (auto* group = enabled(c.group)) group->arrange(axis);
        }
    }
}

// --- element sizes -------------------------------------------------------------------------

LayoutPass::Sizes LayoutPass::sizesOf(const GameObject& object, int axis) {
    const Parts parts = partsOf(object);
    Sizes s;
    if (auto* group = enabled(parts.group)) {
        s = group->measured(axis);
    } else if (auto* text = enabled(parts.text)) {
        // Its block: the widest line, then its height at the width this pass gave it.
        if (axis == 0)
            s.preferred = text->preferredWidth();
        else
            s.preferred = text->preferredHeight(parts.rect ? parts.rect->rect().width : 0);
    }
    if (auto* element = enabled(parts.element)) {
        float min = axis == 0 ? element->minWidth : element->minHeight;
        float preferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
        float flexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
        if (min >= 0) s.min = min;
        if (preferred >= 0) s.preferred = preferred;
        if (flexible >= 0) s.flexible = flexible;
    }
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

RectTransform* LayoutPass::participant(const GameObject& object) {
    if (!object.alive() || !object.activeSelf()) return nullptr;
    const Parts parts = partsOf(object);
    if (parts.element && parts.element->enabled() && parts.element->ignoreLayout) return nullptr;
    return parts.rect;
}

void LayoutPass::place(RectTransform& child, int axis, float position, float size) {
    if (axis == 0) {
        child.anchorMin.x = child.anchorMax.x = 0;
        child.sizeDelta.x = size;
        child.anchoredPosition.x = position + size * child.pivot.x;
    } else {
        child.anchorMin.y = child.anchorMax.y = 1; // y runs upward: the top edge is anchor 1
        child.sizeDelta.y = size;
        child.anchoredPosition.y = -position - size * (1 - child.pivot.y);
    }
}

} // namespace holdout::platform
