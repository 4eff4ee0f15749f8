// Reign simulation: each thread plays its share of the reigns in its own World.
#include "frontends/headless/ReignSimulator.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "flow/CardStack.hpp"
#include "flow/GameStateManager.hpp"
#include "platform/data/AssetCatalog.hpp"
#include "platform/data/ComponentType.hpp" // binding targets: which limit lists call the game over
#include "platform/data/ParsedFileCache.hpp"
#include "platform/event/Binding.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "progression/AchievementsScript.hpp"
#include "progression/DovelLevelUp.hpp"
#include "progression/GenRandomPlayer.hpp"
#include "records/QuestDefinition.hpp"
#include "records/Quests.hpp"
#include "rules/EventScript.hpp"
#include "rules/valueManager.hpp"
#include "tools/FieldWalk.hpp" // header only: the follow-up fields of every card's results

namespace holdout::headless {

using Direction = CardStack::E_moveOutDirection;

void SimResult::merge(const SimResult& other) {
    reigns += other.reigns;
    choices += other.choices;
    reignChoices.insert(reignChoices.end(), other.reignChoices.begin(), other.reignChoices.end());
    reignDays.insert(reignDays.end(), other.reignDays.begin(), other.reignDays.end());
    for (auto& [k, v] : other.causes) causes[k] += v;
    for (auto& [k, v] : other.draws) draws[k] += v;
    for (auto& [card, effect] : other.effects) {
        CardEffect& into = effects[card];
        into.choices += effect.choices;
        for (auto& [meter, change] : effect.change) into.change[meter] += change;
    }
    for (auto& [k, v] : other.quests) {
        quests[k].activated += v.activated;
        quests[k].finished += v.finished;
    }
    players += other.players;
    for (auto& [k, v] : other.achievements) {
        AchievementTally& tally = achievements[k];
        tally.players += v.players;
        tally.bestStage = std::max(tally.bestStage, v.bestStage);
        tally.stages = std::max(tally.stages, v.stages);
    }
    unfinished += other.unfinished;
    recruitsChosen += other.recruitsChosen;
    careerLevels.insert(careerLevels.end(), other.careerLevels.begin(), other.careerLevels.end());
    careerXp.insert(careerXp.end(), other.careerXp.begin(), other.careerXp.end());
    careerReigns.insert(careerReigns.end(), other.careerReigns.begin(), other.careerReigns.end());
    openings.insert(openings.end(), other.openings.begin(), other.openings.end());
    for (auto& [level, tally] : other.levelsReached) {
        levelsReached[level].players += tally.players;
        levelsReached[level].reigns += tally.reigns;
    }
    if (deckCards.empty()) deckCards = other.deckCards; // every thread plays the same deck
    if (questCatalog.empty()) questCatalog = other.questCatalog;
    if (achievementCatalog.empty()) achievementCatalog = other.achievementCatalog;
    if (meters.empty()) meters = other.meters;
    if (followUps.empty()) followUps = other.followUps;
}

namespace {

// A limit list that calls the game over (at once or announced for the frame's end) ends the
// reign; other limit lists (a map goal reached, a counter that wraps) are play, not a fall.
bool callsGameOver(const platform::EventList& list) {
    for (const platform::Binding& b : list.bindings()) {
        const platform::ComponentType* type = b.componentType();
        const platform::Operation* op = b.operation();
        if (type && op && type->isA("GameStateManager") &&
            (op->name == "executeGameover" || op->name == "announceGameover"))
            return true;
    }
    return false;
}

// Where a scene reaches its game over some other way (through a delay, say), every value with a
// bound limit list counts as one that ends a reign.
bool sceneCallsGameOverFromLimits(const valueManager& values) {
    for (auto& h : values.values)
        if (const ValueScript* vs = h.get();
            vs && (callsGameOver(vs->events.OnMin) || callsGameOver(vs->events.OnMax)))
            return true;
    return false;
}

bool endsReignAtMin(const ValueScript& vs, bool direct) {
    return direct ? callsGameOver(vs.events.OnMin) : !vs.events.OnMin.empty();
}
bool endsReignAtMax(const ValueScript& vs, bool direct) {
    return direct ? callsGameOver(vs.events.OnMax) : !vs.events.OnMax.empty();
}

// The values whose limits end a reign.
bool endsReign(const ValueScript& vs, bool direct) {
    return endsReignAtMin(vs, direct) || endsReignAtMax(vs, direct);
}

std::string causeOfGameOver(const valueManager& values) {
    const bool direct = sceneCallsGameOverFromLimits(values);
    for (auto& h : values.values) {
        const ValueScript* vs = h.get();
        if (!vs) continue;
        if (endsReignAtMin(*vs, direct) && vs->value <= vs->limits.min) return vs->valueTypeName() + " min";
        if (endsReignAtMax(*vs, direct) && vs->value >= vs->limits.max) return vs->valueTypeName() + " max";
    }
    return "other";
}

float leaderDays(const valueManager& values) {
    if (const ValueScript* vs = values.getFirstFittingValue(valueDefinitions::values::daysCurrentPlayer)) return vs->value;
    if (const ValueScript* vs = values.getFirstFittingValue(valueDefinitions::values::days)) return vs->value;
    return 0;
}

std::vector<int> choicesOf(const EventScript& es) {
    // 0..3: left, right, up, down; 4, 5: the extra choices
    std::vector<int> out{0, 1};
    if (es.swipeType == EventScript::E_SwipeType::FourDirection) out.insert(out.end(), {2, 3});
    if (es.additionalChoices) out.insert(out.end(), {4, 5});
    return out;
}

void preview(CardStack& deck, int choice) {
    switch (choice) {
    case 0: deck.leftSwipePreview(); break;
    case 1: deck.rightSwipePreview(); break;
    case 2: deck.upSwipePreview(); break;
    case 3: deck.downSwipePreview(); break;
    default: deck.additionalChoicesPreview(choice - 4); break;
    }
}

void choose(CardStack& deck, int choice) {
    switch (choice) {
    case 0: deck.leftSwipe(); break;
    case 1: deck.rightSwipe(); break;
    case 2: deck.upSwipe(); break;
    case 3: deck.downSwipe(); break;
    default: deck.additionalChoices(choice - 4); break;
    }
}

// How far the previewed answer leaves the reign-ending values from the middle of their range.
float imbalance(const valueManager& values) {
    float sum = 0;
    const bool direct = sceneCallsGameOverFromLimits(values);
    for (auto& h : values.values) {
        const ValueScript* vs = h.get();
        if (!vs || !endsReign(*vs, direct)) continue;
        float v = vs->value + (vs->nextValueChange.valueWasSetForChange ? vs->nextValueChange.valueChange : 0);
        float middle = (vs->limits.min + vs->limits.max) / 2;
        sum += std::fabs(v - middle) / std::max(1.0f, vs->limits.max - vs->limits.min);
    }
    return sum;
}

// What one player's achievements stand at in the store, added to `result`: per type name, the
// highest stage reached (1 = the first, 0 none) and the stages it has.
void tallyAchievements(const std::vector<AchievementsScript::achievementConfig>& configs, SimResult& result) {
    std::map<std::string, SimResult::AchievementTally> player;
    for (AchievementsScript::achievementConfig config : configs) {
        config.load();
        SimResult::AchievementTally& tally = player[std::string(AchievementsScript::nameOf(config.typ))];
        tally.bestStage = std::max(tally.bestStage, AchievementsScript::getAchievementStageReached(config) + 1);
        tally.stages = std::max(tally.stages, static_cast<int>(config.achievementStages.size()));
    }
    for (auto& [name, tally] : player) {
        SimResult::AchievementTally& total = result.achievements[name];
        if (tally.bestStage > 0) ++total.players;
        total.bestStage = std::max(total.bestStage, tally.bestStage);
        total.stages = std::max(total.stages, tally.stages);
    }
    ++result.players;
}

// Every card that a card template's EventScript names as a follow-up, once, in template order.
std::vector<std::string> followUpCards(platform::World& world) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const std::string& name : world.assets().templateNames()) {
        platform::GameObject* prototype = world.prototype(name);
        EventScript* script = prototype ? prototype->getComponent<EventScript>() : nullptr;
        if (!script) continue;
        tools::FieldWalk::each<platform::TemplateRef>(*script, [&](platform::TemplateRef& ref, const std::string& path) {
            if (!ref.empty() && path.ends_with("followUpCard") && seen.insert(ref.name()).second)
                out.push_back(ref.name());
        });
    }
    return out;
}

std::vector<const ValueScript*> metersOf(const valueManager& values) {
    std::vector<const ValueScript*> meters;
    const bool direct = sceneCallsGameOverFromLimits(values);
    for (auto& h : values.values)
        if (const ValueScript* vs = h.get(); vs && endsReign(*vs, direct)) meters.push_back(vs);
    return meters;
}

// The player's step between reigns where the scene offers recruits: every ordinary candidate is
// rolled as the recruit screen would roll it, and the policy's one leads the next reign (random:
// any; balanced: the strongest stats in all). False where the scene has none.
bool chooseRecruit(platform::World& world, SimOptions::Policy policy, std::mt19937& pick) {
    platform::Scene* scene = world.activeScene();
    if (!scene) return false;
    std::vector<GenRandomPlayer*> candidates;
    for (const auto& root : scene->roots())
        for (GenRandomPlayer* c : root->getComponentsInChildren<GenRandomPlayer>(true)) candidates.push_back(c);
    if (candidates.empty()) return false;
    for (GenRandomPlayer* c : candidates) c->GenNewPlayer();
    auto strength = [](const GenRandomPlayer* c) {
        return c->statLeadership + c->statSmarts + c->statCharisma + c->statLuck + c->statAppeal + c->statHealth;
    };
    GenRandomPlayer* chosen = candidates.front();
    if (policy == SimOptions::Policy::Random)
        chosen = candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(pick)];
    else
        for (GenRandomPlayer* c : candidates)
            if (strength(c) > strength(chosen)) chosen = c;
    chosen->SaveCharacter();
    return true;
}

// The variety of the cards shown at a career's first choices, in the order they were shown.
SimResult::Opening openingOf(const std::vector<std::string>& shown) {
    SimResult::Opening out;
    out.choices = static_cast<int>(shown.size());
    out.distinct = static_cast<int>(std::set<std::string>(shown.begin(), shown.end()).size());
    int run = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        run = i > 0 && shown[i] == shown[i - 1] ? run + 1 : 1;
        out.longestRun = std::max(out.longestRun, run);
    }
    return out;
}

} // namespace

SimResult ReignSimulator::runThread(int index, int reigns, const std::function<void()>& reignDone) {
    SimResult result;
    // One simulated player after another, each with a save of their own: what outlives a reign
    // (the chronicle, the archive of fallen leaders, the quest book) grows over a career as it
    // would for one player, not over every reign of the run.
    const int career = options_.career > 0 ? options_.career : std::max(reigns, 1);
    for (int player = 0; result.reigns < reigns; ++player) {
        int before = result.reigns;
        playCareer(index, player, std::min(career, reigns - result.reigns), reignDone, result);
        if (result.reigns == before) break; // not a playable game scene
    }
    return result;
}

void ReignSimulator::playCareer(int index, int player, int reigns, const std::function<void()>& reignDone,
                                SimResult& result) {
    // The first player of each thread keeps the seed it always had.
    const std::uint64_t seed = options_.seed * 1000003ull + static_cast<std::uint64_t>(index) +
                               static_cast<std::uint64_t>(player) * 0x9E3779B97F4A7C15ull;
    platform::WorldOptions wo;
    wo.contentDir = options_.contentDir;
    wo.seed = seed;
    wo.consoleLog = false;
    wo.parsedFiles = parsedFiles_;
    platform::World world(std::move(wo));
    platform::World::Scope scope(world);
    world.log().setCaptureLimit(256);
    // Each frame is dt seconds of game time but a display frame (1/64 s) of real time, so what
    // keeps to real time (a display refreshed every real second) does so at the pace of play.
    constexpr float realFrame = 1.0f / 64;
    world.time().setPace(options_.dt / realFrame);
    if (!world.loadScene(world.project().firstScene)) return;
    if (CardStack* deck = CardStack::instance(); deck && result.deckCards.empty()) {
        std::set<std::string> seen;
        for (auto& group : deck->allCards)
            for (auto& card : group.groupCards)
                if (!card.empty() && seen.insert(card.name()).second) result.deckCards.push_back(card.name());
    }
    if (result.followUps.empty()) result.followUps = followUpCards(world);
    if (result.questCatalog.empty())
        for (const QuestDefinition* quest : platform::AssetCatalog<QuestDefinition>::of(world).all()) {
            result.questCatalog.push_back(quest->key());
            result.quests[quest->key()]; // listed even when no reign takes it up
        }
    // The achievements as the first scene configures them; the counters are read from the store
    // when the career ends, whatever scene is loaded then.
    std::vector<AchievementsScript::achievementConfig> achievementConfigs;
    if (const AchievementsScript* achievements = AchievementsScript::instance()) {
        achievementConfigs = achievements->achievements;
        for (const auto& config : achievementConfigs) {
            const std::string name(AchievementsScript::nameOf(config.typ));
            if (std::find(result.achievementCatalog.begin(), result.achievementCatalog.end(), name) ==
                result.achievementCatalog.end())
                result.achievementCatalog.push_back(name);
        }
    }
    std::mt19937 pick(static_cast<std::uint32_t>(seed ^ 0x9E3779B9u));

    int choicesThisReign = 0;
    int framesClosed = 0; // frames the closed reign has waited for the player
    int careerReign = 0;   // reigns this player has finished
    int careerLevel = 0;   // the player's level after the last of them (0: the game has no level)
    float careerXp = 0;
    std::vector<std::string> opening; // the card at each of the career's first choices
    // Handles, not pointers: a new card or manager may be built where a destroyed one was.
    platform::Handle<platform::GameObject> lastShown;
    // A reign ends when its game over runs: at once, or at the end of the fatal choice's frame
    // when a scene pauses before the reload (a banner); each scene's manager reports it through
    // a listener on its game-over list, while the values still hold what ended the reign.
    platform::Handle<GameStateManager> listenedTo;
    platform::Handle<Quests> questsFollowed;
    auto reignOver = [&] {
        if (valueManager* values = valueManager::instance()) {
            ++result.causes[causeOfGameOver(*values)];
            result.reignDays.push_back(leaderDays(*values));
        }
        result.reignChoices.push_back(choicesThisReign);
        ++result.reigns;
        ++careerReign;
        // The game-over list has run by now (this listener comes last): the score is experience.
        if (const DovelLevelUp* level = DovelLevelUp::instance()) {
            for (int reached = std::max(careerLevel, 1) + 1; reached <= level->stats.actualLevel; ++reached) {
                ++result.levelsReached[reached].players;
                result.levelsReached[reached].reigns += careerReign;
            }
            careerLevel = level->stats.actualLevel;
            careerXp = level->stats.XpAll;
        }
        choicesThisReign = 0;
        // The fatal card may stay shown until the scene reloads: it was counted when it came.
        if (reignDone) reignDone();
    };
    const int end = result.reigns + reigns;
    while (result.reigns < end) {
        world.step(realFrame);
        CardStack* deck = CardStack::instance();
        GameStateManager* state = GameStateManager::instance();
        valueManager* values = valueManager::instance();
        if (!deck || !state || !values) break; // not a playable game scene
        if (result.meters.empty()) // the values register before the scene's first frame
            for (const ValueScript* vs : metersOf(*values)) result.meters.push_back(vs->valueTypeName());
        if (listenedTo.get() != state) {
            state->OnGameOver.addListener(reignOver);
            listenedTo.reset(state);
        }
        // Each scene's quest book (the book itself lives on over reigns), followed from the
        // frame it starts, before its first refill.
        if (Quests* book = Quests::instance(); book && book != questsFollowed.get()) {
            book->OnQuestStateChangeAction.subscribe([&result](const std::string& key,
                                                               Quests::E_QuestActiveState,
                                                               Quests::E_QuestActiveState now) {
                if (now == Quests::E_QuestActiveState::active) ++result.quests[key].activated;
                if (now == Quests::E_QuestActiveState::finished) ++result.quests[key].finished;
            });
            questsFollowed.reset(book);
        }
        if (platform::GameObject* shown = deck->spawnedCard.get(); shown && shown != lastShown.get()) {
            lastShown.reset(shown);
            ++result.draws[shown->name];
        }
        // A scene that waits on a game-over screen for the player gets the player's answer: the
        // next reign.
        if (state->reignClosed() && !world.sceneLoadPending()) {
            // The game over's own follow-ups (the next leader's draw a frame later) come first;
            // then the player picks a recruit where there are recruits, and the next reign starts.
            if (++framesClosed < 3) continue;
            framesClosed = 0;
            if (chooseRecruit(world, options_.policy, pick)) ++result.recruitsChosen;
            state->executeGameover();
        }
        if (state->gamestate != GameStateManager::Gamestate::gameActive || !deck->acceptsInput()) continue;
        EventScript* es = deck->spawnedCard ? deck->spawnedCard->getComponent<EventScript>() : nullptr;
        if (!es) continue;

        std::vector<int> options = choicesOf(*es);
        int choice = options.front();
        if (options_.policy == SimOptions::Policy::Random) {
            choice = options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(pick)];
        } else {
            float best = 0;
            for (std::size_t i = 0; i < options.size(); ++i) {
                preview(*deck, options[i]);
                float score = imbalance(*values);
                if (i == 0 || score < best) {
                    best = score;
                    choice = options[i];
                }
            }
            deck->resetSwipePreview();
        }
        // What the answer does to the meters, read around it: the answer applies its result at
        // once (the card flies out later).
        std::vector<const ValueScript*> meters = metersOf(*values);
        std::vector<float> before;
        for (const ValueScript* vs : meters) before.push_back(vs->value);
        const std::string card = deck->spawnedCard->name;
        if (static_cast<int>(opening.size()) < options_.firstChoices) opening.push_back(card);
        choose(*deck, choice);
        SimResult::CardEffect& effect = result.effects[card];
        ++effect.choices;
        for (std::size_t m = 0; m < meters.size(); ++m)
            effect.change[meters[m]->valueTypeName()] += meters[m]->value - before[m];
        ++result.choices;
        ++choicesThisReign;
        if (choicesThisReign >= options_.maxChoicesPerReign && !world.sceneLoadPending()) {
            ++result.unfinished;
            state->executeGameover();
        }
    }
    if (!achievementConfigs.empty()) tallyAchievements(achievementConfigs, result);
    if (!opening.empty()) result.openings.push_back(openingOf(opening));
    if (careerLevel > 0) {
        result.careerLevels.push_back(careerLevel);
        result.careerXp.push_back(careerXp);
        result.careerReigns.push_back(careerReign);
    }
}

SimResult ReignSimulator::run(const std::function<void(int, int)>& progress) {
    int threads = std::max(1, options_.threads);
    parsedFiles_ = std::make_shared<platform::ParsedFileCache>();
    std::atomic<int> done{0};
    auto reignDone = [&] {
        int n = ++done;
        if (progress) progress(n, options_.reigns);
    };
    auto begin = std::chrono::steady_clock::now();
    std::vector<SimResult> parts(static_cast<std::size_t>(threads));
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        int share = options_.reigns / threads + (t < options_.reigns % threads ? 1 : 0);
        pool.emplace_back([&, t, share] { parts[static_cast<std::size_t>(t)] = runThread(t, share, reignDone); });
    }
    for (auto& th : pool) th.join();
    SimResult total;
    for (auto& p : parts) total.merge(p);
    total.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    // Cards of the deck that no reign drew (the threads noted the deck: another World for this
    // would only add its memory to what the finished threads' games leave).
    for (const std::string& card : total.deckCards)
        if (!total.draws.count(card)) total.neverDrawn.push_back(card);
    for (const std::string& card : total.followUps)
        if (!total.draws.count(card)) total.followUpsNeverReached.push_back(card);
    for (const std::string& quest : total.questCatalog)
        if (total.quests[quest].finished == 0) total.questsNeverFinished.push_back(quest);
    for (const std::string& name : total.achievementCatalog)
        if (total.achievements[name].players == 0) total.achievementsNeverReached.push_back(name);
    return total;
}

} // namespace holdout::headless
