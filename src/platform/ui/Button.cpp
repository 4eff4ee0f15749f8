// Button fields and click.
#include "platform/ui/Button.hpp"

namespace holdout::platform {

void Button::describe(TypeBuilder<Button>& t) {
    t.inherit<Selectable>("Selectable");
    t.field("onClick", &Button::onClick);
    t.op("click", &Button::click);
}

void Button::click() {
    // The check runs on each call, so a click while the button is not interactable is dropped, not
    // queued.
    if (isInteractable()) onClick.invoke();
}

} // namespace holdout::platform
