// Loading, storing and applying the remembered switch, with the start-up warnings.
#include "services/UniToggle.hpp"

#include "platform/log/Log.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout {

// Keeps one boolean in step across the preference store, two optional target components, a toggle
// and a text. At start-up a stored value wins over the scene's default; afterwards a change goes
// through setScriptState, which sets the field, stores it and then applies it. Both store and
// apply read the field instead of taking an argument, so it has to be set before either runs.
void UniToggle::describe(platform::TypeBuilder<UniToggle>& t) {
    t.field("targetScript", &UniToggle::targetScript)
        .field("targetBehaviour", &UniToggle::targetBehaviour)
        .field("enabledOnFirstStartup", &UniToggle::enabledOnFirstStartup)
        .field("prefsKey", &UniToggle::prefsKey)
        .field("optToggleShowState", &UniToggle::optToggleShowState)
        .field("optTextForState", &UniToggle::optTextForState)
        .field("onText", &UniToggle::onText)
        .field("offText", &UniToggle::offText)
        .field("__scriptIsEnabled", &UniToggle::__scriptIsEnabled);
    t.op("setScriptState", &UniToggle::setScriptState)
        .op("btnOnly_invertScriptState", &UniToggle::btnOnly_invertScriptState);
}

void UniToggle::start() {
    platform::PreferenceStore& prefs = world()->prefs();
    // A stored 0 reads as off and any other int as on. The default is written at once when the key
    // is missing, so enabledOnFirstStartup no longer counts on later starts. Instances with the
    // same prefsKey share one stored state.
    if (prefs.hasKey(prefsKey)) {
        __scriptIsEnabled = prefs.getInt(prefsKey) != 0;
    } else {
        __scriptIsEnabled = enabledOnFirstStartup;
        store();
    }
    // A target already running at start-up ran before the remembered state could reach it.
    auto warnIfEnabled = [](const platform::Component* target, const char* kind) {
        if (!target || !target->enabled()) return;
        log::warning(std::string("Linked ") + kind + " '" + std::string(target->typeName()) + "' at '" +
                     target->gameObject()->name +
                     "' is enabled at startup. This can cause Runtime and start problems.");
    };
    warnIfEnabled(targetScript.get(), "Script");
    warnIfEnabled(targetBehaviour.get(), "Behavior");
    // Runs after the warnings, which have to see the targets as the scene left them and not as the
    // remembered state sets them.
    apply();
}

void UniToggle::setScriptState(bool enabled) {
    __scriptIsEnabled = enabled;
    store();
    apply();
}

void UniToggle::btnOnly_invertScriptState() { setScriptState(!__scriptIsEnabled); }

void UniToggle::store() { world()->prefs().setInt(prefsKey, __scriptIsEnabled ? 1 : 0); }

void UniToggle::apply() {
    // Logged only when both targets are missing, and the method still goes on, so the toggle and
    // the text show the state even then.
    if (!targetScript && !targetBehaviour)
        log::error("Script or Behaviour for Enable/Disable not settable on " + gameObject()->name + " object.");
    if (targetScript) targetScript->setEnabled(__scriptIsEnabled);
    if (targetBehaviour) targetBehaviour->setEnabled(__scriptIsEnabled);
    // Set without notifying, because a toggle bound to setScriptState would otherwise call back
    // into it and store and apply the same state again.
    if (optToggleShowState) optToggleShowState->setIsOnWithoutNotify(__scriptIsEnabled);
    if (optTextForState) optTextForState->setText(__scriptIsEnabled ? onText : offText);
}

} // namespace holdout
