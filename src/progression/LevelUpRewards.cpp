// The unlocks of the next level: entries level + 20 and level + 50 of the leader lists, entry
// level of the survivor lists, matching the recruit unlock rule (up to level + 19 and + 49).
#include "progression/LevelUpRewards.hpp"

#include <string>
#include <vector>

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/GameObject.hpp"
#include "progression/PlayerData.hpp"
#include "progression/SurvivorData.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

namespace {
// The entry `index` of `names` and `portraits` into the two widgets; an entry a list does not
// have leaves its widget unchanged.
void showEntry(const std::vector<std::string>& names,
               const std::vector<platform::Sprite>& portraits, int index, platform::Text* text,
               platform::Image* image) {
    // A negative index counts as a missing entry and is turned away before the cast, which would
    // make it a huge unsigned number.
    if (index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    // Name and portrait are checked against their own lists, so with 30 names and 25 portraits
    // index 27 changes the text and keeps the old picture.
    if (text && i < names.size()) text->setText(names[i]);
    if (image && i < portraits.size()) image->setSprite(portraits[i]);
}
} // namespace

void LevelUpRewards::C_LevelUpEvents::describe(platform::Fields<C_LevelUpEvents>& f) {
    f.field("OnCollectReward", &C_LevelUpEvents::OnCollectReward);
}

void LevelUpRewards::describe(platform::TypeBuilder<LevelUpRewards>& t) {
    t.field("currentLevel", &LevelUpRewards::currentLevel)
        .field("currentReward", &LevelUpRewards::currentReward)
        .field("levelNumberUI", &LevelUpRewards::levelNumberUI)
        .field("levelRewardUI", &LevelUpRewards::levelRewardUI)
        .field("playerDataObject", &LevelUpRewards::playerDataObject)
        .field("survivorDataObject", &LevelUpRewards::survivorDataObject)
        .field("newLeaderNameText", &LevelUpRewards::newLeaderNameText)
        .field("newLeaderImage", &LevelUpRewards::newLeaderImage)
        .field("newPremiumLeaderNameText", &LevelUpRewards::newPremiumLeaderNameText)
        .field("newPremiumLeaderImage", &LevelUpRewards::newPremiumLeaderImage)
        .field("newStrangerNameText", &LevelUpRewards::newStrangerNameText)
        .field("newStrangerImage", &LevelUpRewards::newStrangerImage)
        .field("events", &LevelUpRewards::events);
    t.op("GetReward", &LevelUpRewards::GetReward)
        .op("AwardRewardNow", &LevelUpRewards::AwardRewardNow)
        .op("UpdateUI", &LevelUpRewards::UpdateUI);
}

void LevelUpRewards::awake() {
    // GetReward has to come first, because UpdateUI picks its entries by the currentLevel set
    // there.
    GetReward();
    UpdateUI();
}

// Overwrites both fields, so values given to them in the scene do not survive awake.
void LevelUpRewards::GetReward() {
    currentLevel = SecurePlayerPrefs::GetInt("levelUp_actualLevel");
    log::info("CURRENT LEVEL = " + std::to_string(currentLevel));
    // The reward grows by 20 with each level: level 1 gives 200 and level 5 gives 280.
    currentReward = currentLevel * 20 + 180;
}

void LevelUpRewards::AwardRewardNow() {
    // Only the event list runs here; currentReward is neither paid out nor changed by this method,
    // so any payment is up to what the list calls.
    events.OnCollectReward.invoke();
}

void LevelUpRewards::UpdateUI() {
    // Works from the level last read by GetReward and does not go back to the store, so after a
    // level change GetReward must be called before this.
    const int level = currentLevel;
    if (const auto* object = playerDataObject.get())
        if (const auto* leaders = object->getComponent<PlayerData>()) {
            // At level 3 the ordinary leaders reach entry 22, so entry 23 is the next one; the
            // premium leader is entry 53 of the same two lists.
            showEntry(leaders->playerNames, leaders->playerPortraits, level + 20,
                      newLeaderNameText.get(), newLeaderImage.get());
            showEntry(leaders->playerNames, leaders->playerPortraits, level + 50,
                      newPremiumLeaderNameText.get(), newPremiumLeaderImage.get());
        }
    // Looked up apart from the leaders, so the stranger is still shown when the leader data is
    // missing. At level 3 it is entry 3, with no offset.
    if (const auto* object = survivorDataObject.get())
        if (const auto* survivors = object->getComponent<SurvivorData>())
            showEntry(survivors->survivorNames, survivors->survivorPortraits, level,
                      newStrangerNameText.get(), newStrangerImage.get());
}

} // namespace holdout
