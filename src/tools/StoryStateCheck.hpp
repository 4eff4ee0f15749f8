// Designer checks of a content folder's story state, for holdout check: the placeholders of every
// cell of the term sheet (an unknown keyword, value type, direction or item would show "<?>" or
// warn at play), and game dictionary keys that conditions or placeholders read but no result or
// input field ever writes (their conditions can only compare the empty text). Builds on
// TextReplacement's grammar, the content's AssetDatabase and the World's term sheet.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/data/AssetDatabase.hpp"
#include "platform/log/Log.hpp"
#include "platform/services/LocalizationTable.hpp"

namespace holdout::tools {

class StoryStateCheck {
public:
    // Told each finding as "<where>: <what>": an error for a faulty placeholder, a warning for a
    // key nothing writes.
    using Report = std::function<void(platform::LogLevel, const std::string&)>;
    // Whether an item key names a catalog item; empty: items are not checked.
    using ItemKnown = std::function<bool(std::string_view)>;

    StoryStateCheck(platform::AssetDatabase& assets, const platform::LocalizationTable& sheet,
                    Report report, ItemKnown itemKnown = {});

    // Both checks; the number of findings.
    std::size_t run();
    std::size_t checkPlaceholders();
    std::size_t checkDictionaryKeys();

private:
    platform::AssetDatabase& assets_;
    const platform::LocalizationTable& sheet_;
    Report report_;
    ItemKnown itemKnown_;
};

} // namespace holdout::tools
