// The quest book tests' fixture: a small scene with a quest book over the quest fixture
// content (coast, fever (repeatable), radio (finished by cards only), scouts and well
// (drawable at low health only)), with helpers for its events and saved records.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../support/GameWorld.hpp"
#include "platform/data/AssetCatalog.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "records/Inventory.hpp"
#include "records/QuestDefinition.hpp"
#include "records/Quest_UIItem.hpp"
#include "records/Quests.hpp"
#include "rules/ConditionsAndEffects.hpp"
#include "rules/valueManager.hpp"
#include "services/SecurePlayerPrefs.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using holdout::test::Probe;
using Journal = std::vector<std::string>;
using QState = Quests::E_QuestActiveState;

namespace {

const std::string fixtures = HOLDOUT_TEST_FIXTURES "/quests";
const std::vector<std::string> allQuests{"coast", "fever", "radio", "scouts", "well"};

// Every finished and aborted event of every quest recorded as "<key>:<event>".
std::string allEvents() {
    std::string events;
    for (const std::string& key : allQuests)
        for (const char* e : {"finished", "aborted"})
            events += std::string(events.empty() ? "" : ", ") + R"({"eventType": ")" + e +
                      R"(", "quest": ")" + key +
                      R"(", "OnEvent": [{"call": "/Quests#Probe.record", "arg": ")" + key + ":" +
                      e + R"("}]})";
    return R"("QuestEvents": [)" + events + "]";
}

// A saved book: the given states in this order.
std::string savedBook(const std::vector<std::pair<std::string, int>>& states) {
    std::string list;
    for (const auto& [key, state] : states)
        list += std::string(list.empty() ? "" : ",") + R"({"questKey":")" + key +
                R"(","quest":null,"activeState":)" + std::to_string(state) +
                R"(,"loadedFromCatalog":true})";
    return R"({"nrOfQuests":0,"nrOfActiveQuests":0,"nrOfFinishedQuests":0,"quests":[)" + list +
           R"(],"activeQuests":[]})";
}

// Values (name, health 50, resources 50), an inventory, a popup parent and the quest book with
// `fields` (no braces); `saved` is the book stored before the scene is built.
class QuestScene {
public:
    explicit QuestScene(const std::string& fields = allEvents(), const std::string& saved = "",
                        std::unique_ptr<platform::PreferenceStore> store = nullptr)
        : g(fixtures, std::move(store)) {
        if (!saved.empty()) SecurePlayerPrefs::SetString("Quests", saved);
        g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
            {"name": "name", "components": [{"type": "ValueScript", "valueType": "name"}]},
            {"name": "health", "components": [{"type": "ValueScript", "valueType": "health",
              "limits": {"min": 0, "max": 100, "randomMin": 50, "randomMax": 50}}]},
            {"name": "resources", "components": [{"type": "ValueScript", "valueType": "resources",
              "limits": {"min": 0, "max": 100, "randomMin": 50, "randomMax": 50}}]}]})");
        g.build(R"({"name": "Inventory", "components": [{"type": "Inventory"}]})");
        g.build(R"({"name": "Popups", "components": [{"type": "RectTransform"}]})");
        g.build(
            R"({"name": "Quests", "components": [{"type": "Probe", "label": "q"},
            {"type": "Quests", )" +
            fields +
            R"(, "OnQuestbookChange": [{"call": "/Quests#Probe.record", "arg": "changed"}]}]})");
        quests = Quests::instance();
    }

    // Runs the frames of start-up (the refill comes a frame after the first) and forgets what
    // they recorded.
    void started() {
        g.frames(2);
        Probe::journal().clear();
        g.log().clear();
    }
    QuestDefinition* quest(const std::string& key) {
        return platform::AssetCatalog<QuestDefinition>::of(*g.world).find(key);
    }
    QState state(const std::string& key) { return quests->GetQuestStateByKey(key)->activeState; }
    std::vector<std::string> active() {
        std::vector<std::string> keys;
        for (const auto& s : quests->questBook.activeQuests)
            keys.push_back(s->questKey);
        return keys;
    }
    Journal events() {
        Journal out;
        for (const std::string& line : Probe::journal())
            if (line.rfind("q:", 0) == 0) out.push_back(line.substr(2));
        return out;
    }
    void set(valueDefinitions::values v, float value) {
        valueManager::instance()->setValue(v, value);
    }
    float value(valueDefinitions::values v) {
        return valueManager::instance()->getFirstFittingValue(v)->value;
    }
    std::string saved() { return SecurePlayerPrefs::GetString("Quests"); }
    // The saved record read back: key -> state.
    std::map<std::string, int> savedStates() {
        std::map<std::string, int> out;
        auto json = platform::parseJson(saved());
        if (!json) return out;
        for (const auto& s : (*json)["quests"])
            out[s["questKey"].get<std::string>()] = s["activeState"].get<int>();
        return out;
    }

    GameWorld g;
    Quests* quests = nullptr;
};

const std::string noRefill = allEvents() + R"(, "maxNrOfActiveQuests": 3)";
const std::string autoRefill =
    allEvents() + R"(, "maxNrOfActiveQuests": 3, "autoRefillActiveQuests": true)";
const std::string popup =
    R"(, "questFullfillmentPopup": {"popupTemplate": "quest_popup", "popupParent": "/Popups"})";

} // namespace
