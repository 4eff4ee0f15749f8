// Simulation command: runs the reigns, shows a progress bar on a terminal, prints a summary (reign
// lengths and causes, draws, quests, the achievements the simulated players reached) and, on
// request, writes the report page.
#include "app/SimCommand.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <numeric>
#include <unistd.h>

#include "app/CommandLine.hpp"
#include "app/SimReport.hpp"
#include "platform/data/AssetDatabase.hpp"
#include "frontends/headless/ReignSimulator.hpp"
#include "platform/data/Json.hpp"

namespace holdout::app {

// Declares the options of the sim command and runs it: execute plays the reigns through simulate,
// collects every figure into one JSON summary, and prints that summary either as JSON or as
// aligned text. The text output reads some figures back from the JSON, so the summary is built in
// both cases. With a report path set, writeReport plays the remaining policies and hands all runs
// to SimReport before anything reaches standard output. Progress and messages go to standard
// error, which keeps standard output for the results alone. The options must have been parsed
// before execute is called, because it reads the members they are bound to.
SimCommand::SimCommand(Subcommand& app)
    : command_(app.subcommand("sim", "Play many reigns with a policy and print their statistics.")) {
    // The parser keeps references to these members and fills them in during parsing, so this
    // object has to stay at the same address until then. An option that is not given leaves its
    // member at the initialiser in the header, and the defaults named in the help texts repeat
    // those values by hand: change both together.
    command_.option("--content", content_, "Content folder (default: the bundled default game)");
    command_.option("--reigns", reigns_, "Number of reigns (default 100)").positive();
    command_.option("--seed", seed_, "Seed (default 1); results repeat for a seed and thread count");
    command_.option("--policy", policy_, "random or balanced (default random)").oneOf({"random", "balanced"});
    command_.option("--threads", threads_, "Threads, each with its own game (default 1)").range(1, 256);
    command_.option("--career", career_,
                    "Reigns one simulated player plays before the next starts with a fresh save; 0: one "
                    "player per thread (default 20)")
        .range(0, 1000000000);
    command_.flag("--json", json_, "Print the summary as JSON");
    command_.option("--report", report_,
                    "Also play the reigns with every policy and write the balancing report, one "
                    "self-contained HTML page, to FILE");
}

namespace {
// The policies a report compares, in the order of its columns and colours. A further policy has to
// be added here, to the oneOf list of --policy, and to the conversion in simulate, which turns
// every name but "balanced" into Random.
constexpr const char* policies[] = {"random", "balanced"};
} // namespace

// Takes the policy as a parameter instead of reading policy_, so that writeReport can run the
// other policies with otherwise identical options.
headless::SimResult SimCommand::simulate(const std::string& contentDir, const std::string& policy) const {
    headless::SimOptions options;
    options.contentDir = contentDir;
    options.reigns = reigns_;
    options.seed = seed_;
    options.threads = threads_;
    options.career = career_;
    options.policy = policy == "balanced" ? headless::SimOptions::Policy::Balanced : headless::SimOptions::Policy::Random;
    // Tests standard error, not standard output, because the bar is drawn there: piping the
    // results away keeps the bar, while redirecting the messages to a file keeps the redraws out
    // of it.
    bool terminal = isatty(STDERR_FILENO) != 0;
    // The callback captures this mutex, the policy name and the terminal flag by reference, so run
    // must have made its last call to it by the time it returns.
    std::mutex printing;
    headless::ReignSimulator simulator(options);
    return simulator.run([&](int done, int total) {
        if (!terminal) return;
        // Held over the whole print, so that calls arriving from several threads cannot mix their
        // bars.
        std::lock_guard lock(printing);
        // The division is done in double, since whole numbers would give 0 up to the very end: 25
        // of 100 reigns fill 10 of the 40 places and leave 30 blank. done must lie between 0 and
        // total, because both parts of the bar are cast to an unsigned length.
        int width = 40, filled = static_cast<int>(static_cast<double>(done) / total * width);
        std::fprintf(stderr, "\r%s [%s%s] %d/%d reigns", policy.c_str(),
                     std::string(static_cast<std::size_t>(filled), '#').c_str(),
                     std::string(static_cast<std::size_t>(width - filled), ' ').c_str(), done, total);
        // The bar redraws its own line with a carriage return; only the last call ends that line,
        // so the next message starts on a fresh one.
        if (done == total) std::fprintf(stderr, "\n");
    });
}

// Reuses the result already computed for --policy and simulates only the others, so a report costs
// one extra simulation with the two policies listed. The runs keep the order of the list whichever
// policy was chosen, which gives a policy the same colour in every report.
bool SimCommand::writeReport(const std::string& contentDir, const headless::SimResult& chosen) const {
    std::vector<SimReport::Run> runs;
    for (const char* policy : policies)
        runs.push_back({policy, policy == policy_ ? chosen : simulate(contentDir, policy)});
    // The project is loaded here just for the title in the page's heading.
    platform::AssetDatabase assets(contentDir);
    assets.loadProject();
    SimReport report({assets.project().title, contentDir, reigns_, seed_}, std::move(runs));
    std::ofstream out(report_, std::ios::binary | std::ios::trunc);
    if (out) report.write(out);
    // Closing before the test writes out what is still buffered, so a disk that fills up at the
    // last moment is noticed as well as a file that could not be opened.
    out.close();
    if (!out) {
        std::cerr << "holdout sim: cannot write the report to '" << report_ << "'\n";
        return false;
    }
    std::cerr << "holdout sim: report written to " << report_ << "\n";
    return true;
}

namespace {

// Takes a copy because it sorts, which leaves the caller's vector in its order. Percentiles are
// elements of the data, not interpolated: for the values 1 to 10 the mean is 5.5, the median is
// the element at index 5, which is 6, and the 90th percentile is the element at index 9, which is
// 10. An empty vector gives zeros, avoiding a division by zero and an index into nothing.
template <class T> platform::Json stats(std::vector<T> v) {
    if (v.empty()) return platform::Json{{"mean", 0}, {"median", 0}, {"p90", 0}};
    std::sort(v.begin(), v.end());
    double mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))]; };
    return platform::Json{{"mean", mean}, {"median", at(0.5)}, {"p90", at(0.9)}};
}

} // namespace

// Returns the exit code. Failure means that the simulation fell short or that the report could not
// be written; in both cases nothing has been printed to standard output.
int SimCommand::execute() {
    const std::string contentDir = content_.empty() ? CommandLine::defaultContentDir() : content_;
    headless::SimResult result = simulate(contentDir, policy_);
    // A run that could not start shows up only as fewer reigns than requested, so this comparison
    // has to come before any figure is used.
    if (result.reigns < reigns_) {
        std::cerr << "holdout sim: the first scene is not a playable game scene (it needs a card stack, a game "
                     "state manager and a value registry)\n";
        return CommandLine::failure;
    }
    platform::Json summary = platform::Json::object();
    summary["reigns"] = result.reigns;
    summary["choices"] = result.choices;
    summary["reignChoices"] = stats(result.reignChoices);
    summary["reignDays"] = stats(result.reignDays);
    summary["causes"] = platform::Json(result.causes);
    summary["draws"] = platform::Json(result.draws);
    summary["neverDrawn"] = result.neverDrawn;
    platform::Json effects = platform::Json::object();
    // The simulator delivers sums per meter, and dividing by the number of answers gives the mean
    // change: a sum of -30 over 12 choices becomes -2.5.
    for (const auto& [card, effect] : result.effects) {
        platform::Json mean = platform::Json::object();
        for (const auto& [meter, sum] : effect.change) mean[meter] = sum / effect.choices;
        effects[card] = platform::Json{{"choices", effect.choices}, {"meanChange", mean}};
    }
    summary["effects"] = effects;
    summary["followUpsNeverReached"] = result.followUpsNeverReached;
    platform::Json quests = platform::Json::object();
    // Goes through the catalogue, not the tallies, so that a quest nobody took up still gets an
    // entry. The achievements below work the same way.
    for (const std::string& key : result.questCatalog) {
        const auto& tally = result.quests[key];
        quests[key] = platform::Json{{"activated", tally.activated}, {"finished", tally.finished}};
    }
    summary["quests"] = quests;
    summary["questsNeverFinished"] = result.questsNeverFinished;
    summary["players"] = result.players;
    platform::Json achievements = platform::Json::object();
    for (const std::string& name : result.achievementCatalog) {
        const auto& tally = result.achievements[name];
        achievements[name] = platform::Json{{"players", tally.players}, {"bestStage", tally.bestStage}, {"stages", tally.stages}};
    }
    summary["achievements"] = achievements;
    summary["achievementsNeverReached"] = result.achievementsNeverReached;
    if (!result.careerLevels.empty()) {
        // After each player's career (--career reigns with a fresh save): the level and experience.
        platform::Json levels = platform::Json::object();
        // JSON object keys are strings, hence the conversion of the level. The casts to double
        // keep the fraction of the mean: 45 reigns over 10 players are 4.5, not 4.
        for (const auto& [level, tally] : result.levelsReached)
            levels[std::to_string(level)] = platform::Json{
                {"players", tally.players},
                {"meanReigns", static_cast<double>(tally.reigns) / static_cast<double>(tally.players)}};
        summary["progression"] = platform::Json{{"players", result.careerLevels.size()},
                                                {"reignsPerPlayer", stats(result.careerReigns)},
                                                {"level", stats(result.careerLevels)},
                                                {"experience", stats(result.careerXp)},
                                                {"levelsReached", levels}};
    }
    // The minimum and maximum below are dereferenced directly, which needs at least one opening.
    // The text output repeats this condition before it reads "firstChoices", so the two must stay
    // alike; "progression" is paired with careerLevels in the same way.
    if (!result.openings.empty()) {
        // What each new player saw over the first choices of their career, across its reigns.
        std::vector<int> distinct, runs, choices;
        for (const auto& o : result.openings) {
            distinct.push_back(o.distinct);
            runs.push_back(o.longestRun);
            choices.push_back(o.choices);
        }
        // The number of choices looked at is read from default options, which matches the run
        // because simulate leaves that option untouched.
        summary["firstChoices"] = platform::Json{
            {"choices", headless::SimOptions{}.firstChoices},
            {"players", result.openings.size()},
            {"choicesSeen", stats(choices)},
            {"distinctCards", stats(distinct)},
            {"fewestDistinctCards", *std::min_element(distinct.begin(), distinct.end())},
            {"longestRunOfOneCard", *std::max_element(runs.begin(), runs.end())}};
    }
    summary["unfinishedReigns"] = result.unfinished;
    summary["recruitsChosen"] = result.recruitsChosen;
    summary["seconds"] = result.seconds;
    // A run too short to measure reports a rate of 0 instead of dividing by zero.
    summary["choicesPerSecond"] = result.seconds > 0 ? static_cast<double>(result.choices) / result.seconds : 0.0;
    // Comes before any output, so a failed report ends the command without a summary, in JSON mode
    // too.
    if (!report_.empty() && !writeReport(contentDir, result)) return CommandLine::failure;
    if (json_) {
        std::cout << summary.dump(2) << "\n";
        return CommandLine::success;
    }
    // Pads the label to 22 columns, the width the fixed labels of the other lines are spaced to.
    // Median and percentile go through dump, so whole numbers print without decimals while the
    // mean keeps one.
    auto line = [](const char* label, const platform::Json& s) {
        std::printf("%-22s mean %.1f, median %s, 90th percentile %s\n", label, s["mean"].get<double>(),
                    s["median"].dump().c_str(), s["p90"].dump().c_str());
    };
    std::printf("reigns                 %d\nchoices                %lld\n", result.reigns, static_cast<long long>(result.choices));
    line("reign length (choices)", summary["reignChoices"]);
    line("reign length (days)", summary["reignDays"]);
    std::printf("causes of game over\n");
    for (auto& [cause, n] : result.causes) std::printf("  %-20s %d\n", cause.c_str(), n);
    std::printf("draws per card\n");
    for (auto& [card, n] : result.draws) std::printf("  %-20s %d\n", card.c_str(), n);
    std::printf("cards never drawn      %s\n", result.neverDrawn.empty() ? "none" : "");
    for (auto& card : result.neverDrawn) std::printf("  %s\n", card.c_str());
    // Without follow-ups the whole line is left out, so that "none" is not claimed about content
    // that has nothing to reach. The JSON carries the list either way.
    if (!result.followUps.empty()) {
        std::printf("follow-ups never reached %s\n", result.followUpsNeverReached.empty() ? "none" : "");
        for (auto& card : result.followUpsNeverReached) std::printf("  %s\n", card.c_str());
    }
    if (!result.questCatalog.empty()) {
        std::printf("quests (taken up, finished)\n");
        for (const std::string& key : result.questCatalog)
            std::printf("  %-20s %d, %d\n", key.c_str(), result.quests[key].activated,
                        result.quests[key].finished);
        std::printf("quests never finished  %s\n",
                    result.questsNeverFinished.empty() ? "none" : "");
        for (auto& quest : result.questsNeverFinished)
            std::printf("  %s\n", quest.c_str());
    }
    if (!result.achievementCatalog.empty()) {
        std::printf("achievements (of %d player%s: how many reached a stage, best stage of all)\n", result.players,
                    result.players == 1 ? "" : "s");
        for (const std::string& name : result.achievementCatalog) {
            const auto& tally = result.achievements[name];
            std::printf("  %-20s %d, %d of %d\n", name.c_str(), tally.players, tally.bestStage, tally.stages);
        }
        std::printf("achievements never reached %s\n", result.achievementsNeverReached.empty() ? "none" : "");
        for (auto& name : result.achievementsNeverReached) std::printf("  %s\n", name.c_str());
    }
    if (!result.careerLevels.empty()) {
        // Exists only because careerLevels was not empty when the summary was built.
        const auto& progression = summary["progression"];
        std::printf("players                %zu, %s reigns each (median)\n", result.careerLevels.size(),
                    progression["reignsPerPlayer"]["median"].dump().c_str());
        line("level after a career", progression["level"]);
        line("experience after it", progression["experience"]);
        std::printf("levels (players reaching it, mean reigns to it)\n");
        for (const auto& [level, tally] : result.levelsReached)
            std::printf("  level %-14d %d, %.1f\n", level, tally.players,
                        static_cast<double>(tally.reigns) / static_cast<double>(tally.players));
    }
    if (!result.openings.empty()) {
        const auto& first = summary["firstChoices"];
        std::printf("first %d choices      %.1f distinct cards (mean of %zu players, fewest %d), longest run of one "
                    "card %d\n",
                    first["choices"].get<int>(), first["distinctCards"]["mean"].get<double>(), result.openings.size(),
                    first["fewestDistinctCards"].get<int>(), first["longestRunOfOneCard"].get<int>());
    }
    // This line and the next appear only for counts above zero; the JSON summary holds both counts
    // even when they are zero.
    if (result.recruitsChosen) std::printf("recruits chosen        %d (next leaders picked between reigns)\n", result.recruitsChosen);
    if (result.unfinished) std::printf("reigns cut off        %d (choice cap reached)\n", result.unfinished);
    std::printf("throughput             %.0f choices per second (%d thread%s)\n",
                summary["choicesPerSecond"].get<double>(), threads_, threads_ == 1 ? "" : "s");
    return CommandLine::success;
}

} // namespace holdout::app
