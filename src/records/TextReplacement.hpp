// Text shown to the player: a designer text is translated (TranslationManager) and then its
// placeholders in curly braces are filled here from the running game. Stateless; every
// operation is static. Until the placeholder filler exists, texts come back translated only.
#pragma once

#include <string>

namespace holdout {

class TextReplacement {
public:
    // --- display texts
    // The translation of `txt` when the scene has a TranslationManager, else `txt` itself.
    static std::string TranslateAndReplace(const std::string& txt);
};

} // namespace holdout
