// The overlap test. Listeners are told after the whole test, from a list of the new pairs, since
// a listener may switch, move or destroy colliders.
#include "platform/world/ContactPass.hpp"

#include <algorithm>

#include "platform/world/BoxCollider2D.hpp"
#include "platform/world/ContactListener.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {

// Finds pairs of colliders that have begun to overlap and tells the listeners on both objects.
// Each update measures the registered rectangles, compares the overlapping pairs with those kept
// from the update before, and calls listeners last. The pass is part of the World's state, and the
// first call here hooks its update in, with hooked_ preventing a second hook.
ContactPass& ContactPass::of(World& world) {
    ContactPass& pass = world.state<ContactPass>();
    if (!pass.hooked_) {
        pass.hooked_ = true;
        world.addPreUpdateHook([&pass](World&) { pass.update(); });
    }
    return pass;
}

void ContactPass::add(BoxCollider2D& collider) {
    // A collider listed twice would put each of its new pairs into `fresh` twice, because
    // touching_ stays unchanged until the loops end.
    remove(collider);
    colliders_.emplace_back(&collider);
}

void ContactPass::remove(BoxCollider2D& collider) {
    std::erase_if(colliders_,
                  [&](const Handle<BoxCollider2D>& h) { return !h || h.get() == &collider; });
}

namespace {

void tell(GameObject& listenerObject, GameObject& other, bool trigger) {
    for (Component* c : listenerObject.getComponents<Component>()) {
        auto* listener = dynamic_cast<ContactListener*>(c);
        if (!listener || !c->isActiveAndEnabled()) continue;
        if (trigger)
            listener->triggerEntered(other);
        else
            listener->contactBegan(other);
    }
}

} // namespace

void ContactPass::update() {
    // The loops below dereference every handle unchecked, so empty ones must go first.
    std::erase_if(colliders_, [](const Handle<BoxCollider2D>& h) { return !h; });
    struct Contact {
        Handle<GameObject> a, b;
        bool trigger;
    };
    std::vector<Contact> fresh;
    std::set<std::pair<const void*, const void*>> now;
    // Each rectangle once per test (it walks the object's parents), then the pairs.
    boxes_.clear();
    for (const auto& h : colliders_)
        boxes_.push_back(h->worldBox());
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        BoxCollider2D* a = colliders_[i].get();
        for (std::size_t j = i + 1; j < colliders_.size(); ++j) {
            BoxCollider2D* b = colliders_[j].get();
            // The comparison is strict: x ranges 0 to 1 and 1 to 2 only share an edge and do not
            // overlap.
            if (!boxes_[i].overlaps(boxes_[j]) || a->gameObject() == b->gameObject()) continue;
            const void* la = a->lifeline().get();
            const void* lb = b->lifeline().get();
            const std::pair<const void*, const void*> key =
                la < lb ? std::pair{la, lb} : std::pair{lb, la};
            now.insert(key);
            if (!touching_.contains(key))
                fresh.push_back({a->gameObject(), b->gameObject(), a->isTrigger || b->isTrigger});
        }
    }
    touching_ = std::move(now);
    for (const Contact& c : fresh) {
        GameObject* a = c.a.get();
        GameObject* b = c.b.get();
        if (!a || !b) continue;
        tell(*a, *b, c.trigger);
        // The first call may have destroyed either object, so both handles are read again.
        if (c.a && c.b) tell(*b, *a, c.trigger);
    }
}

} // namespace holdout::platform
