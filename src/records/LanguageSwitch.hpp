// The player's choice of language among the term sheet's columns (a settings button). The
// choice is kept in the plain store under `prefsKey` and read by the program's start before the
// first scene; a switch rebuilds the scene at the end of the frame, so every text is drawn
// again in the new language, and the rebuilt scene opens `reopen` (the settings screen the
// player switched on) again. Its name term is listed for the term list like any designer text.
#pragma once

#include <string>
#include <vector>

#include "platform/data/TypeBuilder.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/Handle.hpp"
#include "records/TranslatableContent.hpp"

namespace holdout {

namespace platform {
class GameObject;
class World;
} // namespace platform

class LanguageSwitch final : public TranslatableContent {
public:
    // --- designer fields, in declaration order
    platform::Handle<platform::Text> languageText; // shows the language in use (optional)
    std::string prefsKey = "language";
    platform::Handle<platform::GameObject> reopen; // switched on after the rebuild (optional)
    std::string nameTerm = "language_name";        // each column's name for itself
    // The button that moves on (optional): not interactable while the sheet has one language.
    platform::Handle<platform::Button> nextButton;

    // The store key the program's start reads (a game that names another key in its switch
    // keeps its choice only while it runs).
    static constexpr const char* defaultKey = "language";

    static void describe(platform::TypeBuilder<LanguageSwitch>& t);

    // --- lifecycle
    void start() override;

    // --- translation terms
    std::vector<std::string> getTranslatableTerms() const override { return {nameTerm}; }

    // --- bindable operations
    // The sheet's next language, after the last the first; nothing with fewer than two.
    void nextLanguage();
    // A language of the sheet by its code; an unknown code is a warning and changes nothing.
    void setLanguage(std::string code);

    // --- queries
    // The language's own name from the sheet (`nameTerm` in its column), else its code.
    std::string displayName(const std::string& code) const;

    // At the program's start, before the first scene: the stored choice becomes the World's
    // language when it is one of the sheet's; a choice the sheet no longer has is ignored.
    static void applyStoredChoice(platform::World& world);

private:
    void showName();
};

} // namespace holdout
