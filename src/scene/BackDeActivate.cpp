// The back key closing a screen, noted per frame (World::state) so that the same press does
// not also quit.
#include "scene/BackDeActivate.hpp"

#include "platform/input/Input.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout {

void BackDeActivate::describe(platform::TypeBuilder<BackDeActivate>& t) {
    t.field("deactivateGO", &BackDeActivate::deactivateGO)
        .field("activateGO", &BackDeActivate::activateGO);
    t.op("deactivate", &BackDeActivate::deactivate);
}

void BackDeActivate::update() {
    if (!world()->input().keyDown(platform::KeyCode::Escape)) return;
    world()->state<TakenAt>().frame = world()->frame();
    deactivate();
}

void BackDeActivate::deactivate() {
    if (platform::GameObject* off = deactivateGO.get()) off->setActive(false);
    if (platform::GameObject* on = activateGO.get()) on->setActive(true);
}

bool BackDeActivate::backKeyTaken() {
    platform::World* world = platform::World::current();
    return world && world->state<TakenAt>().frame == world->frame();
}

} // namespace holdout
