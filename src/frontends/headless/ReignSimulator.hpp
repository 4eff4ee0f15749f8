// Plays whole reigns of a content folder through the real choice operations of the deck, for
// balancing: a World per thread with a memory store, a fixed large frame time so a card flies
// out within a frame or two, and a policy that picks each answer. Collects reign lengths,
// causes of game over, how often each card was drawn, what its answers did to the meters (the
// values whose limits end a reign), which follow-up cards were reached, how often each quest was
// taken up and finished, which achievements the simulated players reached, and each player's
// experience and level over a career, and what a new player sees over their first choices.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace holdout::platform {
class ParsedFileCache;
}

namespace holdout::headless {

struct SimOptions {
    std::string contentDir;
    int reigns = 100;
    std::uint64_t seed = 1;
    enum class Policy { Random, Balanced } policy = Policy::Random;
    int threads = 1;
    float dt = 1.0f; // a frame long enough for a card to leave the screen at once
    int maxChoicesPerReign = 10000;
    // Reigns one simulated player plays before the next player starts with a fresh save
    // (0: one player per thread for all of its reigns).
    int career = 20;
    // The opening of a career measured for variety: about half an hour of a new player's play.
    int firstChoices = 225;
};

struct SimResult {
    int reigns = 0;
    std::int64_t choices = 0;
    std::vector<int> reignChoices; // per reign
    std::vector<float> reignDays;  // per reign (days of the leader)
    std::map<std::string, int> causes; // "soldiers min", ...
    std::map<std::string, int> draws;  // card template -> draws
    std::vector<std::string> deckCards; // the cards of the deck, each once, in deck order
    std::vector<std::string> neverDrawn;
    // The values whose limits end a reign, by name in the scene's order.
    std::vector<std::string> meters;
    // What the answers given on a card did to each meter: summed over `choices` answers.
    struct CardEffect {
        int choices = 0;
        std::map<std::string, double> change; // meter -> sum of its changes
    };
    std::map<std::string, CardEffect> effects; // card template -> its answers
    // Cards that some card of the game names as its follow-up, each once, in template order;
    // those that no reign drew.
    std::vector<std::string> followUps;
    std::vector<std::string> followUpsNeverReached;
    struct QuestTally {
        int activated = 0;
        int finished = 0;
    };
    std::vector<std::string> questCatalog;        // every quest of the game, in catalog order
    std::map<std::string, QuestTally> quests;     // quest key -> how often (every catalog quest)
    std::vector<std::string> questsNeverFinished; // in catalog order
    // Achievements, by type name: how many players (careers) reached a stage of it, and the
    // highest stage (1 = the first) any of them reached.
    struct AchievementTally {
        int players = 0;
        int bestStage = 0;
        int stages = 0;
    };
    int players = 0;
    std::vector<std::string> achievementCatalog; // every configured achievement, in scene order
    std::map<std::string, AchievementTally> achievements;
    std::vector<std::string> achievementsNeverReached; // in catalog order
    // Progression, where the game has a level: each career's level and experience after its last
    // reign, and per level how many players reached it and after how many reigns in all.
    struct LevelTally {
        int players = 0;
        std::int64_t reigns = 0; // summed over the players: the career reign that reached the level
    };
    std::vector<int> careerLevels;
    std::vector<float> careerXp;
    std::vector<int> careerReigns;
    std::map<int, LevelTally> levelsReached; // level (above the first) -> tally
    // Per career: over its first `firstChoices` choices (across reigns), the cards shown at them,
    // how many different ones, and the longest run of one card shown choice after choice.
    struct Opening {
        int choices = 0;
        int distinct = 0;
        int longestRun = 0;
    };
    std::vector<Opening> openings;
    double seconds = 0;
    int unfinished = 0; // reigns that hit the choice cap
    int recruitsChosen = 0; // next leaders picked from the scene's recruits between reigns

    void merge(const SimResult& other);
};

class ReignSimulator {
public:
    explicit ReignSimulator(SimOptions options) : options_(std::move(options)) {}

    // Runs every reign; `progress` is told the reigns finished so far (from any thread). The
    // program has started (GameBoot::startProgram) before the threads read the type registry.
    SimResult run(const std::function<void(int done, int total)>& progress = {});

private:
    SimResult runThread(int index, int reigns, const std::function<void()>& reignDone);
    // `reigns` reigns of one player (`player` of thread `index`) in a World of their own,
    // added to `result`.
    void playCareer(int index, int player, int reigns, const std::function<void()>& reignDone,
                    SimResult& result);
    SimOptions options_;
    // Every player's World reads the same files: parsed once for the whole run.
    std::shared_ptr<platform::ParsedFileCache> parsedFiles_;
};

} // namespace holdout::headless
