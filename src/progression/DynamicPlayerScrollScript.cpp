// The fallen leaders' rows: read from the archive keys, filled, ordered oldest first.
#include "progression/DynamicPlayerScrollScript.hpp"

#include <algorithm>

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/math/Math.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "progression/CountryNameGenerator.hpp"
#include "progression/HistoryPlayerInfo.hpp"
#include "progression/PlayerData.hpp"
#include "progression/SavePlayerOnGameOver.hpp"
#include "records/TranslationManager.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

namespace {
// Entry `i` of a list clamped to its last one, as the leader's identity picks it; nullptr for
// an empty list.
template <class T> const T* clampedEntry(const std::vector<T>& list, int i) {
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(
        std::clamp<int>(i, 0, static_cast<int>(list.size()) - 1))];
}
} // namespace

void DynamicPlayerScrollScript::describe(platform::TypeBuilder<DynamicPlayerScrollScript>& t) {
    t.field("playerDataObject", &DynamicPlayerScrollScript::playerDataObject)
        .field("scrollView", &DynamicPlayerScrollScript::scrollView)
        .field("scrollContent", &DynamicPlayerScrollScript::scrollContent)
        .field("scrollItemTemplate", &DynamicPlayerScrollScript::scrollItemTemplate)
        .field("autoScrollToTheBottom", &DynamicPlayerScrollScript::autoScrollToTheBottom)
        .field("numSavedPlayers", &DynamicPlayerScrollScript::numSavedPlayers)
        .field("nameGenerator", &DynamicPlayerScrollScript::nameGenerator)
        .field("newestOnly", &DynamicPlayerScrollScript::newestOnly);
    t.op("MakeTheList", &DynamicPlayerScrollScript::MakeTheList);
}

void DynamicPlayerScrollScript::awake() {
    MakeTheList();
}

// --- the list -------------------------------------------------------------------------------

void DynamicPlayerScrollScript::MakeTheList() {
    for (const auto& row : rows_)
        if (platform::GameObject* go = row.get()) go->destroy();
    rows_.clear();
    numSavedPlayers =
        platform::math::roundToInt(SecurePlayerPrefs::GetFloat(SavePlayerOnGameOver::countKey));
    for (int i = newestOnly ? numSavedPlayers - 1 : 0; i < numSavedPlayers; ++i)
        if (i >= 0) GenerateItem(i);
    scrollToEnd();
    // The rows are laid out at the end of this frame; the position is set again once they are.
    listFrame_ = static_cast<long long>(world()->time().frameCount());
}

void DynamicPlayerScrollScript::update() {
    // Rows made inside a frame are laid out at its end, rows made between frames at the end of
    // the next one: the position is set in both following frames.
    if (listFrame_ < 0) return;
    const long long now = static_cast<long long>(world()->time().frameCount());
    if (now <= listFrame_) return;
    scrollToEnd();
    if (now >= listFrame_ + 2) listFrame_ = -1;
}

HistoryPlayerInfo* DynamicPlayerScrollScript::GenerateItem(int i) {
    platform::GameObject* parent = scrollContent.get();
    if (!parent || !scrollItemTemplate) return nullptr;
    platform::GameObject* row = world()->instantiate(scrollItemTemplate.name(), parent);
    if (!row) return nullptr; // the instantiation has told why
    rows_.emplace_back(row);
    auto* info = row->getComponent<HistoryPlayerInfo>();
    if (!info) {
        log::warning("The history row '" + scrollItemTemplate.name() +
                     "' has no HistoryPlayerInfo; the fallen leader is not shown.");
        return nullptr;
    }
    const int name = SecurePlayerPrefs::GetInt(SavePlayerOnGameOver::key(i, "Name"));
    const int surname = SecurePlayerPrefs::GetInt(SavePlayerOnGameOver::key(i, "Surname"));
    const int country = SecurePlayerPrefs::GetInt(SavePlayerOnGameOver::key(i, "Country"));
    info->setTexts(leaderName(name, surname, country),
                   SecurePlayerPrefs::GetInt(SavePlayerOnGameOver::key(i, "DayDied")),
                   SecurePlayerPrefs::GetInt(SavePlayerOnGameOver::key(i, "DaysLeader")),
                   SecurePlayerPrefs::GetString(SavePlayerOnGameOver::key(i, "Log")));
    if (platform::Image* portrait = info->playerPortrait.get()) {
        const PlayerData* data = playerData();
        if (data && name >= 0 && static_cast<std::size_t>(name) < data->playerPortraits.size())
            portrait->setSprite(data->playerPortraits[static_cast<std::size_t>(name)]);
    }
    info->TurnOnDayZero(i);
    info->CheckScrollViewStatus();
    return info;
}

std::string DynamicPlayerScrollScript::leaderName(int nameIndex, int surnameIndex,
                                                  int countryIndex) const {
    if (const CountryNameGenerator* names = nameGenerator.get()) {
        const auto* country = clampedEntry(names->Countries, countryIndex);
        if (!country) return {};
        const auto* given = clampedEntry(country->nameComb, nameIndex);
        const std::string* surname = clampedEntry(country->surname, surnameIndex);
        std::string full = given ? TranslationManager::translateIfAvail(given->name) : "";
        if (surname)
            full += (full.empty() ? "" : " ") + TranslationManager::translateIfAvail(*surname);
        return full;
    }
    const PlayerData* data = playerData();
    if (!data) return {};
    // An index outside the lists (a list shortened since the leader fell) leaves its part out.
    auto part = [](const std::vector<std::string>& list, int i) {
        return i >= 0 && static_cast<std::size_t>(i) < list.size()
                   ? list[static_cast<std::size_t>(i)]
                   : std::string();
    };
    return part(data->playerNames, nameIndex) + " " + part(data->playerSurnames, surnameIndex);
}

const PlayerData* DynamicPlayerScrollScript::playerData() const {
    const platform::GameObject* holder = playerDataObject.get();
    return holder ? holder->getComponent<PlayerData>() : nullptr;
}

void DynamicPlayerScrollScript::scrollToEnd() {
    if (platform::ScrollView* view = scrollView.get())
        view->setVerticalNormalizedPosition(autoScrollToTheBottom ? 0.0f : 1.0f);
}

} // namespace holdout
