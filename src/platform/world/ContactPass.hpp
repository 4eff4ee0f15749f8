// The 2D overlap test of a World: once per step, before the updates, every pair of enabled
// colliders on different objects whose rectangles overlap now and did not in the step before is
// a new contact; the ContactListener components of both objects hear of it (a trigger entry when
// either collider is a trigger). A small all-pairs test, no physics: scenes hold few colliders.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "platform/world/BoxCollider2D.hpp" // the rectangles kept between tests
#include "platform/world/Handle.hpp"

namespace holdout::platform {

class World;

class ContactPass {
public:
    // The pass of `world`, hooked into its steps on first use.
    static ContactPass& of(World& world);

    // --- colliders (enabled ones register)
    void add(BoxCollider2D& collider);
    void remove(BoxCollider2D& collider);

    // --- the test (each step; public for tests)
    void update();

private:
    std::vector<Handle<BoxCollider2D>> colliders_;
    // Overlapping pairs of the last test, by the colliders' lifelines (the lower address
    // first); rebuilt by every test, so a pair of colliders gone is forgotten at once.
    std::set<std::pair<const void*, const void*>> touching_;
    std::vector<BoxCollider2D::Box> boxes_; // this test's rectangles, by collider (reused)
    bool hooked_ = false;
};

} // namespace holdout::platform
