// Nearest names: an optimal-string-alignment distance (insert, delete, replace, swap of two
// neighbours) on bytes, with a case-only difference costing half, and the cut-off that keeps
// unrelated names out of suggestions.
#include "platform/data/NearestNames.hpp"

#include <algorithm>
#include <cctype>

namespace holdout::platform {
namespace {

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::size_t replaceCost(char a, char b) {
    if (a == b) return 0;
    return lower(a) == lower(b) ? 1 : 2;
}

// How far a candidate may be: one edit for short names, up to three for long ones, so that
// "valueAd" finds "valueAdd" and "x" does not find "y".
std::size_t limitFor(std::string_view name) {
    const std::size_t edits = std::clamp<std::size_t>(name.size() / 3, 1, 3);
    return 2 * edits;
}

} // namespace

std::size_t NearestNames::distance(std::string_view a, std::string_view b) {
    const std::size_t n = a.size(), m = b.size();
    // Three rows of the table: two back (for swaps), the previous one and the current one.
    std::vector<std::size_t> before(m + 1), previous(m + 1), current(m + 1);
    for (std::size_t j = 0; j <= m; ++j)
        previous[j] = 2 * j;
    for (std::size_t i = 1; i <= n; ++i) {
        current[0] = 2 * i;
        for (std::size_t j = 1; j <= m; ++j) {
            std::size_t best = std::min({previous[j] + 2, current[j - 1] + 2,
                                         previous[j - 1] + replaceCost(a[i - 1], b[j - 1])});
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
                lower(a[i - 2]) == lower(b[j - 1]) && a[i - 1] != a[i - 2])
                best = std::min(best, before[j - 2] + 2);
            current[j] = best;
        }
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[m];
}

std::vector<std::string_view> NearestNames::of(std::string_view name,
                                               const std::vector<std::string_view>& candidates,
                                               std::size_t most) {
    const std::size_t limit = limitFor(name);
    std::vector<std::pair<std::size_t, std::size_t>> near; // distance, index
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // A length difference alone costs that many edits: most candidates stop here.
        const std::size_t a = name.size(), b = candidates[i].size();
        if (2 * (a > b ? a - b : b - a) > limit || candidates[i] == name) continue;
        // A candidate that keeps none of the name's letters is another name, not a misspelling.
        if (std::size_t d = distance(name, candidates[i]); d <= limit && d < 2 * a)
            near.emplace_back(d, i);
    }
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<std::string_view> out;
    for (std::size_t k = 0; k < near.size() && out.size() < most; ++k) {
        std::string_view candidate = candidates[near[k].second];
        if (std::find(out.begin(), out.end(), candidate) == out.end()) out.push_back(candidate);
    }
    return out;
}

std::string NearestNames::didYouMean(std::string_view name,
                                     const std::vector<std::string_view>& candidates,
                                     std::size_t most) {
    std::vector<std::string_view> near = of(name, candidates, most);
    return near.empty() ? std::string() : "did you mean " + listed(near) + "?";
}

std::string NearestNames::listed(const std::vector<std::string_view>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
        out += names[i];
    }
    return out;
}

} // namespace holdout::platform
