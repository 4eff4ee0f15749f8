// The layout pass of a World's widgets, run at the end of every frame (after the frame's
// destructions and any scene load), so headless runs and the window see the same rectangles
// and the window draws what the pass placed. Layout groups and content size fitters register
// while they are enabled; with none registered the pass costs nothing. Per axis, width first:
// every group measures its children from the deepest group up, then fitters size their own
// rectangle and groups place their children from the top down. Builds on RectTransform,
// Text, LayoutElement, LayoutGroup and ContentSizeFitter.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/world/Handle.hpp"

namespace holdout::platform {

class Component;
class ContentSizeFitter;
class GameObject;
class LayoutGroup;
class RectTransform;
class World;

class LayoutPass {
public:
    // The pass of `world`, made when the first group or fitter registers and run at the end of
    // each of the World's steps from then on.
    static LayoutPass& of(World& world);

    // What an element asks along one axis: at least `min`, ideally `preferred`, and a share
    // `flexible` of the space that is left once every preferred size is met.
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
        friend bool operator==(const Sizes&, const Sizes&) = default;
    };

    // --- registration (LayoutGroup, ContentSizeFitter)
    void add(Component& controller);
    void remove(Component& controller);
    bool empty() const { return controllers_.empty(); }

    // --- the pass
    void run(const World& world);

    // --- element sizes (queries of groups and fitters)
    // The sizes of `object` along `axis` (0 width, 1 height): those its enabled layout group
    // measured, or else the block of its enabled Text (its height at the object's width, which
    // the width pass has set), then what its enabled LayoutElement sets; the preferred size is
    // never below the minimum.
    static Sizes sizesOf(const GameObject& object, int axis);
    // The rectangle of `object` when it takes part in its parent's layout (alive, active, with
    // a RectTransform and not ignoring layout), else nullptr.
    static RectTransform* participant(const GameObject& object);
    // Places `child` along `axis` of its parent's rectangle, `position` units from the left
    // (x) or top (y) edge, `size` long; the anchors of that axis move to the left or top edge.
    static void place(RectTransform& child, int axis, float position, float size);

private:
    // The objects of the live controllers in hierarchy order, each once.
    void order(const World& world);

    std::vector<Handle<Component>> controllers_;
    bool hooked_ = false; // runs at the end of every step of its World
    // The controlled objects with their group and fitter, kept while no object or component
    // comes, goes or moves and no controller registers or leaves.
    struct Controlled {
        GameObject* object;
        LayoutGroup* group;
        ContentSizeFitter* fitter;
    };
    std::vector<Controlled> ordered_;
    std::uint64_t orderedVersion_ = 0;
    bool registrationChanged_ = true;
};

} // namespace holdout::platform
