// The back key ends the application at the end of the frame, as a window's close button does.
// The pointer router takes the key first for an edit or an open screen (the press then no
// longer reads as gone down), a BackActivate during the updates.
#include "scene/ExitScript.hpp"

#include "platform/input/Input.hpp"
#include "platform/world/World.hpp"

namespace holdout {

void ExitScript::describe(platform::TypeBuilder<ExitScript>& t) {
    t.op("quit", &ExitScript::quit);
}

void ExitScript::lateUpdate() {
    if (world()->input().keyDown(platform::KeyCode::Escape)) quit();
}

void ExitScript::quit() {
    world()->quit();
}

} // namespace holdout
