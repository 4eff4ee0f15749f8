// The back key switching an object on. The screen it opens does not close in the same frame:
// the pointer router hands the key to open screens before any update.
#include "scene/BackActivate.hpp"

#include "platform/input/Input.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout {

void BackActivate::describe(platform::TypeBuilder<BackActivate>& t) {
    t.field("activateGO", &BackActivate::activateGO);
    t.op("activate", &BackActivate::activate);
}

void BackActivate::update() {
    platform::Input& input = world()->input();
    if (!input.keyDown(platform::KeyCode::Escape)) return;
    input.consumeKeyDown(platform::Input::keyName(platform::KeyCode::Escape));
    activate();
}

void BackActivate::activate() {
    if (platform::GameObject* on = activateGO.get()) on->setActive(true);
}

} // namespace holdout
