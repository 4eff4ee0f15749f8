// A small rule list of the scene: entries of (conditions, result, event list), tested in order
// after every card (the deck's card-destroyed notice), every frame, or when an event list asks.
// An entry fires each time its conditions hold, or only when they turn from false to true; a
// gate of pre-conditions holds the whole list back. Builds on the wrapped conditions and results
// (ConditionsAndEffects) and lists their texts for translation.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/EnumTraits.hpp"
#include "platform/event/EventList.hpp"
#include "platform/task/Task.hpp"
#include "platform/world/Handle.hpp"
#include "records/TranslatableContent.hpp"
#include "rules/ConditionsAndEffects.hpp"

namespace holdout {

class CardStack;

class conditionalActionList final : public TranslatableContent {
public:
    enum class E_InvokeTimingTypes : int { onCardDestroy = 0, cyclic = 1, manual = 2 };
    enum class E_ExectionBehaviorTypes : int { always = 0, onStateChange = 1 };

    struct C_ValueContentToAction {
        ConditionsAndEffects::C_Conditions elementCondition;
        ConditionsAndEffects::C_Changes changes;
        platform::EventList _event;
        bool evaluationResult = false;     // the outcome of the latest test
        bool lastEvaluationResult = false; // the outcome before it, for the rising edge
        static void describe(platform::Fields<C_ValueContentToAction>& f);
    };

    // --- designer fields, in declaration order
    ConditionsAndEffects::C_Conditions preConditions;
    E_InvokeTimingTypes testTiming = E_InvokeTimingTypes::onCardDestroy;
    E_ExectionBehaviorTypes executionBehavior = E_ExectionBehaviorTypes::always;
    std::vector<C_ValueContentToAction> actionList;
    platform::Handle<CardStack> cardStack; // kept for designers; the deck's instance is used

    static void describe(platform::TypeBuilder<conditionalActionList>& t);

    // --- lifecycle
    void start() override;
    void onDestroy() override;

    // --- bindable operations
    // Tests the entries now, whatever testTiming says.
    void ExecuteCheck();

    // --- translation terms: every entry's result texts, in entry order
    std::vector<std::string> getTranslatableTerms() const override;

private:
    platform::Task testLoop();
    void initialiseOutcomes();
    void executionLogic();
    void fire(std::size_t index);

    platform::Handle<CardStack> subscribedStack_;
    int subscription_ = 0;
    bool testing_ = false; // a test pass is running (an entry's lists may ask for another)
};

} // namespace holdout

template <>
struct holdout::platform::EnumTraits<holdout::conditionalActionList::E_InvokeTimingTypes> {
    static std::string_view typeName() { return "conditionalActionList.E_InvokeTimingTypes"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "onCardDestroy"}, {1, "cyclic"}, {2, "manual"}};
        return e;
    }
};

template <>
struct holdout::platform::EnumTraits<holdout::conditionalActionList::E_ExectionBehaviorTypes> {
    static std::string_view typeName() { return "conditionalActionList.E_ExectionBehaviorTypes"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "always"}, {1, "onStateChange"}};
        return e;
    }
};
