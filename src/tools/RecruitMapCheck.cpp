// The leader lists measured against the indices each generator draws, the recruits' value
// changes, and the map goals against the value types and the cards of the scene's decks.
#include "tools/RecruitMapCheck.hpp"

#include <algorithm>
#include <optional>
#include <set>

#include "flow/CardStack.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "progression/CampDisplayImage.hpp"
#include "progression/DovelLevelUp.hpp"
#include "progression/GenRandomPlayer.hpp"
#include "progression/GenRandomPremiumPlayer.hpp"
#include "progression/MapButton.hpp"
#include "progression/PlayerData.hpp"
#include "rules/EventScript.hpp"
#include "rules/valueManager.hpp"
#include "tools/FieldWalk.hpp"
#include "tools/WiringCheck.hpp"

namespace holdout::tools {

namespace {

using platform::Component;
using platform::GameObject;
using platform::LogLevel;

// Checks recruit generators and map goals against the rest of the built scene. For recruits, the
// name, portrait and surname lists are measured against the indices the generators draw, and each
// value change is looked up in the value manager. For the map, a first pass gathers goals, camp
// pictures and what every deck card changes, and a second pass holds each goal against that
// collection. The gathering must be complete first, because a goal may stand before the deck in
// the scene. Findings go out through the report callback, prefixed with the component's location.
bool isValueType(const std::string& name) {
    for (const platform::EnumEntry& e : platform::EnumTraits<valueDefinitions::values>::entries())
        if (e.name == name) return true;
    return false;
}

std::string number(std::size_t n) {
    return std::to_string(n);
}

} // namespace

RecruitMapCheck::RecruitMapCheck(platform::World& world, const WiringCheck& locate, Report report)
    : world_(world), locate_(locate), report_(std::move(report)) {}

void RecruitMapCheck::run() {
    checkRecruits();
    checkMap();
}

// --- recruits ---------------------------------------------------------------------------------

void RecruitMapCheck::checkRecruits() {
    // Both generator kinds get the same two checks and differ only in the numbers passed: the
    // first name index drawn and the highest surname index reached.
    for (Component* c : locate_.sceneComponents()) {
        if (auto* gen = GameObject::as<GenRandomPlayer>(*c)) {
            checkLists(*gen, 0, 35, false);
            checkChanges(*gen, "GenRandomPlayer");
        } else if (auto* premium = GameObject::as<GenRandomPremiumPlayer>(*c)) {
            checkLists(*premium, 50, 66, true);
            checkChanges(*premium, "GenRandomPremiumPlayer");
        }
    }
}

void RecruitMapCheck::checkLists(const RecruitCandidate& gen, int firstName, int surnameTop,
                                 bool premium) {
    const std::string at = locate_.where(gen);
    // Either step can fail, with no object named or an object without PlayerData. Both end in the
    // same error, and nothing more can be measured without the lists.
    const GameObject* holder = gen.playerDataObject.get();
    const PlayerData* data = holder ? holder->getComponent<PlayerData>() : nullptr;
    if (!data) {
        report_(LogLevel::error, at + "the recruit names no object with PlayerData "
                                      "(playerDataObject): its candidates have no name");
        return;
    }
    // Level L draws ordinary names up to L + 19 and premium names from 50 up to L + 49 (50 at
    // level 0 too), so the list must hold `base` + L names.
    const std::size_t base = static_cast<std::size_t>(premium ? 50 : 20);
    // The smallest list that serves the first level. A premium recruit draws index 50 there, which
    // takes 51 names; an ordinary one draws 0 to 19, which takes 20.
    const std::size_t atFirst = premium ? 51 : 20;
    // The size needed to reach level levelCovered. A shorter list that still serves the first
    // level is only a warning, since candidates lack names only later on.
    const std::size_t atCovered = base + levelCovered;
    const std::size_t names = data->playerNames.size();
    const std::string list = "the leader list of '" + holder->path() + "' has " + number(names) +
                             " names; the recruit draws";
    // Testing the smaller bound first also keeps names - base in the second message from wrapping
    // below zero. An ordinary list of 25 names ends at index 24, which level 5 draws, so the
    // message says names run out from level 25 - 20 + 1 = 6.
    if (names < atFirst)
        report_(LogLevel::error, at + list + " names " + number(std::size_t(firstName)) + " to " +
                                     number(atFirst - 1) + " at the first level");
    else if (names < atCovered)
        report_(LogLevel::warning, at + list + " up to name " + number(atCovered - 1) +
                                       " at level " + std::to_string(levelCovered) +
                                       "; from level " + number(names - base + 1) +
                                       " on, candidates have no name");
    // Portraits are matched to names by index, so 40 portraits for 45 names leave the last five
    // without a picture.
    if (data->playerPortraits.size() < names)
        report_(LogLevel::warning, at + "the leader list of '" + holder->path() + "' has " +
                                       number(data->playerPortraits.size()) + " portraits for " +
                                       number(names) + " names: the later names show no portrait");
    // surnameTop is an index, so the list must be longer than it: a top of 35 needs at least 36
    // surnames.
    if (data->playerSurnames.size() <= static_cast<std::size_t>(surnameTop))
        report_(LogLevel::error, at + "the leader list of '" + holder->path() + "' has " +
                                     number(data->playerSurnames.size()) +
                                     " surnames; the recruit's stat surnames reach surname " +
                                     std::to_string(surnameTop));
}

void RecruitMapCheck::checkChanges(const RecruitCandidate& gen, const std::string& kind) {
    const std::string at = locate_.where(gen);
    // A wrong count does not end the check; the entries that are present are still looked up
    // below.
    if (gen.valuesToChange.size() != 9)
        report_(LogLevel::error, at + kind + " has " + number(gen.valuesToChange.size()) +
                                     " entries in valuesToChange; choosing the candidate sets "
                                     "nine (six stats, name, surname, gender)");
    // Without a value manager no entry can be looked up, and warning about each of them would say
    // nothing about the recruit.
    const valueManager* values = valueManager::instance();
    if (!values) return;
    for (const EventScript::resultModifier& change : gen.valuesToChange)
        if (!values->getFirstFittingValue(change.modifier))
            report_(LogLevel::warning,
                    at + kind + " sets '" + std::string(valueDefinitions::nameOf(change.modifier)) +
                        "', which no ValueScript of the scene holds: that part of the choice is "
                        "lost");
}

// --- map --------------------------------------------------------------------------------------

void RecruitMapCheck::checkMap() {
    std::vector<MapButton*> goals;
    std::vector<CampDisplayImage*> camps;
    // The changes of all deck cards merged, to answer quickly whether any card touches a goal at
    // all. The per-card list below is needed for the level test.
    std::set<std::string> changedByCards;
    // Per card of the deck: the values it changes and the level it waits for (the highest lower
    // bound of its standard conditions on the value the level is copied into).
    struct DeckCard {
        std::string name;
        std::set<std::string> changes;
        // Stays 0 when the card has no condition on the level value, which means it can come up
        // from the start.
        float fromLevel = 0;
    };
    std::vector<DeckCard> deckCards;
    // The value that the player's level is saved into; empty when no level component saves it. If
    // several do, the last one in the scene's order counts.
    std::optional<valueDefinitions::values> levelValue;
    // This needs a pass of its own before the cards are read, because their conditions are
    // compared with levelValue and the deck may come before the level component.
    for (Component* c : locate_.sceneComponents())
        if (auto* level = GameObject::as<DovelLevelUp>(*c); level && level->levelSave.saveToValue)
            levelValue = level->levelSave.value;
    for (Component* c : locate_.sceneComponents()) {
        if (auto* goal = GameObject::as<MapButton>(*c)) goals.push_back(goal);
        if (auto* camp = GameObject::as<CampDisplayImage>(*c)) camps.push_back(camp);
        auto* deck = GameObject::as<CardStack>(*c);
        if (!deck) continue;
        for (const CardStack::cardCategory& group : deck->allCards)
            for (const platform::TemplateRef& card : group.groupCards) {
                // Empty references and names without a template file are passed over before the
                // prototype is requested.
                if (card.empty() ||
                    !world_.assets().fileExists("templates/" + card.name() + ".json"))
                    continue; // reported by the deck's own checks
                // The card is read from its template's prototype, so cards count even though they
                // are not placed in the scene.
                GameObject* prototype = world_.prototype(card.name());
                if (!prototype) continue;
                DeckCard entry{card.name(), {}, 0};
                // A card may carry several event scripts; their changes and level bounds are
                // combined into one entry.
                for (const auto& component : prototype->components())
                    if (auto* script = GameObject::as<EventScript>(*component)) {
                        FieldWalk::each<valueDefinitions::values>(
                            *script, [&](valueDefinitions::values& v, const std::string& path) {
                                // The walk meets every value reference in the script, including
                                // those in conditions that are merely read. Only a path ending in
                                // "modifier" marks a value the card changes.
                                if (path.ends_with("modifier"))
                                    entry.changes.insert(std::string(valueDefinitions::nameOf(v)));
                            });
                        // The highest lower bound counts: conditions from level 3 and from level 5
                        // give 5. Conditions of other types or on other values say nothing about
                        // the level.
                        for (const Condition& cond : script->conditions)
                            if (levelValue && cond.type == Condition::E_ConditionType::standard &&
                                cond.value == *levelValue)
                                entry.fromLevel = std::max(entry.fromLevel, cond.valueMin);
                    }
                // Must come before the next line, which moves the entry's contents away.
                changedByCards.insert(entry.changes.begin(), entry.changes.end());
                deckCards.push_back(std::move(entry));
            }
    }
    const valueManager* values = valueManager::instance();
    // Turns a value type's name back into its enum value and asks whether the scene has a script
    // for it. Without a value manager it answers true, so that no warning rests on a lookup that
    // could not be made.
    auto held = [&](const std::string& name) {
        if (!values) return true;
        for (const platform::EnumEntry& e :
             platform::EnumTraits<valueDefinitions::values>::entries())
            if (e.name == name)
                return values->getFirstFittingValue(
                           static_cast<valueDefinitions::values>(e.value)) != nullptr;
        return false;
    };
    // Goals are tied to values and cards by name: statusKey and progressKey build the names from
    // the goal number, and these are matched against the value types and the collected changes.
    for (const MapButton* goal : goals) {
        const std::string at =
            locate_.where(*goal) + "map goal " + std::to_string(goal->goalNumber);
        const std::string status = MapButton::statusKey(goal->goalNumber);
        const std::string progress = MapButton::progressKey(goal->goalNumber);
        // Both names must exist. The message gives the missing one, or the status name when both
        // are missing, and the remaining tests are skipped because they would search for a name
        // that no value has.
        if (!isValueType(status) || !isValueType(progress)) {
            report_(LogLevel::error, at + ": there is no value type '" +
                                         (isValueType(status) ? progress : status) +
                                         "' to hold its state, so it never opens or moves on");
            continue;
        }
        if (!held(status))
            report_(LogLevel::warning, at + ": no ValueScript of the scene holds '" + status +
                                           "', so the goal stays locked (status 0)");
        // A change to either value is enough here, since a card may advance the progress or set
        // the status directly.
        if (!changedByCards.count(progress) && !changedByCards.count(status))
            report_(LogLevel::warning, at + ": no card of the deck changes '" + progress +
                                           "' or '" + status + "', so play never completes it");
        // A card that moves a goal on should wait for the level at which the map shows the goal
        // open; the first level is 1, so a goal open from level 1 needs no condition.
        const int opens = std::max(goal->showOnLevel, goal->levelNeededToUnlock);
        // The later of the two levels counts: shown on level 3 but unlocked on level 5 gives 5, so
        // a card available from level 3 is reported and one from level 5 is not. Without a level
        // value every card's fromLevel stays 0, and each card that moves the goal on would be
        // reported, so the test is left out.
        if (levelValue && opens > 1)
            for (const DeckCard& card : deckCards)
                if (card.changes.count(progress) && card.fromLevel < static_cast<float>(opens))
                    report_(LogLevel::warning,
                            at + ": card '" + card.name + "' moves it on below level " +
                                std::to_string(opens) +
                                ", where the map first shows the goal open; give the card a "
                                "condition on '" +
                                std::string(valueDefinitions::nameOf(*levelValue)) +
                                "' from " + std::to_string(opens));
        // Searches the goals gathered from this scene by goal number. The prerequisite may stand
        // anywhere in the list, which is another reason the goals are collected first.
        if (goal->isTherePreReqToShow &&
            std::none_of(goals.begin(), goals.end(),
                         [&](const MapButton* g) { return g->goalNumber == goal->goalPreReq; }))
            report_(LogLevel::warning, at + ": its prerequisite goal " +
                                           std::to_string(goal->goalPreReq) +
                                           " is not on the map; the goal shows once that goal's "
                                           "status is 2");
    }
    for (const CampDisplayImage* camp : camps) {
        // Kept in stage order, because the index is printed as part of the field name: an empty
        // sprites[2] is reported as Camp2Sprite.
        const platform::Sprite* sprites[4] = {&camp->Camp0Sprite, &camp->Camp1Sprite,
                                              &camp->Camp2Sprite, &camp->Camp3Sprite};
        // Each empty stage gets its own warning, so a camp without any pictures gives four.
        for (int i = 0; i < 4; ++i)
            if (sprites[i]->empty())
                report_(LogLevel::warning, locate_.where(*camp) + "the camp picture has no Camp" +
                                               std::to_string(i) +
                                               "Sprite: that stage of the camp shows nothing");
    }
}

} // namespace holdout::tools
