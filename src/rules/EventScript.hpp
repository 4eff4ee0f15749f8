// The event card component: a card's texts, its draw rules, the result of each choice (value
// changes, extra changes on inventory, dictionary, quests, timeline and game log, the follow-up
// card), its event lists, the previews of its answers and its six main texts as table columns.
// Values change through valueManager, conditions are rules/Condition, the deck is CardStack.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/Fields.hpp"
#include "platform/data/TemplateRef.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "records/GameDictionary.hpp"
#include "records/GameLogger.hpp"
#include "records/Inventory_ChangeItem.hpp"
#include "records/Quests.hpp"
#include "records/Timeline.hpp"
#include "rules/C_Texts.hpp"
#include "rules/Condition.hpp"
#include "rules/valueDefinitions.hpp"

namespace holdout {

namespace platform {
class Text;
}

class EventScript final : public platform::Component {
public:
    // --- conditions (the designer names of the records in rules/Condition)
    using condition = Condition;
    using E_ConditionType = Condition::E_ConditionType;
    using E_ConditionCompareType = Condition::E_ConditionCompareType;
    using E_ItemCompareType = Condition::E_ItemCompareType;

    // --- result enumerations
    enum class resultTypes : int { simple = 0, conditional = 1, randomConditions = 2, random = 3 };
    enum class E_SwipeType : int { LeftRight = 0, FourDirection = 1 };
    enum class E_ModificationType : int { add = 0, set = 1, setRandom = 2, addRandom = 3 };
    enum class E_ModifierTargetType : int {
        item = 0,
        dictionary = 1,
        quest = 2,
        timeline = 3,
        gamelog = 4
    };

    // --- texts
    // A designer text (a translation term or a text with placeholders) and its widget.
    struct eventText {
        std::string textContent;
        platform::Handle<platform::Text> textField;
        static void describe(platform::Fields<eventText>& f);
    };
    // The question's text: the same two fields as eventText.
    struct eventTextArea {
        std::string textContent;
        platform::Handle<platform::Text> textField;
        static void describe(platform::Fields<eventTextArea>& f);
    };
    struct eventTexts {
        eventText titleText;
        eventTextArea questionText;
        eventText answerLeft;
        eventText answerRight;
        eventText answerUp;
        eventText answerDown;
        std::vector<eventText> additionalTexts;
        static void describe(platform::Fields<eventTexts>& f);

        // --- text columns of the designers' tooling (the extra texts are not columns)
        // "EventScript.titleText" ... "EventScript.answerDown", in column order.
        static std::array<std::string, 6> getCsvHeader();
        // The textContent of title, question, left, right, up and down answer.
        std::array<std::string, 6> getCsvData() const;
        // `variable` is an import key ("titleText" ... "answerDown", without the header's
        // prefix); an unknown one is refused with a warning and false.
        bool setData(const std::string& variable, const std::string& data);
    };
    // The optional text target of other components (its own header, rules/C_Texts).
    using C_Texts = holdout::C_Texts;

    // --- changes
    struct C_RndRange {
        float min = 0;
        float max = 100;
        static void describe(platform::Fields<C_RndRange>& f);
    };
    // One value change.
    struct resultModifier {
        E_ModificationType modificationType = E_ModificationType::add;
        valueDefinitions::values modifier = valueDefinitions::values::name;
        float valueAdd = 0;
        float valueSet = 0;
        C_RndRange rndRangeAdd;
        C_RndRange rndRangeSet;
        static void describe(platform::Fields<resultModifier>& f);
    };
    // The older two-field value change, still read by the obsolete set component.
    struct C_ReducedResultModifier {
        valueDefinitions::values modifier = valueDefinitions::values::name;
        float valueAdd = 0;
        static void describe(platform::Fields<C_ReducedResultModifier>& f);
    };
    // A value change as the dragged card's preview shows it.
    struct resultModifierPreview {
        resultModifier resultModification;
        bool modificationIsRandomIndependant = true;
        static void describe(platform::Fields<resultModifierPreview>& f);
    };
    // One change outside the values; only the record named by targetType is applied.
    struct C_AdditionalModifiers {
        E_ModifierTargetType targetType = E_ModifierTargetType::item;
        Inventory_ChangeItem::itemModifier itemChange;
        GameDictionary::C_DictionaryChange dictionaryChange;
        Quests::C_QuestChange questChange;
        Timeline::C_TimelLineEventChange historyEvent;
        GameLogger::C_InspectorGameLogEntry newGameLog;

        // Both texts, whatever targetType says, so a designer's switch of type loses no term.
        std::vector<std::string> GetTranslatableContent() const;
        static void describe(platform::Fields<C_AdditionalModifiers>& f);
    };
    // One applicable set of changes.
    struct modifierGroup {
        std::vector<resultModifier> valueChanges;
        std::vector<C_AdditionalModifiers> extras;
        platform::TemplateRef followUpCard; // empty: no card must come next
        std::vector<std::string> GetTranslatableContent() const;
        static void describe(platform::Fields<modifierGroup>& f);
    };
    // The result of one choice: which group applies depends on resultType.
    struct result {
        resultTypes resultType = resultTypes::simple;
        modifierGroup modifiers;
        std::vector<condition> conditions;
        modifierGroup modifiersTrue;
        modifierGroup modifiersFalse;
        std::vector<modifierGroup> randomModifiers;
        std::vector<std::string> GetTranslatableContent() const;
        static void describe(platform::Fields<result>& f);
    };
    // The groups a result may apply and how sure each one is: the one decision on a result's
    // groups that applying it, its preview and its text preview share (EventScript::outcomesOf).
    class GroupOutcomes {
    public:
        // How chance picks the applied group among the listed ones: not at all (the one group
        // applies), by the drawn bounds of the conditions (the true group is listed first), or
        // uniformly.
        enum class Chance { none, drawnBounds, uniform };
        struct Outcome {
            const modifierGroup* group;
            // Its changes are known when it applies: not for the branches of drawn bounds, whose
            // values the preview marks unclear.
            bool certain;
        };

        static GroupOutcomes none() { return GroupOutcomes(Chance::none, {}, 0, {}); }
        static GroupOutcomes only(const modifierGroup& group) {
            return GroupOutcomes(Chance::none, {{{&group, true}}}, 1, {});
        }
        static GroupOutcomes branches(const modifierGroup& ifMet, const modifierGroup& ifNotMet) {
            return GroupOutcomes(Chance::drawnBounds, {{{&ifMet, false}, {&ifNotMet, false}}}, 2,
                                 {});
        }
        static GroupOutcomes anyOf(std::span<const modifierGroup> groups) {
            return GroupOutcomes(Chance::uniform, {}, 0, groups);
        }

        Chance chance() const { return chance_; }
        std::size_t size() const { return chance_ == Chance::uniform ? anyOf_.size() : count_; }
        Outcome operator[](std::size_t i) const {
            return chance_ == Chance::uniform ? Outcome{&anyOf_[i], true} : listed_[i];
        }

    private:
        GroupOutcomes(Chance chance, std::array<Outcome, 2> listed, std::size_t count,
                      std::span<const modifierGroup> anyOf)
            : chance_(chance), listed_(listed), count_(count), anyOf_(anyOf) {}
        Chance chance_;
        std::array<Outcome, 2> listed_;
        std::size_t count_;
        std::span<const modifierGroup> anyOf_;
    };
    struct resultGroup {
        result resultLeft;
        result resultRight;
        result resultUp;
        result resultDown;
        result additional_choice_0;
        result additional_choice_1;
        std::vector<std::string> GetTranslatableContent() const;
        static void describe(platform::Fields<resultGroup>& f);
    };

    // --- designer fields, in declaration order
    eventTexts textFields;
    bool isHighPriorityCard = false;
    bool isDrawable = true;
    float cardPropability = 1;
    int maxDraws = 100;
    int redrawBlockCnt = 0;
    std::vector<condition> conditions;
    resultGroup Results;
    E_SwipeType swipeType = E_SwipeType::LeftRight;
    bool additionalChoices = false; // designer flag of multi-choice cards; no rule reads it
    std::vector<resultModifierPreview> previewModifiers; // working list of the previews
    std::vector<C_AdditionalModifiers> changeExtrasOnCardDespawn;
    std::vector<resultModifier> changeValueOnCardDespawn;
    platform::EventList OnCardSpawn;
    platform::EventList OnCardDespawn;
    platform::EventList OnSwipeLeft;
    platform::EventList OnSwipeRight;
    platform::EventList OnSwipeUp;
    platform::EventList OnSwipeDown;
    platform::EventList OnAdditionalChoice_0;
    platform::EventList OnAdditionalChoice_1;

    static void describe(platform::TypeBuilder<EventScript>& t);

    // --- lifecycle
    // OnCardSpawn, then the card's texts are written once.
    void start() override;

    // --- choice operations (card motion calls them on the shown card; buttons may too)
    void onLeftSwipe();
    void onRightSwipe();
    // Only on FourDirection cards; on others nothing at all happens.
    void onUpSwipe();
    void onDownSwipe();
    // 0 and 1 apply the extra choice; any other number is refused with an error and false.
    bool ExecuteAddtionalChoices(int choiceNr);
    void AdditionalChoice_0_Selection();
    void AdditionalChoice_1_Selection();

    // The result's group with the follow-up card, then the card's despawn changes and
    // OnCardDespawn; the direction's own list is the caller's.
    void computeResult(result& res);

    // --- previews (card motion calls them on the shown card while it can move; they write only
    //     the values' pending previews and previewModifiers, never a value or a record)
    // Every value's preview cleared, then the direction's result, its list and OnCardDespawn.
    // Card motion asks for up and down only on FourDirection cards; the card does not check.
    void onLeftSpwipePreview();
    void onRightSpwipePreview();
    void onUpSpwipePreview();
    void onDownSpwipePreview();
    // 0 and 1 preview the extra choice; any other number is refused with an error.
    void PreviewAddtionalChoices(int choiceNr);
    // The extra choice's result only: its event list is not previewed.
    void AdditionalChoice_0_Preview();
    void AdditionalChoice_1_Preview();
    void onSwipePreviewReset();
    // previewModifiers := the entries of the group `res` would apply (none drawn, nothing
    // applied), handed to the values.
    void computeResultPreview(const result& res);
    // One preview per binding to an addValueToValue component; other bindings add nothing.
    void computeEventResultsPreview(const platform::EventList& list);
    // Appends one entry per value change of the group; a null group is reported.
    void addPreviewValueChanges(const modifierGroup* group, bool certain);

    // --- text previews (placeholders that print the coming change of a value)
    // "left", "right", "up", "down", "add0", "add1" (exactly); otherwise a warning and nullptr.
    const result* GetResultByDirectionString(const std::string& direction) const;
    // Accumulates the change of `v` by that answer into newValue and clears randomIndependent
    // when it is not certain; the caller starts with 0 and true.
    void computeTextPreview(const std::string& direction, valueDefinitions::values v,
                            float& newValue, bool& randomIndependent) const;

    // --- text import (the designers' tooling; no rule calls it)
    void SetImportData(const std::string& key, const std::string& data);

    // --- applying results (shared with change components, recruits and rewards)
    static void executeValueChange(const resultModifier& rm);
    static void executeValueChanges(const modifierGroup& modsGroup, bool actualizeFollowUpCard);
    static void executeExtraChanges(const std::vector<C_AdditionalModifiers>& extras);
    // Chooses the group of `res` and applies it. Not const: randomConditions rewrites the
    // bounds of the result's own conditions.
    static void ComputeResultTypeDependant(result& res, bool actualizeFollowUpCard = true);
    // The groups `res` may apply, decided now with nothing drawn: simple, its `modifiers`;
    // conditional, the group its conditions choose at this moment; randomConditions, the true
    // and the false group, left to drawn bounds; random, every group of `randomModifiers`, one of
    // which chance picks (none listed: the caller reports the missing list). An undefined type
    // is reported and lists none.
    static GroupOutcomes outcomesOf(const result& res);

    // --- condition lists, on the scene's value registry (Condition::allMet); an absent list is met
    static bool AreConditinsForResultMet(const std::vector<condition>* cond);
    static bool AreConditinsForResultMet(const std::vector<condition>& cond);

private:
    void applyChoice(const char* direction, result& res, const platform::EventList& directionList);
    void previewDirection(const result& res, const platform::EventList& directionList);
    void previewExtraChoice(const result& res);
    void handPreviewsToValues();
    void writeTexts();
};

} // namespace holdout

template <> struct holdout::platform::EnumTraits<holdout::EventScript::resultTypes> {
    static std::string_view typeName() { return "EventScript.resultTypes"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {
            {0, "simple"}, {1, "conditional"}, {2, "randomConditions"}, {3, "random"}};
        return e;
    }
};

template <> struct holdout::platform::EnumTraits<holdout::EventScript::E_SwipeType> {
    static std::string_view typeName() { return "EventScript.E_SwipeType"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "LeftRight"}, {1, "FourDirection"}};
        return e;
    }
};

template <> struct holdout::platform::EnumTraits<holdout::EventScript::E_ModificationType> {
    static std::string_view typeName() { return "EventScript.E_ModificationType"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {
            {0, "add"}, {1, "set"}, {2, "setRandom"}, {3, "addRandom"}};
        return e;
    }
};

template <> struct holdout::platform::EnumTraits<holdout::EventScript::E_ModifierTargetType> {
    static std::string_view typeName() { return "EventScript.E_ModifierTargetType"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {
            {0, "item"}, {1, "dictionary"}, {2, "quest"}, {3, "timeline"}, {4, "gamelog"}};
        return e;
    }
};
