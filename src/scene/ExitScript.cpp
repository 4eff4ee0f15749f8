// The back key ends the application at the end of the frame, as a window's close button does,
// unless it closed a screen or ended an edit.
#include "scene/ExitScript.hpp"

#include "platform/input/Input.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/UiPointerRouter.hpp"
#include "platform/world/World.hpp"
#include "scene/BackDeActivate.hpp"

namespace holdout {

void ExitScript::describe(platform::TypeBuilder<ExitScript>& t) {
    t.op("quit", &ExitScript::quit);
}

// A press while a text field is being edited ends the edit, as a phone's back button puts the
// keyboard away.
void ExitScript::lateUpdate() {
    if (!world()->input().keyDown(platform::KeyCode::Escape) || BackDeActivate::backKeyTaken())
        return;
    if (platform::InputField* field = world()->pointerRouter().focusedField()) {
        field->deactivate();
        return;
    }
    quit();
}

void ExitScript::quit() {
    world()->quit();
}

} // namespace holdout
