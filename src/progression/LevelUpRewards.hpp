// What the stored level unlocks next among the recruits: the ordinary and the premium leader
// (name and portrait from PlayerData) and the stranger (from SurvivorData) that the next level
// adds, and the coin reward of the level. Reads the level under "levelUp_actualLevel" when it
// wakes; a list too short for the level leaves its widgets as they are.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class Image;
class Text;
} // namespace platform

class LevelUpRewards final : public platform::Component {
public:
    struct C_LevelUpEvents {
        platform::EventList OnCollectReward;
        static void describe(platform::Fields<C_LevelUpEvents>& f);
    };

    // --- designer fields, in declaration order
    int currentLevel = 0;
    int currentReward = 0;
    platform::Handle<platform::Text> levelNumberUI; // for the scene's own use: not written here
    platform::Handle<platform::Text> levelRewardUI; // for the scene's own use: not written here
    platform::Handle<platform::GameObject> playerDataObject;   // carries PlayerData
    platform::Handle<platform::GameObject> survivorDataObject; // carries SurvivorData
    platform::Handle<platform::Text> newLeaderNameText;
    platform::Handle<platform::Image> newLeaderImage;
    platform::Handle<platform::Text> newPremiumLeaderNameText;
    platform::Handle<platform::Image> newPremiumLeaderImage;
    platform::Handle<platform::Text> newStrangerNameText;
    platform::Handle<platform::Image> newStrangerImage;
    C_LevelUpEvents events;

    static void describe(platform::TypeBuilder<LevelUpRewards>& t);

    // --- lifecycle
    void awake() override;

    // --- bindable operations
    // Reads the stored level and the reward it brings.
    void GetReward();
    void AwardRewardNow();
    // Shows the leaders and the stranger that the level after the stored one unlocks.
    void UpdateUI();
};

} // namespace holdout
