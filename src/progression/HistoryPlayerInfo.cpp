// A fallen leader's row: its texts, the first-leader marker and the log's scroll button.
#include "progression/HistoryPlayerInfo.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/world/GameObject.hpp"

namespace holdout {

// Fills one row of the leader history and decides which of its extras show. The texts and the
// first-leader marker are set at once, while the scroll button is settled by a task that waits
// before it looks at the scroll bar. Widgets are reached through handles tested for null, so a row
// may lack some of them.
void HistoryPlayerInfo::describe(platform::TypeBuilder<HistoryPlayerInfo>& t) {
    t.field("playerNameText", &HistoryPlayerInfo::playerNameText)
        .field("playerDiedText", &HistoryPlayerInfo::playerDiedText)
        .field("playerRuledText", &HistoryPlayerInfo::playerRuledText)
        .field("playerLogText", &HistoryPlayerInfo::playerLogText)
        .field("playerPortrait", &HistoryPlayerInfo::playerPortrait)
        .field("day0", &HistoryPlayerInfo::day0)
        .field("scrollBar", &HistoryPlayerInfo::scrollBar)
        .field("scrollButton", &HistoryPlayerInfo::scrollButton);
    t.op("CheckScrollViewStatus", &HistoryPlayerInfo::CheckScrollViewStatus)
        .op("TurnOnDayZero", &HistoryPlayerInfo::TurnOnDayZero);
}

void HistoryPlayerInfo::setTexts(const std::string& name, int dayDied, int daysLeader,
                                 const std::string& log) {
    if (platform::Text* t = playerNameText.get()) t->setText(name);
    if (platform::Text* t = playerDiedText.get()) t->setText("DAY " + std::to_string(dayDied));
    if (platform::Text* t = playerRuledText.get())
        t->setText(std::to_string(daysLeader) + " Days as Leader");
    if (platform::Text* t = playerLogText.get()) t->setText(log);
}

void HistoryPlayerInfo::TurnOnDayZero(int isDay0) {
    // The argument is a number, not a flag: 0 shows the marker and other values hide it.
    if (platform::GameObject* marker = day0.get()) marker->setActive(isDay0 == 0);
}

void HistoryPlayerInfo::CheckScrollViewStatus() {
    startTask(WaitToCheckTextStatus(0.5f));
}

platform::Task HistoryPlayerInfo::WaitToCheckTextStatus(float waitTime) {
    co_await platform::seconds(waitTime);
    // Both handles are resolved after the wait, so no pointer is held across it.
    platform::GameObject* button = scrollButton.get();
    if (!button) co_return;
    const platform::Scrollbar* bar = scrollBar.get();
    // Without a scroll bar the button is hidden; a bar under an inactive parent counts as hidden
    // too.
    button->setActive(bar && bar->gameObject()->activeInHierarchy());
}

} // namespace holdout
