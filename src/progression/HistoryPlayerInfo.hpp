// One fallen leader on the history screen (or the game-over screen): name, portrait, day of
// death, days of rule and the reign's log, a marker on the first leader ever archived, and a
// scroll button shown only while the row's log view shows its scroll bar. Filled by
// DynamicPlayerScrollScript; every widget is optional.
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/task/Task.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class HistoryPlayerInfo final : public platform::Component {
public:
    // --- designer fields, in declaration order
    platform::Handle<platform::Text> playerNameText;
    platform::Handle<platform::Text> playerDiedText;
    platform::Handle<platform::Text> playerRuledText;
    platform::Handle<platform::Text> playerLogText;
    platform::Handle<platform::Image> playerPortrait;
    platform::Handle<platform::GameObject> day0;         // shown on the first leader only
    platform::Handle<platform::Scrollbar> scrollBar;     // of the row's log view
    platform::Handle<platform::GameObject> scrollButton; // shown while scrollBar is

    static void describe(platform::TypeBuilder<HistoryPlayerInfo>& t);

    // --- filling the row
    void setTexts(const std::string& name, int dayDied, int daysLeader, const std::string& log);
    void TurnOnDayZero(int isDay0);
    // --- bindable operations
    // Shows the scroll button exactly when the log view's scroll bar is shown, half a second
    // from now (the log view decides once the log is laid out).
    void CheckScrollViewStatus();

private:
    platform::Task WaitToCheckTextStatus(float waitTime);
};

} // namespace holdout
