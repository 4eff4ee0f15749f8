// Draw explanation: the candidates from the draw's search, and per card its group's conditions,
// counts, limits, weight and conditions with their current values.
#include "flow/DrawExplanation.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "flow/CardStack.hpp"
#include "platform/data/EnumTraits.hpp"
#include "platform/text/NumberFormat.hpp"
#include "rules/valueManager.hpp"

namespace holdout {

using platform::Json;

namespace {

using platform::NumberFormat;

// Turns the state of a deck into a JSON report of what the next draw would take and why each card
// can or cannot be drawn, then renders that report as text. DrawExplanation::of runs the stack's
// candidate search once, which also fills the current values by slot, and then walks the deck
// index group by group. The helpers above it write each condition with its current value and a
// "met" flag; the reasons are built from those same objects. DrawExplanation::text reads only the
// JSON, so keys written here and read there must change together. A NaN value is written as null.
Json number(float v) {
    return std::isnan(v) ? Json(nullptr) : Json(v);
}

// A condition as the explanation shows it, with whether it holds now.
Json conditionJson(const EventScript::condition& c, Condition::Batch* batch) {
    Json out = Json::object();
    out["type"] = platform::enumText(c.type);
    out["value"] = std::string(valueDefinitions::nameOf(c.value));
    // Without a batch, or when the batch finds no value for the name, "current" stays null, which
    // the text later shows as "none".
    const ValueScript* subject = batch ? batch->first(c.value) : nullptr;
    out["current"] = subject ? Json(subject->value) : Json(nullptr);
    switch (c.type) {
    case Condition::E_ConditionType::standard:
        out["valueMin"] = c.valueMin;
        out["valueMax"] = c.valueMax;
        break;
    case Condition::E_ConditionType::compareValues: {
        out["compareType"] = platform::enumText(c.compareType);
        out["rValue"] = std::string(valueDefinitions::nameOf(c.rValue));
        const ValueScript* right = batch ? batch->first(c.rValue) : nullptr;
        out["rCurrent"] = right ? Json(right->value) : Json(nullptr);
        break;
    }
    case Condition::E_ConditionType::items:
        out["item"] = c.item.name();
        out["itemCompareType"] = platform::enumText(c.itemCompareType);
        out["itemCmpValue"] = c.itemCmpValue;
        break;
    case Condition::E_ConditionType::dictionaryEquals:
        out["key"] = c.gamedictionary_key;
        out["comparer"] = c.gamedictionary_comparer;
        break;
    }
    // With no batch the condition counts as not met, so a scene without a valueManager reports it
    // as failed.
    out["met"] = batch && batch->met(c);
    return out;
}

// The slot picks both the value's name in the index and its current number in now, so the two
// arrays must share one order. Both bounds are inclusive: 50 meets [0, 50]. A NaN fails both
// comparisons, so it gives a null "current" and "met" false.
Json rangeJson(const CardDeckIndex& index, const CardDeckIndex::Range& r, const float* now) {
    const float v = now[r.slot];
    return Json{{"type", "standard"},
                {"value", std::string(valueDefinitions::nameOf(index.slots[r.slot]))},
                {"current", number(v)},
                {"valueMin", r.min},
                {"valueMax", r.max},
                {"met", r.min <= v && v <= r.max}};
}

std::string numberText(const Json& v) {
    return v.is_number() ? NumberFormat::generalDouble(v.get<double>()) : std::string("none");
}

// "soldiers 70 not in [0, 50]" and the like, for a condition that does not hold.
std::string failedText(const Json& c) {
    // The type decides which keys may be read: each branch uses just the ones conditionJson or
    // rangeJson wrote for that type. A new condition type needs its own branch, or it falls
    // through to the dictionary wording.
    const std::string type = c.value("type", "");
    const std::string value = c.value("value", "");
    if (type == "standard")
        return value + " " + numberText(c["current"]) + " not in [" + numberText(c["valueMin"]) +
               ", " + numberText(c["valueMax"]) + "]";
    if (type == "compareValues")
        return value + " " + numberText(c["current"]) + " not " + c.value("compareType", "") + " " +
               c.value("rValue", "") + " " + numberText(c["rCurrent"]);
    if (type == "items")
        return "item " + c.value("item", "") + " not " + c.value("itemCompareType", "") + " " +
               numberText(c["itemCmpValue"]);
    return "dictionary '" + c.value("key", "") + "' is not '" + c.value("comparer", "") + "'";
}

} // namespace

Json DrawExplanation::of(const CardStack& stack) {
    const CardDeckIndex& index = stack.deckIndex();
    std::vector<float> now;
    std::vector<const CardDeckIndex::Card*> ordinary, high;
    // The search fills now, ordinary and high together. Entries of ordinary beyond the returned
    // count are cut off, since they would otherwise add to the weight sum, the candidate count and
    // the address lookup below.
    const std::size_t ordinaryCount = stack.gatherCandidates(now, ordinary, high);
    ordinary.resize(ordinaryCount);
    // High-priority cards stay out of this sum, so a chance is a card's share among the ordinary
    // candidates alone.
    float totalWeight = 0;
    for (const CardDeckIndex::Card* c : ordinary)
        totalWeight += c->weight;

    const valueManager* values = valueManager::instance();
    std::optional<Condition::Batch> batch;
    // One batch serves all the conditions evaluated in this call. Without a valueManager the
    // pointer stays null and conditionJson handles that.
    if (values) batch.emplace(*values);
    Condition::Batch* b = batch ? &*batch : nullptr;

    Json cards = Json::array();
    static const std::vector<int> none;
    // Groups are matched by position in the deck and in the index; the double bound stops at the
    // shorter of the two.
    for (std::size_t g = 0; g < stack.allCards.size() && g < index.cards.size(); ++g) {
        const CardStack::cardCategory& group = stack.allCards[g];
        Json groupConditions = Json::array();
        // A group without conditions counts as met.
        bool groupMet = true;
        for (const EventScript::condition& c : group.subStackCondition) {
            groupConditions.push_back(conditionJson(c, b));
            groupMet = groupMet && groupConditions.back()["met"].get<bool>();
        }
        // The draw and block counts may have fewer rows or cells than the deck has cards; a
        // missing one reads as 0. The static empty vector lets the reference bind without copying
        // a row.
        const std::vector<int>& drawnRow =
            g < stack.cardDrawCount.cnt.size() ? stack.cardDrawCount.cnt[g].drawCnt : none;
        const std::vector<int>& blockedRow =
            g < stack.cardBlockCount.cnt.size() ? stack.cardBlockCount.cnt[g].drawCnt : none;
        for (std::size_t s = 0; s < index.cards[g].size(); ++s) {
            const CardDeckIndex::Card& card = index.cards[g][s];
            const int drawn = s < drawnRow.size() ? drawnRow[s] : 0;
            const int blocked = s < blockedRow.size() ? blockedRow[s] : 0;
            Json conditions = Json::array();
            // An inlined card carries its ranges itself. The others own the span from
            // conditionsBegin up to, but not including, conditionsEnd in the shared list, where a
            // negative full marks a plain range and any other number is a position in
            // fullConditions.
            if (card.inlined) {
                for (std::uint32_t r = 0; r < card.ranges; ++r)
                    conditions.push_back(rangeJson(index, card.range[r], now.data()));
            } else {
                for (std::uint32_t c = card.conditionsBegin; c < card.conditionsEnd; ++c) {
                    const CardDeckIndex::Condition& k = index.conditions[c];
                    conditions.push_back(
                        k.full < 0
                            ? rangeJson(index, k.range, now.data())
                            : conditionJson(index.fullConditions[static_cast<std::size_t>(k.full)],
                                            b));
                }
            }
            // Candidates are recognised by address, so card must be a reference into the index,
            // not a copy.
            const bool isHigh = std::find(high.begin(), high.end(), &card) != high.end();
            const bool isOrdinary =
                std::find(ordinary.begin(), ordinary.end(), &card) != ordinary.end();
            // Why not, as far as the reader can see it: every rule the card fails.
            Json reasons = Json::array();
            // A card without a script gets this single reason; for the others the failures are
            // collected side by side, not just the first.
            if (!card.script) {
                reasons.push_back("no EventScript");
            } else {
                if (!groupMet)
                    reasons.push_back("group '" + group.groupName + "' conditions not met");
                // The draw limit is named only for drawable cards. With maxDraws 2, a card drawn
                // twice is already exhausted.
                if (!card.drawable)
                    reasons.push_back("not drawable");
                else if (drawn >= card.maxDraws)
                    reasons.push_back("drawn " + std::to_string(drawn) + " of maxDraws " +
                                      std::to_string(card.maxDraws));
                if (blocked > 0)
                    reasons.push_back("blocked for " + std::to_string(blocked) + " more draw(s)");
                for (const Json& c : conditions)
                    if (!c["met"].get<bool>()) reasons.push_back(failedText(c));
            }
            // groupConditions is copied because the group's next card needs it again, while the
            // card's own conditions and reasons are moved. The reasons must therefore be finished
            // before this point.
            Json entry{{"group", group.groupName},
                       {"groupIndex", g},
                       {"index", s},
                       {"card", card.ref.name()},
                       {"candidate", isHigh || isOrdinary},
                       {"highPriority", card.highPriority},
                       {"weight", card.weight},
                       {"drawn", drawn},
                       {"maxDraws", card.maxDraws},
                       {"drawable", card.drawable},
                       {"blocked", blocked},
                       {"groupConditions", groupConditions},
                       {"conditions", std::move(conditions)},
                       {"reasons", std::move(reasons)}};
            // Weights 1 and 3 give chances 0.25 and 0.75. The test on the sum avoids dividing by
            // zero when the weights are all 0.
            if (isOrdinary && totalWeight > 0) entry["chance"] = card.weight / totalWeight;
            cards.push_back(std::move(entry));
        }
    }
    // The first match wins: a waiting follow-up card is reported even when high-priority
    // candidates exist.
    const char* next = !stack.dealtCard().empty()  ? "dealt"
                       : !stack.followUpCard.empty() ? "followUp"
                       : !high.empty()             ? "highPriority"
                       : !ordinary.empty()         ? "random"
                                                   : "fallback";
    return Json{
        {"type", "explain"},
        {"next", next},
        {"followUp", stack.followUpCard.empty() ? Json(nullptr) : Json(stack.followUpCard.name())},
        {"dealt", stack.dealtCard().empty() ? Json(nullptr) : Json(stack.dealtCard().name())},
        {"fallBack", stack.fallBackCard.empty() ? Json(nullptr) : Json(stack.fallBackCard.name())},
        {"candidates", ordinary.size() + high.size()},
        {"cards", std::move(cards)}};
}

// Expects an object made by of: "dealt", "followUp" and "fallBack" must be present, and null means
// there is none.
std::string DrawExplanation::text(const Json& e) {
    std::string out = "explain: next draw " + e.value("next", "");
    if (e["dealt"].is_string()) out += " (dealt " + e["dealt"].get<std::string>() + ")";
    if (e["followUp"].is_string()) out += " (follow-up " + e["followUp"].get<std::string>() + ")";
    out += ", " + std::to_string(e.value("candidates", 0)) + " candidate(s)";
    if (e["fallBack"].is_string()) out += ", fallback " + e["fallBack"].get<std::string>();
    out += "\n";
    for (const Json& c : e["cards"]) {
        out += "  " + c.value("group", "") + "/" + c.value("card", "") + ": ";
        if (c.value("candidate", false)) {
            out += c.value("highPriority", false) ? "candidate, high priority"
                                                  : "candidate, weight " + numberText(c["weight"]);
            // Rounds to a tenth of a percent: 0.12345 becomes 123.45, then 123, then 12.3%.
            if (c.contains("chance"))
                out +=
                    " (" +
                    NumberFormat::generalDouble(std::round(c["chance"].get<double>() * 1000) / 10) +
                    "%)";
        } else {
            out += "not a candidate";
            // The first reason follows a colon and later ones a semicolon; with no reasons the
            // line ends at "not a candidate".
            std::string sep = ": ";
            for (const Json& r : c["reasons"]) {
                out += sep + r.get<std::string>();
                sep = "; ";
            }
        }
        // Lists the ranges that hold, for candidates and other cards alike.
        for (const Json& k : c["conditions"])
            if (k.value("met", false) && k.value("type", "") == "standard")
                out += ", " + k.value("value", "") + " " + numberText(k["current"]) + " ok";
        out += "\n";
    }
    return out;
}

} // namespace holdout
