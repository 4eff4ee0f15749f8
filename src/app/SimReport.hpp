// The balancing report of `holdout sim --report FILE`: one self-contained HTML page (inline
// styles and SVG, no script and nothing loaded from elsewhere) comparing the simulated policies:
// a histogram of reign lengths per policy, the causes of the fall, each card's share of the
// draws and the average effect of its answers on every meter, and what play never reached
// (cards never drawn, follow-ups never reached, quests never finished).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "frontends/headless/ReignSimulator.hpp"

namespace holdout::app {

class SimReport {
public:
    struct Run {
        std::string policy; // "random", "balanced"
        headless::SimResult result;
    };
    struct Settings {
        std::string title;      // the game's title
        std::string contentDir; // shown, not read
        int reigns = 0;         // per policy
        std::uint64_t seed = 1;
    };

    SimReport(Settings settings, std::vector<Run> runs);
    void write(std::ostream& out) const;

    // The fill colour of each policy's bars, in run order (the browser test looks for them).
    static const char* colourOf(std::size_t run);
    // `text` with &, <, >, " and ' written as character references.
    static std::string escape(const std::string& text);

private:
    void writeHistograms(std::ostream& out) const;
    void writeCauses(std::ostream& out) const;
    void writeCards(std::ostream& out) const;
    void writeNeverReached(std::ostream& out) const;

    Settings settings_;
    std::vector<Run> runs_;
};

} // namespace holdout::app
