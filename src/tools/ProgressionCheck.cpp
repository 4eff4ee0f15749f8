// Cost lists and score tables of a built scene.
#include "tools/ProgressionCheck.hpp"

#include <algorithm>
#include <set>

#include "platform/world/Component.hpp"
#include "platform/world/GameObject.hpp"
#include "progression/DovelLevelUp.hpp"
#include "progression/HighScoreNameLinker.hpp"
#include "progression/HighScoreNameLinkerGroup.hpp"

namespace holdout::tools {

using platform::LogLevel;

// Checks the progression components of a built scene and sends each problem to the report callback
// as an error. The component list is filtered by dynamic_cast in each check, so it may hold
// components of other kinds. One check reads the cost rows in order; the other first gathers the
// tables that groups refer to, then looks for tables left out. Both return how many problems they
// reported, and run adds the two counts.
ProgressionCheck::ProgressionCheck(std::vector<platform::Component*> components, Where where,
                                   Report report)
    : components_(std::move(components)), where_(std::move(where)), report_(std::move(report)) {}

std::size_t ProgressionCheck::run() {
    // C++ does not fix which operand of + is evaluated first, so neither check may rely on the
    // other having run.
    return checkCostLists() + checkTables();
}

std::string ProgressionCheck::at(const platform::Component& component,
                                 const std::string& field) const {
    // With "a.json: /objects/3: " and field "stats" the result is "a.json: /objects/3/stats: ".
    std::string w = where_(component);
    // "<file>: <path>: " takes the field into its path; a bare "<file>: " names the object.
    const std::size_t first = w.find(": ");
    // A bare "a.json: " has its first separator at 6, and 6 + 2 equals the length 8, so it fails
    // this test. A longer text must also end in ": ", since those two characters are cut off
    // before the field is joined on.
    if (first != std::string::npos && first + 2 < w.size() && w.size() >= 2 &&
        w.compare(w.size() - 2, 2, ": ") == 0)
        return w.substr(0, w.size() - 2) + "/" + field + ": ";
    // Without a JSON path, the object's own path tells the designer which component is meant.
    return w + component.path() + " " + field + ": ";
}

std::size_t ProgressionCheck::checkCostLists() {
    std::size_t found = 0;
    // Reporting and counting go together here, so the returned count matches the errors sent.
    auto report = [&](const std::string& text) {
        report_(LogLevel::error, text);
        ++found;
    };
    for (platform::Component* c : components_) {
        const auto* level = dynamic_cast<const DovelLevelUp*>(c);
        if (!level) continue;
        const auto& costs = level->stats.xpCosts;
        if (costs.empty()) {
            report(at(*c, "stats/xpCosts") +
                   "the experience cost list is empty, so no level can be reached");
            // The code below reads the first row, so an empty list must stop here.
            continue;
        }
        if (costs.front().fromLevel != 0)
            report(at(*c, "stats/xpCosts/0/fromLevel") +
                   "the experience cost list starts at level " +
                   std::to_string(costs.front().fromLevel) + ", not at level 0");
        // One row can give several findings: a cost of 0 after a cost of 100 is reported both as
        // not above 0 and as falling.
        for (std::size_t i = 0; i < costs.size(); ++i) {
            const std::string row = "stats/xpCosts/" + std::to_string(i);
            if (costs[i].xpCost <= 0)
                report(at(*c, row + "/xpCost") + "a level costs " +
                       std::to_string(costs[i].xpCost) + " experience; every cost must be above 0");
            // The first row has no row before it to compare with.
            if (i == 0) continue;
            // Equal levels are reported too: rows starting at 0, 5, 5 fail at the third.
            if (costs[i].fromLevel <= costs[i - 1].fromLevel)
                report(at(*c, row + "/fromLevel") + "the row starts at level " +
                       std::to_string(costs[i].fromLevel) + ", not above the previous row's " +
                       std::to_string(costs[i - 1].fromLevel) +
                       "; the rows must be in rising order of level");
            // Equal costs pass: 100 then 100 is accepted, 100 then 80 is reported.
            if (costs[i].xpCost < costs[i - 1].xpCost)
                report(at(*c, row + "/xpCost") + "the experience cost falls from " +
                       std::to_string(costs[i - 1].xpCost) + " to " +
                       std::to_string(costs[i].xpCost) + "; higher levels must not cost less");
        }
    }
    return found;
}

std::size_t ProgressionCheck::checkTables() {
    // Filled completely before the second loop, because a group may come later in the component
    // list than the tables it refers to. Empty slots in a group are skipped.
    std::set<const platform::Component*> grouped;
    for (platform::Component* c : components_)
        if (const auto* group = dynamic_cast<const HighScoreNameLinkerGroup*>(c))
            for (const auto& linker : group->hsnl)
                if (linker.get()) grouped.insert(linker.get());
    std::size_t found = 0;
    for (platform::Component* c : components_) {
        // Membership is decided by the component's address, so a table counts as grouped only if a
        // group in this same list refers to that very component.
        if (!dynamic_cast<const HighScoreNameLinker*>(c) || grouped.count(c)) continue;
        report_(LogLevel::error,
                where_(*c) + c->path() +
                    ": this high-score table is in no HighScoreNameLinkerGroup's hsnl, so no "
                    "game over ever adds an entry to it");
        ++found;
    }
    return found;
}

} // namespace holdout::tools
