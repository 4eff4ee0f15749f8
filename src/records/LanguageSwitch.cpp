// Switching rebuilds the active scene rather than asking every text to draw itself again: the
// texts that components fill (cards, records, placeholders) then come out of their normal
// start-up in the new language, and the reign, saved with every change, goes on where it was.
#include "records/LanguageSwitch.hpp"

#include <algorithm>

#include "platform/log/Log.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/services/LocalizationTable.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout {

namespace {

// Kept by the World across the rebuild a switch asks for.
struct LanguageSwitchState {
    // Set by setLanguage just before it asks for the scene load and used up by the next start. It
    // can't be a member of LanguageSwitch, because that component is rebuilt with the scene.
    bool reopenAfterSwitch = false;
};

// An exact match of the code; both a new choice and a stored one must pass it before they reach
// the World.
bool onSheet(platform::World& world, const std::string& code) {
    const std::vector<std::string>& languages = world.localization().languages();
    return std::find(languages.begin(), languages.end(), code) != languages.end();
}

} // namespace

void LanguageSwitch::describe(platform::TypeBuilder<LanguageSwitch>& t) {
    t.inherit<TranslatableContent>("TranslatableContent");
    t.field("languageText", &LanguageSwitch::languageText)
        .field("prefsKey", &LanguageSwitch::prefsKey)
        .field("reopen", &LanguageSwitch::reopen)
        .field("nameTerm", &LanguageSwitch::nameTerm)
        .field("nextButton", &LanguageSwitch::nextButton);
    t.op("nextLanguage", &LanguageSwitch::nextLanguage)
        .op("setLanguage", &LanguageSwitch::setLanguage);
}

void LanguageSwitch::start() {
    TranslatableContent::start();
    showName();
    LanguageSwitchState& state = world()->state<LanguageSwitchState>();
    if (!state.reopenAfterSwitch) return;
    // Cleared before the screen is opened, so one switch reopens it once and later scene loads
    // leave it alone.
    state.reopenAfterSwitch = false;
    if (platform::GameObject* screen = reopen.get()) screen->setActive(true);
}

void LanguageSwitch::nextLanguage() {
    const std::vector<std::string> languages = world()->localization().languages();
    // Besides having nothing to switch to, an empty sheet would make the modulo below divide by
    // zero.
    if (languages.size() < 2) return;
    // With the languages en, de, fr and fr in use, the position is 2, and (2 + 1) % 3 gives 0, so
    // en follows. A current language missing from the sheet also leads to the first one.
    auto at = std::find(languages.begin(), languages.end(), world()->language());
    std::size_t next =
        at == languages.end()
            ? 0
            : static_cast<std::size_t>(at - languages.begin() + 1) % languages.size();
    setLanguage(languages[next]);
}

void LanguageSwitch::setLanguage(std::string code) {
    platform::World& w = *world();
    if (!onSheet(w, code)) {
        log::warning("LanguageSwitch: the term sheet has no language '" + code + "'");
        return;
    }
    // Stored before the comparison, so picking the language already in use still records it as the
    // choice, but causes no rebuild.
    w.prefs().setStringUtf8(prefsKey, code);
    if (code == w.language()) return;
    w.setLanguage(code);
    // Stays false when no screen is set to reopen. Language and flag are both in place before the
    // load is requested, since the rebuilt components read them in their start.
    w.state<LanguageSwitchState>().reopenAfterSwitch = static_cast<bool>(reopen.get());
    w.requestSceneLoad(w.activeSceneName());
}

std::string LanguageSwitch::displayName(const std::string& code) const {
    // A term that is missing and one that is present but empty both fall back to the code, so the
    // label isn't left blank.
    const std::string* name = world()->localization().find(nameTerm, code);
    return name && !name->empty() ? *name : code;
}

void LanguageSwitch::applyStoredChoice(platform::World& world) {
    platform::PreferenceStore& store = world.prefs();
    // With nothing stored, the World keeps the language it already has.
    if (!store.hasKey(defaultKey)) return;
    std::string code = store.getStringUtf8(defaultKey);
    if (onSheet(world, code)) world.setLanguage(code);
}

void LanguageSwitch::showName() {
    if (platform::Text* text = languageText.get()) text->setText(displayName(world()->language()));
    // The same limit as in nextLanguage: the button works only where a press would change
    // something.
    if (platform::Button* button = nextButton.get())
        button->setInteractable(world()->localization().languages().size() > 1);
}

} // namespace holdout
