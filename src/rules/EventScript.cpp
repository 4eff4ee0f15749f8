// The event card: field declarations, the choice operations with their order (group, despawn
// changes, despawn list, direction list), the choice of a result's group, value and extra
// changes, the follow-up card written into the deck, the card's texts before its first frame,
// the previews of its answers (values and text placeholders), its text columns, and the static
// condition list test.
#include "rules/EventScript.hpp"

#include "flow/CardStack.hpp"
#include "platform/data/ComponentType.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "records/GameDictionary.hpp"
#include "records/GameLogger.hpp"
#include "records/TextReplacement.hpp"
#include "rules/addValueToValue.hpp"
#include "rules/valueManager.hpp"

namespace holdout {

using platform::Fields;

namespace {
std::string nameOf(valueDefinitions::values v) {
    return std::string(valueDefinitions::nameOf(v));
}

// Needs a current World. Drawn bounds, random groups and random amounts all take their numbers
// from this one generator, so adding or reordering a draw shifts the ones that follow.
platform::Random& rng() {
    return platform::World::current()->random();
}

// The two lists must be different objects: inserting a vector's own range into itself is
// undefined.
void append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

void writeText(const std::string& content, const platform::Handle<platform::Text>& field) {
    // Without a bound widget the text is not translated or replaced at all.
    if (platform::Text* widget = field.get())
        widget->text = TextReplacement::TranslateAndReplace(content);
}

// The true branch of a randomConditions result becomes a chance that grows with the value: the
// lower bound is drawn between the value's limits, the upper bound is its maximum.
void drawRandomBounds(std::vector<EventScript::condition>& conditions) {
    const valueManager* registry = valueManager::instance();
    for (auto& cond : conditions) {
        // Drawn before the script is looked up, so a condition whose value is missing uses up one
        // random number as well.
        float r = rng().range(0.0f, 1.0f);
        const ValueScript* vs = registry ? registry->getFirstFittingValue(cond.value) : nullptr;
        if (!vs) {
            log::warning("Missing value type: " + nameOf(cond.value));
            // The condition keeps its old bounds. The list test that follows finds no script for
            // it either, so the list fails and the false branch applies.
            continue;
        }
        // With limits 0 to 100 and r = 0.25 the range becomes 25 to 100: a value of 80 is met, a
        // value of 10 is not. Over many draws a value of 80 is met about 80 times in 100. Each
        // condition has its own draw, so a list of several is met less often. The new bounds stay
        // in the result until the next draw overwrites them.
        cond.valueMin = vs->limits.min + r * (vs->limits.max - vs->limits.min);
        cond.valueMax = vs->limits.max;
    }
}

// A random result without groups applies and previews nothing; applying and previewing it say so.
void reportMissingRandomList(const EventScript::GroupOutcomes& outcomes) {
    if (outcomes.chance() == EventScript::GroupOutcomes::Chance::uniform && outcomes.size() == 0)
        log::warning("Missing random results-list");
}

// The group a result applies, its chance settled now, or nullptr when it applies none.
const EventScript::modifierGroup* chooseGroup(EventScript::result& res) {
    using Chance = EventScript::GroupOutcomes::Chance;
    // For a conditional result this call already tests the conditions, so the choice between its
    // branches is made here. The group is used after `outcomes` is gone, so it has to belong to
    // the result and not to `outcomes`.
    const EventScript::GroupOutcomes outcomes = EventScript::outcomesOf(res);
    // Must come before the switch: the random index and outcomes[0] below both need at least one
    // group.
    if (outcomes.size() == 0) {
        reportMissingRandomList(outcomes);
        return nullptr;
    }
    switch (outcomes.chance()) {
    case Chance::drawnBounds:
        // The bounds are drawn first because the test on the next line reads them. Indexes 0 and 1
        // stand for true and false, in the order in which outcomesOf passes the two branches.
        drawRandomBounds(res.conditions);
        return outcomes[EventScript::AreConditinsForResultMet(res.conditions) ? 0 : 1].group;
    case Chance::uniform:
        // Relies on the integer range leaving out its upper end: with 3 groups the index is 0, 1
        // or 2.
        return outcomes[static_cast<std::size_t>(rng().range(0, static_cast<int>(outcomes.size())))]
            .group;
    case Chance::none:
        break;
    }
    // Simple and conditional results arrive here with their one group.
    return outcomes[0].group;
}

// The current value of the first registered script of `v`; 0 without one, in which case the
// value's preview reports the missing script.
float currentValue(valueDefinitions::values v) {
    const valueManager* registry = valueManager::instance();
    const ValueScript* vs = registry ? registry->getFirstFittingValue(v) : nullptr;
    // With 0 as the fallback, a "set to 30" on a missing value is previewed as a change of 30.
    return vs ? vs->value : 0.0f;
}

// An entry carries a change and not the resulting value; callers turn a "set" into a difference
// first.
EventScript::resultModifierPreview previewEntry(valueDefinitions::values v, float change,
                                                bool certain) {
    EventScript::resultModifierPreview entry;
    entry.resultModification.modifier = v;
    entry.resultModification.valueAdd = change;
    entry.modificationIsRandomIndependant = certain;
    return entry;
}

// The textContent behind an import key, or nullptr for any other key.
template <class Texts> auto* textContentOf(Texts& texts, std::string_view key) {
    // The keys are the bare field names, without the "EventScript." prefix that getCsvHeader puts
    // in front of them. As a template this serves const and non-const texts and returns a pointer
    // of matching constness.
    if (key == "titleText") return &texts.titleText.textContent;
    if (key == "questionText") return &texts.questionText.textContent;
    if (key == "answerLeft") return &texts.answerLeft.textContent;
    if (key == "answerRight") return &texts.answerRight.textContent;
    if (key == "answerUp") return &texts.answerUp.textContent;
    if (key == "answerDown") return &texts.answerDown.textContent;
    // The cast is needed because an auto return type must be deduced alike from every return, and
    // a bare nullptr has a type of its own.
    return static_cast<decltype(&texts.titleText.textContent)>(nullptr);
}

void writeFollowUpCard(const platform::TemplateRef& card) {
    CardStack* stack = CardStack::instance();
    if (!stack) {
        // Only a card's choice writes the follow-up, and a card lives in a scene with a deck.
        log::error("EventScript: the scene has no CardStack; the follow-up card was not written.");
        return;
    }
    // Replaces whatever follow-up was pending; there is one slot and no queue.
    stack->followUpCard = card;
    auto* world = platform::World::current();
    // An empty card is traced as null, so clearing a pending follow-up shows in the trace too.
    if (world->tracing())
        world->trace("followUp", platform::Json{{"card", card ? platform::Json(card.name())
                                                              : platform::Json(nullptr)}});
}
} // namespace

// --- field declarations ---------------------------------------------------------------------

void EventScript::eventText::describe(Fields<eventText>& f) {
    f.field("textContent", &eventText::textContent).field("textField", &eventText::textField);
}

void EventScript::eventTextArea::describe(Fields<eventTextArea>& f) {
    f.field("textContent", &eventTextArea::textContent)
        .field("textField", &eventTextArea::textField);
}

void EventScript::eventTexts::describe(Fields<eventTexts>& f) {
    f.field("titleText", &eventTexts::titleText)
        .field("questionText", &eventTexts::questionText)
        .field("answerLeft", &eventTexts::answerLeft)
        .field("answerRight", &eventTexts::answerRight)
        .field("answerUp", &eventTexts::answerUp)
        .field("answerDown", &eventTexts::answerDown)
        .field("additionalTexts", &eventTexts::additionalTexts);
}

void EventScript::C_RndRange::describe(Fields<C_RndRange>& f) {
    f.field("min", &C_RndRange::min).field("max", &C_RndRange::max);
}

void EventScript::resultModifier::describe(Fields<resultModifier>& f) {
    f.field("modificationType", &resultModifier::modificationType)
        .field("modifier", &resultModifier::modifier)
        .field("valueAdd", &resultModifier::valueAdd)
        .field("valueSet", &resultModifier::valueSet)
        .field("rndRangeAdd", &resultModifier::rndRangeAdd)
        .field("rndRangeSet", &resultModifier::rndRangeSet);
}

void EventScript::C_ReducedResultModifier::describe(Fields<C_ReducedResultModifier>& f) {
    f.field("modifier", &C_ReducedResultModifier::modifier)
        .field("valueAdd", &C_ReducedResultModifier::valueAdd);
}

void EventScript::resultModifierPreview::describe(Fields<resultModifierPreview>& f) {
    f.field("resultModification", &resultModifierPreview::resultModification)
        .field("modificationIsRandomIndependant",
               &resultModifierPreview::modificationIsRandomIndependant);
}

void EventScript::C_AdditionalModifiers::describe(Fields<C_AdditionalModifiers>& f) {
    f.field("targetType", &C_AdditionalModifiers::targetType)
        .field("itemChange", &C_AdditionalModifiers::itemChange)
        .field("dictionaryChange", &C_AdditionalModifiers::dictionaryChange)
        .field("questChange", &C_AdditionalModifiers::questChange)
        .field("historyEvent", &C_AdditionalModifiers::historyEvent)
        .field("newGameLog", &C_AdditionalModifiers::newGameLog);
}

void EventScript::modifierGroup::describe(Fields<modifierGroup>& f) {
    f.field("valueChanges", &modifierGroup::valueChanges)
        .field("extras", &modifierGroup::extras)
        .field("followUpCard", &modifierGroup::followUpCard);
}

void EventScript::result::describe(Fields<result>& f) {
    f.field("resultType", &result::resultType)
        .field("modifiers", &result::modifiers)
        .field("conditions", &result::conditions)
        .field("modifiersTrue", &result::modifiersTrue)
        .field("modifiersFalse", &result::modifiersFalse)
        .field("randomModifiers", &result::randomModifiers);
}

void EventScript::resultGroup::describe(Fields<resultGroup>& f) {
    f.field("resultLeft", &resultGroup::resultLeft)
        .field("resultRight", &resultGroup::resultRight)
        .field("resultUp", &resultGroup::resultUp)
        .field("resultDown", &resultGroup::resultDown)
        .field("additional_choice_0", &resultGroup::additional_choice_0)
        .field("additional_choice_1", &resultGroup::additional_choice_1);
}

void EventScript::describe(platform::TypeBuilder<EventScript>& t) {
    // The quoted names are what the fields are registered under, odd spellings included, and
    // changing one changes the registered name. previewModifiers is among them although the
    // previews overwrite it while the game runs.
    t.field("textFields", &EventScript::textFields)
        .field("isHighPriorityCard", &EventScript::isHighPriorityCard)
        .field("isDrawable", &EventScript::isDrawable)
        .field("cardPropability", &EventScript::cardPropability)
        .field("maxDraws", &EventScript::maxDraws)
        .field("redrawBlockCnt", &EventScript::redrawBlockCnt)
        .field("conditions", &EventScript::conditions)
        .field("Results", &EventScript::Results)
        .field("swipeType", &EventScript::swipeType)
        .field("additionalChoices", &EventScript::additionalChoices)
        .field("previewModifiers", &EventScript::previewModifiers)
        .field("changeExtrasOnCardDespawn", &EventScript::changeExtrasOnCardDespawn)
        .field("changeValueOnCardDespawn", &EventScript::changeValueOnCardDespawn)
        .field("OnCardSpawn", &EventScript::OnCardSpawn)
        .field("OnCardDespawn", &EventScript::OnCardDespawn)
        .field("OnSwipeLeft", &EventScript::OnSwipeLeft)
        .field("OnSwipeRight", &EventScript::OnSwipeRight)
        .field("OnSwipeUp", &EventScript::OnSwipeUp)
        .field("OnSwipeDown", &EventScript::OnSwipeDown)
        .field("OnAdditionalChoice_0", &EventScript::OnAdditionalChoice_0)
        .field("OnAdditionalChoice_1", &EventScript::OnAdditionalChoice_1);
    // Makes these methods reachable by name. The two that take a choice number are registered next
    // to the ones without arguments, to which they forward.
    t.op("onLeftSwipe", &EventScript::onLeftSwipe)
        .op("onRightSwipe", &EventScript::onRightSwipe)
        .op("onUpSwipe", &EventScript::onUpSwipe)
        .op("onDownSwipe", &EventScript::onDownSwipe)
        .op("AdditionalChoice_0_Selection", &EventScript::AdditionalChoice_0_Selection)
        .op("AdditionalChoice_1_Selection", &EventScript::AdditionalChoice_1_Selection)
        .op("ExecuteAddtionalChoices", &EventScript::ExecuteAddtionalChoices)
        .op("onLeftSpwipePreview", &EventScript::onLeftSpwipePreview)
        .op("onRightSpwipePreview", &EventScript::onRightSpwipePreview)
        .op("onUpSpwipePreview", &EventScript::onUpSpwipePreview)
        .op("onDownSpwipePreview", &EventScript::onDownSpwipePreview)
        .op("PreviewAddtionalChoices", &EventScript::PreviewAddtionalChoices)
        .op("AdditionalChoice_0_Preview", &EventScript::AdditionalChoice_0_Preview)
        .op("AdditionalChoice_1_Preview", &EventScript::AdditionalChoice_1_Preview)
        .op("onSwipePreviewReset", &EventScript::onSwipePreviewReset);
}

// --- translatable content -------------------------------------------------------------------

std::vector<std::string> EventScript::C_AdditionalModifiers::GetTranslatableContent() const {
    // The history event's texts and the log line are collected whatever targetType says, so an
    // entry that changes an item still contributes its log text, even an empty one.
    std::vector<std::string> out = historyEvent.GetTranslatableContent();
    out.push_back(newGameLog.text);
    return out;
}

std::vector<std::string> EventScript::modifierGroup::GetTranslatableContent() const {
    std::vector<std::string> out;
    for (const auto& extra : extras)
        append(out, extra.GetTranslatableContent());
    return out;
}

std::vector<std::string> EventScript::result::GetTranslatableContent() const {
    // All groups are collected, not just those resultType uses: a simple result also contributes
    // the texts of its true, false and random groups.
    std::vector<std::string> out = modifiers.GetTranslatableContent();
    append(out, modifiersTrue.GetTranslatableContent());
    append(out, modifiersFalse.GetTranslatableContent());
    for (const auto& group : randomModifiers)
        append(out, group.GetTranslatableContent());
    return out;
}

std::vector<std::string> EventScript::resultGroup::GetTranslatableContent() const {
    std::vector<std::string> out;
    // The order is fixed, and the up and down results are included even on a card that does not
    // accept those swipes.
    for (const result* r : {&resultLeft, &resultRight, &resultUp, &resultDown, &additional_choice_0,
                            &additional_choice_1})
        append(out, r->GetTranslatableContent());
    return out;
}

// --- texts ----------------------------------------------------------------------------------

void EventScript::start() {
    // The bound actions are invoked before the texts are written, so the text replacement runs
    // after them.
    OnCardSpawn.invoke();
    writeTexts();
}

void EventScript::writeTexts() {
    writeText(textFields.titleText.textContent, textFields.titleText.textField);
    writeText(textFields.questionText.textContent, textFields.questionText.textField);
    for (const eventText* e : {&textFields.answerLeft, &textFields.answerRight,
                               &textFields.answerUp, &textFields.answerDown})
        writeText(e->textContent, e->textField);
    // An empty extra text leaves its widget as it was, unlike the six fixed texts, which are
    // written whatever they hold.
    for (const auto& extra : textFields.additionalTexts)
        if (!extra.textContent.empty()) writeText(extra.textContent, extra.textField);
}

// --- text columns ---------------------------------------------------------------------------

std::array<std::string, 6> EventScript::eventTexts::getCsvHeader() {
    // Column order must match getCsvData entry by entry, as nothing but the position ties a header
    // to its text. additionalTexts has no column.
    return {"EventScript.titleText",   "EventScript.questionText", "EventScript.answerLeft",
            "EventScript.answerRight", "EventScript.answerUp",     "EventScript.answerDown"};
}

std::array<std::string, 6> EventScript::eventTexts::getCsvData() const {
    return {titleText.textContent,   questionText.textContent, answerLeft.textContent,
            answerRight.textContent, answerUp.textContent,     answerDown.textContent};
}

bool EventScript::eventTexts::setData(const std::string& variable, const std::string& data) {
    // An unknown name changes nothing and returns false. Empty data is accepted and overwrites the
    // old text.
    std::string* content = textContentOf(*this, variable);
    if (!content) {
        log::warning("The variable '" + variable + "' is unknown and could not be written.");
        return false;
    }
    *content = data;
    return true;
}

void EventScript::SetImportData(const std::string& key, const std::string& data) {
    // Checked here first so that an unknown key logs this one warning and not setData's as well. A
    // known key changes the stored text only; the widget gets it when writeTexts runs.
    if (textContentOf(textFields, key))
        textFields.setData(key, data);
    else
        log::warning("The variable '" + key + "' is unknown..");
}

// --- choice operations ----------------------------------------------------------------------

void EventScript::onLeftSwipe() {
    // The string is used for the trace alone; the result and the list to invoke are passed
    // directly.
    applyChoice("left", Results.resultLeft, OnSwipeLeft);
}

void EventScript::onRightSwipe() {
    applyChoice("right", Results.resultRight, OnSwipeRight);
}

void EventScript::onUpSwipe() {
    // On a card with another swipeType the call does nothing at all: no trace, no result and no
    // despawn changes.
    if (swipeType == E_SwipeType::FourDirection) applyChoice("up", Results.resultUp, OnSwipeUp);
}

void EventScript::onDownSwipe() {
    if (swipeType == E_SwipeType::FourDirection)
        applyChoice("down", Results.resultDown, OnSwipeDown);
}

bool EventScript::ExecuteAddtionalChoices(int choiceNr) {
    // True means that the number names a choice, not that its result applied a group.
    // PreviewAddtionalChoices uses the same numbers.
    switch (choiceNr) {
    case 0:
        AdditionalChoice_0_Selection();
        return true;
    case 1:
        AdditionalChoice_1_Selection();
        return true;
    default:
        log::error("ADDITIONAL_CHOICE_" + std::to_string(choiceNr) +
                   " is not configured in 'EventScript'.");
        return false;
    }
}

void EventScript::AdditionalChoice_0_Selection() {
    // The trace calls this choice "extra0", while GetResultByDirectionString knows it as "add0";
    // the two names are not interchangeable.
    applyChoice("extra0", Results.additional_choice_0, OnAdditionalChoice_0);
}

void EventScript::AdditionalChoice_1_Selection() {
    applyChoice("extra1", Results.additional_choice_1, OnAdditionalChoice_1);
}

void EventScript::applyChoice(const char* direction, result& res,
                              const platform::EventList& directionList) {
    // Traced before anything is applied, so a "followUp" entry written by the result comes after
    // the choice that caused it.
    if (world()->tracing())
        world()->trace("choice",
                       platform::Json{{"direction", direction}, {"card", gameObject()->name}});
    // Everything the choice itself changes is applied before the direction's list is invoked, so
    // actions bound there start from the changed values.
    computeResult(res);
    directionList.invoke();
}

void EventScript::computeResult(result& res) {
    // Runs first so that the result's conditions are tested on the values as the player saw them;
    // the despawn changes below cannot alter which group is chosen. `true` lets the group write
    // its follow-up card.
    ComputeResultTypeDependant(res, true);
    // The despawn steps run for every choice, even when the result had no group to apply.
    executeExtraChanges(changeExtrasOnCardDespawn);
    for (const auto& rm : changeValueOnCardDespawn)
        executeValueChange(rm);
    OnCardDespawn.invoke();
}

// --- previews -------------------------------------------------------------------------------

void EventScript::onLeftSpwipePreview() {
    previewDirection(Results.resultLeft, OnSwipeLeft);
}

void EventScript::onRightSpwipePreview() {
    previewDirection(Results.resultRight, OnSwipeRight);
}

void EventScript::onUpSpwipePreview() {
    previewDirection(Results.resultUp, OnSwipeUp);
}

void EventScript::onDownSpwipePreview() {
    previewDirection(Results.resultDown, OnSwipeDown);
}

void EventScript::PreviewAddtionalChoices(int choiceNr) {
    switch (choiceNr) {
    case 0:
        AdditionalChoice_0_Preview();
        break;
    case 1:
        AdditionalChoice_1_Preview();
        break;
    default:
        log::error("ADDITIONAL_CHOICE_" + std::to_string(choiceNr) +
                   " is not configured in 'EventScript'.");
        break;
    }
}

void EventScript::AdditionalChoice_0_Preview() {
    previewExtraChoice(Results.additional_choice_0);
}

void EventScript::AdditionalChoice_1_Preview() {
    previewExtraChoice(Results.additional_choice_1);
}

void EventScript::onSwipePreviewReset() {
    // The card's list and the registry's previews are separate state, so both have to be emptied.
    previewModifiers.clear();
    if (valueManager* registry = valueManager::instance()) registry->clearAllPreviews();
}

// The despawn changes are not previewed, but a bound addValueToValue on OnCardDespawn is.
void EventScript::previewDirection(const result& res, const platform::EventList& directionList) {
    valueManager* registry = valueManager::instance();
    // Cleared before the pass opens, so that nothing from a previously previewed direction
    // remains. The pass then lives until this function returns and spans all three steps below.
    if (registry) registry->clearAllPreviews();
    valueManager::PreviewPass pass(registry); // result and lists reach the values as one pass
    computeResultPreview(res);
    // Each step works from the current values, not from what an earlier step previews. With a
    // value at 20, a result that adds 10 and a bound multiplier of 0.5, this step shows 20 * 0.5 =
    // 10. The order of the steps therefore does not affect the amounts.
    computeEventResultsPreview(directionList);
    computeEventResultsPreview(OnCardDespawn);
}

void EventScript::previewExtraChoice(const result& res) {
    // Hands over a single list, so no pass is opened. The event lists of the extra choice and of
    // the despawn are not previewed here.
    valueManager* registry = valueManager::instance();
    if (registry) registry->clearAllPreviews();
    computeResultPreview(res);
}

// Where chance decides, every group it may pick is shown: the branches of drawn bounds unclear
// (no bound is drawn and no condition evaluated), each random group with its own changes as
// certain (that only one of them applies is not shown).
void EventScript::computeResultPreview(const result& res) {
    previewModifiers.clear();
    // A conditional result is tested now, so the preview shows the branch that holds at this
    // moment; it can differ at the choice if values change in between.
    const GroupOutcomes outcomes = outcomesOf(res);
    reportMissingRandomList(outcomes);
    for (std::size_t i = 0; i < outcomes.size(); ++i)
        addPreviewValueChanges(outcomes[i].group, outcomes[i].certain);
    // Handed over even when the list is empty, as it is for a random result without groups.
    handPreviewsToValues();
}

void EventScript::addPreviewValueChanges(const modifierGroup* group, bool certain) {
    if (!group) {
        log::error("Can not show preview, modifier group is null.");
        return;
    }
    for (const auto& rm : group->valueChanges) {
        switch (rm.modificationType) {
        case E_ModificationType::add:
            previewModifiers.push_back(previewEntry(rm.modifier, rm.valueAdd, certain));
            break;
        case E_ModificationType::set:
            // A "set" is shown as the distance from the current value: at 40, setting 55 previews
            // 15 and setting 25 previews -15. Each entry measures from the current value, so
            // entries for the same value do not build on one another.
            previewModifiers.push_back(
                previewEntry(rm.modifier, rm.valueSet - currentValue(rm.modifier), certain));
            break;
        default: // setRandom, addRandom: the amount is drawn at the choice
            // Marked as not certain even when the group itself is, because the 0 is only a
            // placeholder for an amount nobody knows yet.
            previewModifiers.push_back(previewEntry(rm.modifier, 0, false));
            break;
        }
    }
}

// Covers bindings to addValueToValue components and skips all others, whose effect cannot be read
// from here. Which method is bound is not looked at: any binding to such a component counts.
void EventScript::computeEventResultsPreview(const platform::EventList& list) {
    for (const platform::Binding& binding : list.bindings()) {
        const platform::ComponentType* type = binding.componentType();
        if (!type || !type->isA("addValueToValue")) continue;
        auto* target = dynamic_cast<const addValueToValue*>(binding.targetComponent());
        if (!target) continue; // its object is gone
        // Emptied for each binding because the list is handed over once per binding; otherwise
        // earlier entries would be handed over twice. Afterwards the field holds just the last
        // list built.
        previewModifiers.clear();
        // The change to lArgument is rArgument's current value times the multiplier: 20 with 0.5
        // gives 10, and a missing rArgument gives 0.
        for (const auto& entry : target->valuesToChange)
            previewModifiers.push_back(previewEntry(
                entry.lArgument, currentValue(entry.rArgument) * entry.multiplier, true));
        handPreviewsToValues();
    }
}

// Without a registry no value has a script, so each entry only says so.
void EventScript::handPreviewsToValues() {
    // The registry takes the whole list in one call, so the loop below is for a scene without one.
    if (valueManager* registry = valueManager::instance()) {
        registry->setPreviews(previewModifiers);
        return;
    }
    for (const auto& entry : previewModifiers)
        log::warning("Missing value type for preview: " +
                     nameOf(entry.resultModification.modifier));
}

// --- text previews --------------------------------------------------------------------------

const EventScript::result*
EventScript::GetResultByDirectionString(const std::string& direction) const {
    // The match is exact and case-sensitive. The pointer leads into this card's Results and is
    // valid as long as the card is.
    if (direction == "left") return &Results.resultLeft;
    if (direction == "right") return &Results.resultRight;
    if (direction == "up") return &Results.resultUp;
    if (direction == "down") return &Results.resultDown;
    if (direction == "add0") return &Results.additional_choice_0;
    if (direction == "add1") return &Results.additional_choice_1;
    log::warning("The swipe direction '" + direction +
                 "' for the text replacement can not be determined. Possible strings are "
                 "'left','right','up','down','add0' or 'add1'");
    return nullptr;
}

void EventScript::computeTextPreview(const std::string& direction, valueDefinitions::values v,
                                     float& newValue, bool& randomIndependent) const {
    // Both output parameters must be set by the caller beforehand: newValue is added to, and
    // randomIndependent is only ever turned to false. An unknown direction leaves both as they
    // came in.
    const result* res = GetResultByDirectionString(direction);
    if (!res) return;
    const GroupOutcomes outcomes = outcomesOf(*res);
    if (outcomes.chance() != GroupOutcomes::Chance::none) {
        // newValue is left untouched here, so the flag is what tells the caller that the number
        // says nothing.
        randomIndependent = false; // which group applies is not known yet
        return;
    }
    if (outcomes.size() == 0) return;
    // Entries are taken in order. Starting from 0 with the value at 20: add 5 gives 5, set 30
    // replaces it with 10, and a further add 3 gives 13.
    for (const auto& rm : outcomes[0].group->valueChanges) {
        if (rm.modifier != v) continue;
        switch (rm.modificationType) {
        case E_ModificationType::add:
            newValue += rm.valueAdd;
            break;
        case E_ModificationType::set: // drops whatever earlier entries added
            newValue = rm.valueSet - currentValue(v);
            break;
        case E_ModificationType::setRandom:
        case E_ModificationType::addRandom:
            // Forgets the changes counted so far, but a later "add" still counts: add 5,
            // addRandom, add 7 ends at 7, with the flag staying false.
            newValue = 0;
            randomIndependent = false;
            break;
        }
    }
}

// --- applying results -----------------------------------------------------------------------

void EventScript::executeValueChange(const resultModifier& rm) {
    // May be null; the two lambdas below test it, so a scene without a registry logs one warning
    // per change and carries on.
    valueManager* registry = valueManager::instance();
    auto change = [&](float amount) {
        if (registry)
            registry->changeValue(rm.modifier, amount);
        else
            log::warning("Missing value type: " + nameOf(rm.modifier)); // no registry, no script
    };
    auto set = [&](float value) {
        if (registry)
            registry->setValue(rm.modifier, value);
        else
            log::warning("Missing value type: " + nameOf(rm.modifier));
    };
    // Random amounts stay unrounded; both ends of a range can be drawn.
    switch (rm.modificationType) {
    // "add" and "set" use separate fields, valueAdd and valueSet; the one that does not belong to
    // the type is ignored.
    case E_ModificationType::add:
        change(rm.valueAdd);
        break;
    case E_ModificationType::set:
        set(rm.valueSet);
        break;
    // The amount is drawn before `set` looks at the registry, so a random number is used up even
    // when there is none.
    case E_ModificationType::setRandom:
        set(rng().range(rm.rndRangeSet.min, rm.rndRangeSet.max));
        break;
    case E_ModificationType::addRandom:
        change(rng().range(rm.rndRangeAdd.min, rm.rndRangeAdd.max));
        break;
    }
}

void EventScript::executeValueChanges(const modifierGroup& modsGroup, bool actualizeFollowUpCard) {
    // Applied in list order, which matters when two entries touch the same value: a "set" placed
    // after an "add" overrides it, while the reverse keeps both.
    for (const auto& rm : modsGroup.valueChanges)
        executeValueChange(rm);
    // The extras follow the value changes, so whatever they read from the values is already up to
    // date.
    executeExtraChanges(modsGroup.extras);
    // An empty follow-up is written too: it clears one that an earlier card left pending.
    if (actualizeFollowUpCard) writeFollowUpCard(modsGroup.followUpCard);
}

void EventScript::executeExtraChanges(const std::vector<C_AdditionalModifiers>& extras) {
    for (const auto& extra : extras) {
        // Applies just the one part that targetType names; the entry's other parts are ignored,
        // however they are filled in.
        switch (extra.targetType) {
        case E_ModifierTargetType::item:
            // Items and dictionary entries go through static calls, with no test for an instance
            // here, unlike the three cases below.
            Inventory_ChangeItem::executeItemChange(extra.itemChange);
            break;
        case E_ModifierTargetType::dictionary:
            GameDictionary::executeDictionaryResult(extra.dictionaryChange);
            break;
        case E_ModifierTargetType::gamelog:
            // A scene without a game log passes the line over without a message.
            if (GameLogger* story = GameLogger::instance())
                story->addGameLog(extra.newGameLog.text, extra.newGameLog.subLogSelection);
            break;
        case E_ModifierTargetType::quest:
            // A scene without a quest book passes the change over without a message.
            if (Quests* book = Quests::instance()) book->computeQuestChange(extra.questChange);
            break;
        case E_ModifierTargetType::timeline:
            // A scene without a timeline passes the change over without a message; a change
            // that names no event is the timeline's to warn about.
            if (Timeline* timeline = Timeline::instance()) timeline->AddHistoryEvent(extra.historyEvent);
            break;
        default:
            // Reached by a targetType without a case above; the loop then goes on with the next
            // entry.
            log::warning("Modification for Type '" + platform::enumText(extra.targetType) +
                         "' is not implemented yet.");
            break;
        }
    }
}

// The result is not const because chooseGroup rewrites the bounds of a randomConditions result.
// When no group is chosen nothing is written, so a pending follow-up card stays; a group with an
// empty follow-up, in contrast, clears it.
void EventScript::ComputeResultTypeDependant(result& res, bool actualizeFollowUpCard) {
    if (const modifierGroup* group = chooseGroup(res))
        executeValueChanges(*group, actualizeFollowUpCard);
}

EventScript::GroupOutcomes EventScript::outcomesOf(const result& res) {
    // Applying, previewing and the text preview all start from this mapping, so a new result type
    // has to be added here for them to agree. Nothing is drawn at this point.
    switch (res.resultType) {
    case resultTypes::simple:
        return GroupOutcomes::only(res.modifiers);
    case resultTypes::conditional:
        return GroupOutcomes::only(AreConditinsForResultMet(res.conditions) ? res.modifiersTrue
                                                                            : res.modifiersFalse);
    case resultTypes::randomConditions:
        // True first, false second: chooseGroup picks between them by index. The conditions are
        // not tested here, because their bounds are not drawn yet.
        return GroupOutcomes::branches(res.modifiersTrue, res.modifiersFalse);
    case resultTypes::random:
        return GroupOutcomes::anyOf(res.randomModifiers);
    }
    // Reached when the stored type number matches no enumerator.
    log::error("Path not reachable?");
    return GroupOutcomes::none();
}

// --- condition lists ------------------------------------------------------------------------

bool EventScript::AreConditinsForResultMet(const std::vector<condition>* cond) {
    // An absent list counts as met, just like an empty one.
    return cond ? AreConditinsForResultMet(*cond) : true;
}

bool EventScript::AreConditinsForResultMet(const std::vector<condition>& cond) {
    // Uses the overload that finds the scene's registry itself. Without a registry an empty list
    // still holds and any other fails, so a conditional result then takes its false branch.
    return Condition::allMet(cond);
}

} // namespace holdout
