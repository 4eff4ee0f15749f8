// Quest asset fields.
#include "records/QuestDefinition.hpp"

#include "platform/data/FieldCodec.hpp"

namespace holdout {

// Ties each field name of a quest asset to the member that holds its value. The names must match
// the assets letter for letter, including the differing spellings of fullfilmentConditions and
// fullfillmentResult.
void QuestDefinition::describe(platform::Fields<QuestDefinition>& f) {
    f.field("questRepeatType", &QuestDefinition::questRepeatType)
        .field("activatabilityConditions", &QuestDefinition::activatabilityConditions)
        .field("questTitle", &QuestDefinition::questTitle)
        .field("description", &QuestDefinition::description)
        .field("rewardText", &QuestDefinition::rewardText)
        .field("rewardImage", &QuestDefinition::rewardImage)
        .field("image", &QuestDefinition::image)
        .field("fullfilmentConditions", &QuestDefinition::fullfilmentConditions)
        .field("fullfillmentResult", &QuestDefinition::fullfillmentResult);
}

} // namespace holdout
