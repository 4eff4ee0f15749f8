// Text shown to the player: a designer text is translated (TranslationManager), then its
// placeholders are filled from the running game: {value=days}, {value=health,result=left} or
// {value=health,change=left} (what the shown card's answer would do), {item=medkit},
// {dict=campName}, {value=days,format=0}. Stateless; nothing here throws: a faulty placeholder
// is reported as a warning and still replaced.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

class TextReplacement {
public:
    // --- display texts
    // A copy of `input` with every placeholder replaced; `input` is left as it is.
    static std::string ReplaceStringPlaceHolders(const std::string& input);
    // The translation of `txt` (`txt` itself without a translation or a TranslationManager in
    // the scene), then its placeholders replaced.
    static std::string TranslateAndReplace(const std::string& txt);
    // The placeholders of `text` replaced in place. A text without a placeholder is left
    // untouched and costs no allocation.
    static void fillPlaceholders(std::string& text);

    // --- the grammar (shared by the filler and the content check)
    // One placeholder: the shortest run from a "{" to the next "}" with no line feed between.
    struct Match {
        std::size_t begin = 0;  // index of the "{"
        std::size_t end = 0;    // one past the "}"
        std::string_view inner; // P: the text between the braces, as written
    };
    // The first placeholder that begins at or after `from`.
    static std::optional<Match> nextPlaceholder(std::string_view text, std::size_t from = 0);

    // --- content check (holdout check): what the filler would warn about, found without a
    //     scene. `itemKnown` says whether an item key names a catalog item; without it items
    //     are not checked.
    struct Problem {
        std::string placeholder; // "{" + P + "}"
        std::string what;
    };
    struct TextCheck {
        std::vector<Problem> problems;
        std::vector<std::string> dictionaryKeys; // keys the text's dict commands read
    };
    static TextCheck checkText(std::string_view text,
                               const std::function<bool(std::string_view)>& itemKnown = {});

private:
    // The amount an item command shows for `key`, with the warnings of a missing inventory and
    // an unknown item; the one place that reads the inventory.
    static int itemAmount(std::string_view key, std::string_view placeholder);
};

} // namespace holdout
