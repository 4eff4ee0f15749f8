// Value limits, change events, persistence through the secure store and the value's display
// (eased toward the value with MathExtension when the designer asks for it).
#include "rules/ValueScript.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/math/Math.hpp"
#include "platform/text/NumberFormat.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/World.hpp"
#include "rules/ValueChangePreview.hpp"
#include "rules/valueManager.hpp"
#include "scene/MathExtension.hpp" // the meter easing one step a frame toward the value
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

using platform::Fields;
using platform::NumberFormat;

// --- field declarations ---------------------------------------------------------------------

void ValueScript::valueToIcon::describe(Fields<valueToIcon>& f) {
    // Holds one game value, keeps it within its limits, stores it and draws it. Waking loads the
    // stored number or draws a random one; starting registers the script with the value manager.
    // The changing methods share one path: alter the value, limit it, fire events, save, trace.
    // Each frame the display follows the value, eased if asked, while the icons go by the real
    // number. A pending preview is kept apart from the value and affects only the marker until it
    // is cleared.
    f.field("minValue", &valueToIcon::minValue).field("icon", &valueToIcon::icon);
}
void ValueScript::valueToText::describe(Fields<valueToText>& f) {
    f.field("minValue", &valueToText::minValue).field("text", &valueToText::text);
}
void ValueScript::valueDependantIcon::describe(Fields<valueDependantIcon>& f) {
    f.field("baseIcons", &valueDependantIcon::baseIcons).field("valueIcon", &valueDependantIcon::valueIcon);
}
void ValueScript::uiValueChange::describe(Fields<uiValueChange>& f) {
    f.field("valueChangeImage", &uiValueChange::valueChangeImage)
        .field("valueChangeText", &uiValueChange::valueChangeText);
}
void ValueScript::uiConfig::describe(Fields<uiConfig>& f) {
    f.field("uiScrollbar", &uiConfig::uiScrollbar)
        .field("uiSlider", &uiConfig::uiSlider)
        .field("lerpEnable", &uiConfig::lerpEnable)
        .field("lerpSpeed", &uiConfig::lerpSpeed)
        .field("formatter", &uiConfig::formatter)
        .field("lerpedValue", &uiConfig::lerpedValue)
        .field("textValue", &uiConfig::textValue)
        .field("showActualization", &uiConfig::showActualization)
        .field("miniatureSprite", &uiConfig::miniatureSprite)
        .field("valueDependingIcons", &uiConfig::valueDependingIcons)
        .field("valueChangePreview", &uiConfig::valueChangePreview);
}
// The pending preview: whether one is set, whether its outcome is certain, and the expected
// amount.
void ValueScript::c_nextValueChage::describe(Fields<c_nextValueChage>& f) {
    f.field("valueWasSetForChange", &c_nextValueChage::valueWasSetForChange)
        .field("randomIndependant", &c_nextValueChage::randomIndependant)
        .field("valueChange", &c_nextValueChage::valueChange);
}
void ValueScript::valueLimits::describe(Fields<valueLimits>& f) {
    f.field("min", &valueLimits::min)
        .field("max", &valueLimits::max)
        .field("randomMin", &valueLimits::randomMin)
        .field("randomMax", &valueLimits::randomMax)
        .field("roundToWholeNumbers", &valueLimits::roundToWholeNumbers);
}
void ValueScript::valueEvents::describe(Fields<valueEvents>& f) {
    f.field("OnIncrease", &valueEvents::OnIncrease)
        .field("OnDecrease", &valueEvents::OnDecrease)
        .field("OnMax", &valueEvents::OnMax)
        .field("OnMin", &valueEvents::OnMin);
}

void ValueScript::describe(platform::TypeBuilder<ValueScript>& t) {
    t.field("valueType", &ValueScript::valueType)
        .field("identifier", &ValueScript::identifier)
        .field("value", &ValueScript::value)
        .field("debugValueChanges", &ValueScript::debugValueChanges)
        .field("UserInterface", &ValueScript::UserInterface)
        .field("nextValueChange", &ValueScript::nextValueChange)
        .field("oldValueForIcon", &ValueScript::oldValueForIcon)
        .field("limits", &ValueScript::limits)
        .field("keepValue", &ValueScript::keepValue)
        .field("resetCharacterStatusValue", &ValueScript::resetCharacterStatusValue)
        .field("events", &ValueScript::events);
    // The operations an event list can bind. setPreviewValues() is not among them, so previews are
    // set from code.
    t.op("addValue", &ValueScript::addValue)
        .op("setValue", &ValueScript::setValue)
        .op("setValueRandom", &ValueScript::setValueRandom)
        .op("multiplyValue", &ValueScript::multiplyValue)
        .op("limitValue", &ValueScript::limitValue)
        .op("newGameStart", &ValueScript::newGameStart)
        .op("saveMinMax", &ValueScript::saveMinMax)
        .op("clearPreviewValues", &ValueScript::clearPreviewValues);
}

// --- lifecycle --------------------------------------------------------------------------------

void ValueScript::awake() {
    // Must come before loadValue(), because the identifier is the key under which the value and
    // its records are stored.
    identifier = valueTypeName();
    loadValue();
}

void ValueScript::start() {
    // Registration waits for start(), after awake() has loaded the value; a scene without a
    // manager skips it.
    if (valueManager* vm = valueManager::instance()) vm->registerValueScript(this);
    // The icon table is checked once here, as the per-frame icon update does not look at the order
    // of the rows.
    testActualizeIconsBaseOnValue();
    actualizeIconsBaseOnValue();
}

void ValueScript::update() {
    auto& ui = UserInterface;
    if (ui.lerpEnable) {
        // Scaling by the frame time makes the speed count per second: speed 2 and a frame of 0.02
        // s give a step of 0.04.
        float step = ui.lerpSpeed * world()->time().deltaTime();
        ui.lerpedValue = MathExtension::linearInterpolate(ui.lerpedValue, value, step);
    } else {
        ui.lerpedValue = value;
    }
    // Bar, slider and text get the eased number, so they can trail the value for a while; saving
    // and limiting never use it.
    actualizeUI(ui.lerpedValue);
    showPreviewMarker();
    actualizeIconsBaseOnValue();
}

// A last save, which also catches a value that was assigned directly without one of the changing
// methods.
void ValueScript::onDestroy() { saveValue(); }

// --- changes ----------------------------------------------------------------------------------

void ValueScript::limitValue() {
    // Landing exactly on a limit fires nothing; only a value beyond it is pulled back and
    // reported. With a maximum of 100, 105 becomes 100 and fires OnMax, while 100 itself stays
    // silent.
    if (value < limits.min) {
        value = limits.min;
        events.OnMin.invoke();
    }
    if (value > limits.max) {
        value = limits.max;
        events.OnMax.invoke();
    }
}

float ValueScript::addValue(float increment) {
    float old = value;
    if (debugValueChanges)
        log::info("Value '" + valueTypeName() + "': " + NumberFormat::general(value) +
                  " increment by " + NumberFormat::general(increment));
    // The limiter runs before the direction events, so their handlers see the limited value, and
    // OnMin or OnMax comes ahead of OnIncrease or OnDecrease.
    value += increment;
    limitValue();
    // The sign of the increment picks the event, not the result: adding 5 at the maximum still
    // fires OnIncrease, and so does adding 0.
    if (increment >= 0) events.OnIncrease.invoke();
    else events.OnDecrease.invoke();
    // Saved after the events, so a change made by a handler is stored as well.
    saveValue();
    if (debugValueChanges)
        log::info("Value '" + valueTypeName() + "' is now " + NumberFormat::general(value) +
                  " (after limiter)");
    traceChange(old);
    return value;
}

float ValueScript::setValue(float newValue) {
    float old = value;
    value = newValue;
    // Setting a value can fire OnMin or OnMax through the limiter, but no OnIncrease or
    // OnDecrease, whichever way the number moved.
    limitValue();
    saveValue();
    traceChange(old);
    return value;
}

float ValueScript::setValueRandom() {
    float old = value;
    float r = world()->random().range(limits.randomMin, limits.randomMax);
    // Halves round to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. The limiter follows,
    // so a random range wider than the limits is still cut to them.
    value = limits.roundToWholeNumbers ? platform::math::roundHalfEven(r) : r;
    limitValue();
    saveValue();
    traceChange(old);
    return value;
}

float ValueScript::multiplyValue(float multiplier) {
    float old = value;
    value *= multiplier;
    limitValue();
    // The multiplier alone picks the event: 0.5 turns 40 into 20 and fires OnDecrease, while a
    // factor of 1 changes nothing yet fires OnIncrease.
    if (multiplier >= 1) events.OnIncrease.invoke();
    else events.OnDecrease.invoke();
    saveValue();
    traceChange(old);
    return value;
}

void ValueScript::newGameStart() {
    // This flag takes precedence over keepValue: a value of exactly 3 becomes 2, any other number
    // stays, and no random start is drawn.
    if (resetCharacterStatusValue) {
        if (value == 3) {
            float old = value;
            value = 2;
            limitValue();
            saveValue();
            traceChange(old);
        }
    } else if (!keepValue) {
        // Without either flag, a new game draws a fresh start from the random range and overwrites
        // the stored number.
        setValueRandom();
    }
}

// --- persistence ------------------------------------------------------------------------------

void ValueScript::loadValue() {
    // Testing for the key tells a stored 0 from a value that was never saved.
    if (SecurePlayerPrefs::HasKey(identifier)) {
        value = SecurePlayerPrefs::GetFloat(identifier); // as stored: no limiter, no events
    } else {
        // The draw also saves, so the next load finds the key and keeps this number.
        setValueRandom();
    }
}

void ValueScript::saveValue() { SecurePlayerPrefs::SetFloat(identifier, value); }

void ValueScript::saveMinMax() {
    const std::string minKey = identifier + "_min";
    const std::string maxKey = identifier + "_max";
    float storedMin = SecurePlayerPrefs::GetFloat(minKey);
    float storedMax = SecurePlayerPrefs::GetFloat(maxKey);
    // A first record is written whatever the number, since without a stored minimum there is
    // nothing to compare with. With records 20 and 80, a value of 90 moves only the maximum.
    if (!SecurePlayerPrefs::HasKey(minKey) || storedMin > value) SecurePlayerPrefs::SetFloat(minKey, value);
    if (storedMax < value) SecurePlayerPrefs::SetFloat(maxKey, value);
}

// Read from the store on each call and not cached, so a record written by saveMinMax() shows at
// the next query.
float ValueScript::getMinValue() const { return SecurePlayerPrefs::GetFloat(identifier + "_min"); }

float ValueScript::getMaxValue() const { return SecurePlayerPrefs::GetFloat(identifier + "_max"); }

void ValueScript::traceChange(float oldValue) {
    platform::World* w = world();
    // Compares the number before the change with the one after the limiter, so an increase
    // swallowed at the maximum leaves no entry.
    if (!w || !w->tracing() || oldValue == value) return;
    w->trace("value", platform::Json{{"valueType", valueTypeName()},
                                     {"old", platform::floatForJson(oldValue)},
                                     {"new", platform::floatForJson(value)}});
}

// --- previews ---------------------------------------------------------------------------------

void ValueScript::setPreviewValues(float valueChange, bool randomIndependant) {
    // Must read the flag before it is set below. A second preview without a clear in between makes
    // the outcome uncertain: after (5, true) and (3, true) the marker turns unclear, and it stays
    // so until clearPreviewValues().
    nextValueChange.randomIndependant = randomIndependant && !nextValueChange.valueWasSetForChange;
    nextValueChange.valueChange = valueChange;
    nextValueChange.valueWasSetForChange = true;
}

void ValueScript::clearPreviewValues() {
    nextValueChange.valueWasSetForChange = false;
    // Back to certain, so that the next first preview is judged by its own argument alone.
    nextValueChange.randomIndependant = true;
    nextValueChange.valueChange = 0;
    auto& marker = UserInterface.valueChangePreview;
    if (auto* image = marker.valueChangeImage.get())
        if (auto* style = ValueChangePreview::instance()) image->setSprite(style->noChanges);
    // Sprite and text are reset at once; the scale follows when showPreviewMarker() next runs.
    if (auto* text = marker.valueChangeText.get()) text->setText("");
}

void ValueScript::showPreviewMarker() {
    // Without a style sheet in the scene the values show no marker.
    const ValueChangePreview* style = ValueChangePreview::instance();
    if (!style) return;
    auto& marker = UserInterface.valueChangePreview;
    const c_nextValueChage& p = nextValueChange;
    if (auto* image = marker.valueChangeImage.get()) {
        const platform::Sprite& look = style->getPreviewSprite(p.valueWasSetForChange, p.valueChange, p.randomIndependant);
        // This runs every frame, so the image is touched only when the sprite differs.
        if (image->sprite != look) image->setSprite(look);
        float size = style->getPreviewSize(p.valueWasSetForChange, p.valueChange, p.randomIndependant);
        // Without a pending preview the size is 0, which shrinks the marker away; the depth scale
        // stays 1.
        if (auto* object = image->gameObject()) object->transform.scale = {size, size, 1.0f};
    }
    if (auto* text = marker.valueChangeText.get())
        text->setText(style->getPreviewText(p.valueWasSetForChange, p.valueChange, p.randomIndependant));
}

// --- display ----------------------------------------------------------------------------------

void ValueScript::actualizeUI(float uiValue) {
    auto& ui = UserInterface;
    // The share of the upper limit, with the lower limit left out: 30 with a maximum of 120 gives
    // 0.25.
    float fraction = uiValue / limits.max;
    if (auto* bar = ui.uiScrollbar.get()) bar->setSize(fraction);
    if (auto* text = ui.textValue.get()) text->setText(NumberFormat::format(uiValue, ui.formatter));
    if (auto* slider = ui.uiSlider.get()) slider->setNormalizedValue(fraction);
}

void ValueScript::actualizeIconsBaseOnValue() {
    // Called every frame, so an unchanged value leaves here before any row is searched.
    if (value == oldValueForIcon) return;
    auto& icons = UserInterface.valueDependingIcons;
    if (!icons.baseIcons.empty() && !icons.valueIcon.empty()) {
        // The last row whose minValue is at most the value wins: with rows 0, 10 and 30, a value
        // of 15 takes the icon of row 10. Below all rows nothing is chosen and the images keep
        // their sprite.
        const platform::Sprite* chosen = nullptr;
        for (auto& row : icons.valueIcon)
            if (row.minValue <= value) chosen = &row.icon;
        if (chosen) {
            for (auto& target : icons.baseIcons) {
                if (auto* image = target.get()) image->setSprite(*chosen);
                else
                    log::warning("One or more target images (icons) are not defined for the value "
                                 "dependent replacement at the valueScript for '" +
                                 valueTypeName() + "'.");
            }
        }
    }
    // Noted even when no icon was set, so a missing target is warned about once per change of the
    // value and not every frame.
    oldValueForIcon = value;
}

void ValueScript::testActualizeIconsBaseOnValue() {
    auto& icons = UserInterface.valueDependingIcons;
    // Only one list being filled is reported; the two lengths may differ, since one chosen icon
    // goes to every target.
    if (icons.baseIcons.empty() != icons.valueIcon.empty())
        log::warning("ValueScript: depending icons are not fitting. Number of target icons are " +
                     std::to_string(icons.baseIcons.size()) + " but source icons are " +
                     std::to_string(icons.valueIcon.size()) + " at the valueScript for '" +
                     valueTypeName() + "'.");
    if (icons.valueIcon.empty()) return;
    // The first row must start above -1 and at most at 0.01, which leaves room for float error
    // around 0. The negated comparison also catches a minValue that is not a number.
    bool faulty = icons.valueIcon[0].minValue > 0.01f || !(icons.valueIcon[0].minValue > -1.0f);
    // Each row must be strictly greater than the one before, so 0, 10, 10 is reported as well as
    // 0, 30, 10.
    for (std::size_t i = 1; i < icons.valueIcon.size(); ++i)
        if (!(icons.valueIcon[i].minValue > icons.valueIcon[i - 1].minValue)) faulty = true;
    if (!faulty) return;
    std::string order;
    for (auto& row : icons.valueIcon) order += NumberFormat::general(row.minValue) + " - ";
    // Only a warning: the rows are used in the order they were written.
    log::warning("ValueScript: value depending icon order not fitting. First minValue should start "
                 "with 0 and then ascend for each element. e.g. 0 - 10 - 30 -. Order at the "
                 "valueScript for '" +
                 valueTypeName() + "' is: " + order + ".");
}

} // namespace holdout
