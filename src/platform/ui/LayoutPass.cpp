// The layout pass. Controllers are visited in hierarchy order (an ancestor before its
// descendants), measured in the reverse of it, so every group measures children whose own
// groups are measured already, and placed in it, so a child group arranges inside the rectangle
// its parent has just given it. Widths come first: heights may depend on them (a grid's rows).
#include "platform/ui/LayoutPass.hpp"

#include <algorithm>
#include <utility>

#include "platform/ui/ContentSizeFitter.hpp"
#include "platform/ui/LayoutElement.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/RectTransform.hpp"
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

template <class T> T* enabledOn(const GameObject& object) {
    T* c = object.getComponent<T>();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

} // namespace

// --- registration --------------------------------------------------------------------------

void LayoutPass::add(Component& controller) {
    controllers_.emplace_back(&controller);
}

void LayoutPass::remove(Component& controller) {
    std::erase_if(controllers_,
                  [&](const Handle<Component>& h) { return !h || h.get() == &controller; });
}

// --- the pass ------------------------------------------------------------------------------

void LayoutPass::run() {
    if (controllers_.empty()) return;
    objects_.clear();
    for (const Handle<Component>& h : controllers_)
        if (Component* c = h.get();
            c && c->alive() && c->isActiveAndEnabled() && c->gameObject()->alive())
            objects_.push_back(c->gameObject());
    std::vector<std::pair<std::vector<std::size_t>, GameObject*>> ordered;
    ordered.reserve(objects_.size());
    for (GameObject* object : objects_)
        ordered.emplace_back(hierarchyKey(*object), object);
    std::sort(ordered.begin(), ordered.end());
    ordered.erase(std::unique(ordered.begin(), ordered.end()),
                  ordered.end()); // a group and a fitter
    for (int axis = 0; axis < 2; ++axis) {
        for (auto it = ordered.rbegin(); it != ordered.rend(); ++it)
            if (auto* group = enabledOn<LayoutGroup>(*it->second)) group->measure(axis);
        for (auto& [key, object] : ordered) {
            if (auto* fitter = enabledOn<ContentSizeFitter>(*object)) fitter->fit(axis);
            if (auto* group = enabledOn<LayoutGroup>(*object)) group->arrange(axis);
        }
    }
}

// --- element sizes -------------------------------------------------------------------------

LayoutPass::Sizes LayoutPass::sizesOf(const GameObject& object, int axis) {
    Sizes s;
    if (auto* group = enabledOn<LayoutGroup>(object)) s = group->measured(axis);
    if (auto* element = enabledOn<LayoutElement>(object)) {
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

bool LayoutPass::takesPart(const GameObject& object) {
    if (!object.alive() || !object.activeSelf() || !object.getComponent<RectTransform>())
        return false;
    auto* element = object.getComponent<LayoutElement>();
    return !(element && element->enabled() && element->ignoreLayout);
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
