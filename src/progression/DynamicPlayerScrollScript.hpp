// The history screen's list of fallen leaders: when it wakes, one row (a template holding a
// HistoryPlayerInfo) per archived leader, oldest first, under the scroll view's content, scrolled
// to the newest or the oldest. Names and portraits come from the fixed leader list (PlayerData),
// or, when a name generator is named, from its country lists by the archived country, the way the
// leader's name was made. With `newestOnly` it shows the last archived leader alone (the
// game-over screen), and MakeTheList can be bound to rebuild it. Builds on SavePlayerOnGameOver's
// keys in SecurePlayerPrefs.
#pragma once

#include <string>

#include "platform/data/TemplateRef.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class CountryNameGenerator;
class HistoryPlayerInfo;
class PlayerData;

class DynamicPlayerScrollScript final : public platform::Component {
public:
    // --- designer fields, in declaration order
    platform::Handle<platform::GameObject> playerDataObject; // carries PlayerData
    platform::Handle<platform::ScrollView> scrollView;
    platform::Handle<platform::GameObject> scrollContent; // receives the rows
    platform::TemplateRef scrollItemTemplate;             // holds a HistoryPlayerInfo
    bool autoScrollToTheBottom = false;
    int numSavedPlayers = 0;
    platform::Handle<CountryNameGenerator> nameGenerator; // optional: names by country lists
    bool newestOnly = false;                              // only the last archived leader

    static void describe(platform::TypeBuilder<DynamicPlayerScrollScript>& t);

    // --- lifecycle
    void awake() override;
    // Sets the scroll position again once the rows made are laid out.
    void update() override;

    // --- the list
    // The rows of every archived leader (rows made before are replaced).
    void MakeTheList();
    // The row of archive entry `itemNumber`; nullptr when the template has no HistoryPlayerInfo.
    HistoryPlayerInfo* GenerateItem(int itemNumber);

    // --- queries
    // "Given-name Surname" of an archived leader.
    std::string leaderName(int nameIndex, int surnameIndex, int countryIndex) const;

private:
    const PlayerData* playerData() const;
    void scrollToEnd();

    std::vector<platform::Handle<platform::GameObject>> rows_;
    long long listFrame_ = -1; // the frame the rows were made in, while the position is set
};

} // namespace holdout
