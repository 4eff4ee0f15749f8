// Names close to a misspelt one, for messages that say what was probably meant ("did you mean
// valueAdd?"): the candidates within a few edits (a letter missing, extra, wrong or two letters
// swapped; a difference of case counts half), nearest first.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace holdout::platform {

class NearestNames {
public:
    // The edit distance in half steps: 1 for a letter in the other case, 2 for any other edit.
    static std::size_t distance(std::string_view a, std::string_view b);

    // Up to `most` candidates near `name`, nearest first (ties in the candidates' order); none
    // when nothing is near enough to be a misspelling.
    static std::vector<std::string_view> of(std::string_view name,
                                            const std::vector<std::string_view>& candidates,
                                            std::size_t most = 3);

    // "did you mean valueAdd?", "did you mean soldiers or followers?", or "" when none is near.
    static std::string didYouMean(std::string_view name,
                                  const std::vector<std::string_view>& candidates,
                                  std::size_t most = 3);

    // "a, b or c".
    static std::string listed(const std::vector<std::string_view>& names);
};

} // namespace holdout::platform
