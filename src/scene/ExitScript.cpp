// The back key ends the application at the end of the frame, as a window's close button does.
#include "scene/ExitScript.hpp"

#include "platform/input/Input.hpp"
#include "platform/world/World.hpp"
#include "scene/BackDeActivate.hpp"

namespace holdout {

void ExitScript::describe(platform::TypeBuilder<ExitScript>& t) {
    t.op("quit", &ExitScript::quit);
}

void ExitScript::lateUpdate() {
    if (world()->input().keyDown(platform::KeyCode::Escape) && !BackDeActivate::backKeyTaken())
        quit();
}

void ExitScript::quit() {
    world()->quit();
}

} // namespace holdout
