// One quest state shown in a panel: a row of the quest book or the finished-quest popup. It
// fills the panel's widgets from the state's quest (picture, translated title, description and
// reward text, reward picture) and ticks a toggle when the quest is finished. Every widget is
// optional. Builds on Quests and the quest asset it shows.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "records/Quests.hpp"

namespace holdout {

class Quest_UIItem final : public platform::Component {
public:
    // --- designer fields, in declaration order
    Quests::State _questState; // the state shown
    platform::Handle<platform::Text> questTitle;
    platform::Handle<platform::Image> questImage;
    platform::Handle<platform::Text> descriptionText;
    platform::Handle<platform::Toggle> fullfillmentToggle; // on when the quest is finished
    platform::Handle<platform::Text> rewardText;
    platform::Handle<platform::Image> rewardImage;

    static void describe(platform::TypeBuilder<Quest_UIItem>& t);

    // --- showing a state
    void SetQuestState(const Quests::State& state);
};

} // namespace holdout
