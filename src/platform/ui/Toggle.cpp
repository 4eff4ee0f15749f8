// Toggle state changes and notification.
#include "platform/ui/Toggle.hpp"

namespace holdout::platform {

void Toggle::describe(TypeBuilder<Toggle>& t) {
    t.inherit<Selectable>("Selectable");
    t.field("isOn", &Toggle::isOn_)
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged);
    t.op("setIsOn", &Toggle::setIsOn)
        .op("setIsOnWithoutNotify", &Toggle::setIsOnWithoutNotify)
        .op("click", &Toggle::click);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    // State and graphic change before either listener list runs, so a listener that reads isOn()
    // gets the new value.
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(Argument::ofBool(on));
    valueChanged.notify(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

void Toggle::click() {
    if (isInteractable()) setIsOn(!isOn_);
}

void Toggle::showGraphic() {
    // Hiding works through alpha, so the graphic's object stays active. With no graphic to reach,
    // the toggle still switches and notifies.
    if (Graphic* g = graphic.get()) g->setCanvasAlpha(isOn_ ? 1.0f : 0.0f);
}

} // namespace holdout::platform
