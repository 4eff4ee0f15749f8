// The report page: every text from content (card, value, quest names, the title) is escaped;
// the histograms of all policies share one scale of reign lengths, so their shapes compare.
#include "app/SimReport.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace holdout::app {

namespace {

// Writes the balancing page to a stream from finished simulation results, without simulating or
// reading anything itself. The write method puts out the head with this style sheet and then four
// sections in a fixed order, each of which walks the same list of runs. The position of a run
// decides its column and its bar colour, and the first run also supplies the meters and the deck
// order of the card table. Numbers pass through small formatting helpers, so that rounding and
// missing values look the same in every table. Stream errors are not examined here, so the caller
// has to test the stream afterwards.
constexpr const char* style =
    R"(body{font-family:DejaVu Sans,Verdana,sans-serif;margin:24px 32px;color:#222;background:#fbfaf7}
h1{font-size:24px;margin:0 0 4px}h2{font-size:19px;margin:28px 0 8px;border-bottom:1px solid #ccc}
p.meta{color:#555;margin:0 0 12px}figure{display:inline-block;margin:0 24px 12px 0}
figcaption{font-size:13px;color:#444}table{border-collapse:collapse;font-size:13px}
th,td{padding:3px 10px;border-bottom:1px solid #e2e0da;text-align:right}
th:first-child,td:first-child{text-align:left}td.up{color:#1d6b2a}td.down{color:#a3221a}
ul{margin:4px 0 8px}li{font-size:13px}.none{color:#777;font-style:italic}
svg text{font-size:11px;fill:#444})";

// Formats with a fixed number of decimals. With one decimal the threshold is 0.05: -0.04 becomes
// "0.0" while -0.06 stays "-0.1". writeCards compares the result with "0.0" to recognise a change
// that vanishes in rounding, so it relies on the sign being dropped here.
std::string number(double v, int decimals) {
    if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals))
        v = 0; // no "-0.0" for what rounds to nothing
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

// Gives a dash when there is nothing to take a share of, such as a run without draws; 1 of 8 gives
// "12.5%".
std::string percent(double part, double whole) {
    return whole > 0 ? number(100.0 * part / whole, 1) + "%" : "-";
}

// The sum over all cards, used as the whole when writeCards turns draws into shares.
int drawsOf(const headless::SimResult& r) {
    int total = 0;
    for (const auto& [card, n] : r.draws)
        total += n;
    return total;
}

} // namespace

SimReport::SimReport(Settings settings, std::vector<Run> runs)
    : settings_(std::move(settings)), runs_(std::move(runs)) {}

// Starts over after the last colour, so a fifth run would share the colour of the first.
const char* SimReport::colourOf(std::size_t run) {
    static constexpr const char* colours[] = {"#c8402a", "#2a6fc8", "#2a9c5a", "#9c2ac8"};
    return colours[run % std::size(colours)];
}

// Works in one pass over the input, so the ampersands it writes itself are not escaped a second
// time, as they could be with one replacement after another. Both kinds of quote are covered
// because the result also goes into attributes, such as the id of a histogram. Bytes of multi-byte
// UTF-8 characters match no case and pass through unchanged, in line with the charset the page
// declares.
std::string SimReport::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The count and seed in the heading come from the settings, whereas the sections use the figures
// stored in each run.
void SimReport::write(std::ostream& out) const {
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Balance "
           "report: "
        << escape(settings_.title) << "</title>\n<style>\n"
        << style << "\n</style>\n</head>\n<body>\n<h1>Balance report: " << escape(settings_.title)
        << "</h1>\n";
    out << "<p class=\"meta\">" << settings_.reigns << " simulated reigns per policy, seed "
        << settings_.seed << ", content " << escape(settings_.contentDir) << "</p>\n";
    writeHistograms(out);
    writeCauses(out);
    writeCards(out);
    writeNeverReached(out);
    out << "</body>\n</html>\n";
}

// Works in two passes: the lengths of all runs together fix the bin width and the number of bins,
// then each run is counted into those bins and drawn as its own figure.
void SimReport::writeHistograms(std::ostream& out) const {
    out << "<h2>Reign length</h2>\n";
    // The scale ends at the 98th percentile of all reigns, so that a few very long reigns do
    // not squeeze the rest into two bars; the longer ones are counted in the last bar.
    std::vector<int> all;
    for (const Run& run : runs_)
        all.insert(all.end(), run.result.reignChoices.begin(), run.result.reignChoices.end());
    std::sort(all.begin(), all.end());
    // With 200 reigns this picks index 196 of the sorted lengths, which leaves three values after
    // it. Without any reigns the scale falls back to 0, giving a single bin of width 1.
    const int longest = all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * 98 / 100)];
    constexpr int maxBins = 24;
    // The width is the scale's end divided by 24, rounded down, plus one, which keeps the number
    // of bins at 24 or fewer. An end of 23 gives width 1 and 24 bins; an end of 100 gives width 5
    // and 21 bins.
    const int binWidth = std::max(1, (longest + maxBins) / maxBins);
    const int bins = longest / binWidth + 1;
    constexpr int width = 560, height = 220, left = 44, bottom = 32, top = 12, right = 12;
    const double plotW = width - left - right, plotH = height - top - bottom;
    for (std::size_t r = 0; r < runs_.size(); ++r) {
        const Run& run = runs_[r];
        std::vector<int> counts(static_cast<std::size_t>(bins), 0);
        // Lengths beyond the scale are held to the last bin, without which they would index past
        // the vector: with width 5 and 21 bins, a reign of 250 choices would land in bin 50 and is
        // counted in bin 20.
        for (int n : run.result.reignChoices)
            ++counts[static_cast<std::size_t>(std::min(n / binWidth, bins - 1))];
        // Taken per run, so bar heights compare within one figure only; the label on the axis
        // tells its scale. The lower limit of 1 keeps the height calculation from dividing by zero
        // when a run has no reigns.
        const int tallest = std::max(1, *std::max_element(counts.begin(), counts.end()));
        out << "<figure>\n<svg id=\"histogram-" << escape(run.policy)
            << "\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
            << height << "\" role=\"img\">\n";
        out << "<line x1=\"" << left << "\" y1=\"" << height - bottom << "\" x2=\"" << width - right
            << "\" y2=\"" << height - bottom << "\" stroke=\"#888\"/>\n";
        out << "<text x=\"" << left - 6 << "\" y=\"" << top + 10 << "\" text-anchor=\"end\">"
            << tallest << "</text>\n";
        out << "<text x=\"" << left - 6 << "\" y=\"" << height - bottom
            << "\" text-anchor=\"end\">0</text>\n";
        const double barW = plotW / bins;
        for (int b = 0; b < bins; ++b) {
            const int count = counts[static_cast<std::size_t>(b)];
            // SVG counts y downwards, so a bar starts at the base line minus its height. The plot
            // is 176 high: a bin with half the tallest count is 88 high and starts at y 100.
            const double h = plotH * count / tallest;
            const double x = left + b * barW;
            if (count > 0)
                out << "<rect x=\"" << number(x + 1, 1) << "\" y=\""
                    << number(height - bottom - h, 1) << "\" width=\""
                    << number(std::max(1.0, barW - 2), 1) << "\" height=\"" << number(h, 1)
                    << "\" fill=\"" << colourOf(r) << "\"><title>" << b * binWidth
                    << (b == bins - 1 ? std::string(" or more")
                                      : "-" + std::to_string((b + 1) * binWidth - 1))
                    << " choices: " << count << " reigns</title></rect>\n";
            // Labels about every sixth part of the axis: 21 bins get one at every third bar. Below
            // 6 bins the division gives 0, and the lower limit of 1 prevents a remainder by zero.
            if (b % std::max(1, bins / 6) == 0)
                out << "<text x=\"" << number(x + barW / 2, 1) << "\" y=\"" << height - bottom + 14
                    << "\" text-anchor=\"middle\">" << b * binWidth << "</text>\n";
        }
        out << "<text x=\"" << left + plotW / 2 << "\" y=\"" << height - 4
            << "\" text-anchor=\"middle\">choices per reign (the last bar: "
            << (bins - 1) * binWidth << " or more)</text>\n";
        // A sorted copy, as the run is const here. The median below is the element at half the
        // size, the upper of the two middle ones for an even count, which agrees with the summary
        // the command prints.
        std::vector<int> sorted = run.result.reignChoices;
        std::sort(sorted.begin(), sorted.end());
        double mean = 0;
        for (int n : sorted)
            mean += n;
        mean = sorted.empty() ? 0 : mean / static_cast<double>(sorted.size());
        out << "</svg>\n<figcaption>" << escape(run.policy) << " policy: " << run.result.reigns
            << " reigns, mean " << number(mean, 1) << " choices, median "
            << (sorted.empty() ? 0 : sorted[sorted.size() / 2]);
        if (run.result.unfinished)
            out << ", " << run.result.unfinished << " cut off at the choice cap";
        out << "</figcaption>\n</figure>\n";
    }
}

// Collects the union of the causes while it writes the header, so a cause met under one policy
// still gets a row with 0 in the other columns. The set puts the rows in alphabetical order.
void SimReport::writeCauses(std::ostream& out) const {
    out << "<h2>Causes of the fall</h2>\n<table>\n<tr><th>cause</th>";
    std::set<std::string> causes;
    for (const Run& run : runs_) {
        out << "<th>" << escape(run.policy) << "</th>";
        for (const auto& [cause, n] : run.result.causes)
            causes.insert(cause);
    }
    out << "</tr>\n";
    for (const std::string& cause : causes) {
        out << "<tr><td>" << escape(cause) << "</td>";
        for (const Run& run : runs_) {
            // Looks the cause up with find because the run is const and an absent cause simply
            // counts as 0.
            auto it = run.result.causes.find(cause);
            const int n = it == run.result.causes.end() ? 0 : it->second;
            out << "<td>" << n << " (" << percent(n, run.result.reigns) << ")</td>";
        }
        out << "</tr>\n";
    }
    out << "</table>\n";
}

// One row per card: its share of the draws in each run, then its mean effect on each meter over
// all runs together.
void SimReport::writeCards(std::ostream& out) const {
    // The first run is read next, which an empty list does not have.
    if (runs_.empty()) return;
    // Meters and deck are taken from the first run alone, so all runs must come from the same
    // content.
    const headless::SimResult& first = runs_.front().result;
    out << "<h2>Cards</h2>\n<p class=\"meta\">Share of the draws per policy, and what an answer on "
           "the card did to "
           "each meter on average (all policies' answers "
           "together).</p>\n<table>\n<tr><th>card</th>";
    for (const Run& run : runs_)
        out << "<th>drawn, " << escape(run.policy) << "</th>";
    for (const std::string& meter : first.meters)
        out << "<th>" << escape(meter) << "</th>";
    out << "</tr>\n";
    // The deck's cards in deck order, then any other card that was drawn (a follow-up outside
    // the deck's groups).
    std::vector<std::string> cards = first.deckCards;
    // Remembers which cards already have a row, so a card outside the deck that was drawn in
    // several runs is added once, where it is first met.
    std::set<std::string> listed(cards.begin(), cards.end());
    for (const Run& run : runs_)
        for (const auto& [card, n] : run.result.draws)
            if (listed.insert(card).second) cards.push_back(card);
    // Computed once before the loop over the cards and indexed in step with runs_.
    std::vector<int> totals;
    for (const Run& run : runs_)
        totals.push_back(drawsOf(run.result));
    for (const std::string& card : cards) {
        out << "<tr><td>" << escape(card) << "</td>";
        int choices = 0;
        std::map<std::string, double> change;
        for (std::size_t r = 0; r < runs_.size(); ++r) {
            const headless::SimResult& result = runs_[r].result;
            auto drawn = result.draws.find(card);
            out << "<td>" << percent(drawn == result.draws.end() ? 0 : drawn->second, totals[r])
                << "</td>";
            // Sums and counts are pooled before dividing, which weights each policy by its
            // answers. A sum of +20 over 10 choices and one of -40 over 30 give -20 / 40 = -0.5,
            // whereas averaging the two means would give about +0.3.
            if (auto effect = result.effects.find(card); effect != result.effects.end()) {
                choices += effect->second.choices;
                for (const auto& [meter, sum] : effect->second.change)
                    change[meter] += sum;
            }
        }
        for (const std::string& meter : first.meters) {
            // A dash marks a card nobody answered, as distinct from "0.0" for answers that changed
            // nothing.
            if (choices == 0) {
                out << "<td>-</td>";
                continue;
            }
            // A meter without a recorded change is created as 0 by this access and shows as "0.0".
            const double mean = change[meter] / choices;
            const std::string shown = number(mean, 1);
            // Decided on the rounded text, so a mean of 0.04 is shown as "0.0" without colour or
            // plus sign, while 1.5 becomes "+1.5" in the colour for a rise.
            const char* cls = shown == "0.0" ? "" : mean > 0 ? " class=\"up\"" : " class=\"down\"";
            out << "<td" << cls << ">" << (mean > 0 && shown != "0.0" ? "+" : "") << shown
                << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</table>\n";
}

void SimReport::writeNeverReached(std::ostream& out) const {
    // Takes the list as a pointer to a member of SimResult, so one piece of code serves every list
    // and picks it out of each run in turn.
    auto section = [&](const char* heading, const char* noun,
                       const std::vector<std::string> headless::SimResult::*list) {
        out << "<h2>" << heading << "</h2>\n";
        for (const Run& run : runs_) {
            const auto& names = run.result.*list;
            out << "<p class=\"meta\">" << escape(run.policy) << " policy: " << names.size() << " "
                << noun << "</p>\n";
            // The count above has already said 0, and skipping the rest avoids an empty list
            // element.
            if (names.empty()) continue;
            out << "<ul>\n";
            for (const std::string& name : names)
                out << "<li>" << escape(name) << "</li>\n";
            out << "</ul>\n";
        }
    };
    section("Cards never drawn", "cards", &headless::SimResult::neverDrawn);
    section("Follow-ups never reached", "follow-up cards",
            &headless::SimResult::followUpsNeverReached);
    section("Quests never finished", "quests", &headless::SimResult::questsNeverFinished);
    // Achievement stages never reached take their place here, as one more section over a list
    // of SimResult, once the simulator follows the achievements of its reigns.
}

} // namespace holdout::app
