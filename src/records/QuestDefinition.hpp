// One quest, a designer asset (assets/quests/<key>.json): its key is the file's name, its title,
// description and reward text are translation terms, and it says when it may be drawn as an
// active quest (activation conditions), when it is done by itself (fulfilment conditions,
// tested after every card), what finishing it brings (a result, applied like an answer's but
// without a follow-up card) and whether it can be taken up again once finished.
// Read once per World into the quest catalog (platform AssetCatalog); the quest book, card
// results and quest events refer to it by typed reference (AssetRef<QuestDefinition>).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/data/Asset.hpp"
#include "platform/data/EnumTraits.hpp"
#include "platform/data/Fields.hpp"
#include "platform/data/Sprite.hpp"
#include "rules/ConditionsAndEffects.hpp"

namespace holdout {

class QuestDefinition : public platform::Asset {
public:
    static constexpr std::string_view assetKind = "quests";

    enum class E_QuestRepeatType : int { onlyOnce = 0, repeatable = 1 };

    // --- designer fields, in declaration order
    E_QuestRepeatType questRepeatType = E_QuestRepeatType::onlyOnce;
    ConditionsAndEffects::C_Conditions activatabilityConditions; // empty: always drawable
    std::string questTitle = "NewQuest";
    std::string description = "A new quest. There was no description added.";
    std::string rewardText;
    platform::Sprite rewardImage;
    platform::Sprite image;
    ConditionsAndEffects::C_Conditions fullfilmentConditions; // empty: finished by cards only
    ConditionsAndEffects::C_Changes fullfillmentResult;

    static void describe(platform::Fields<QuestDefinition>& f);

    // The quest's key: the asset's name ("radio_parts").
    const std::string& key() const { return assetName; }
};

} // namespace holdout

template <> struct holdout::platform::EnumTraits<holdout::QuestDefinition::E_QuestRepeatType> {
    static std::string_view typeName() { return "QuestDefinition.E_QuestRepeatType"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "onlyOnce"}, {1, "repeatable"}};
        return e;
    }
};
