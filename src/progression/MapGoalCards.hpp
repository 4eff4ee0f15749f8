// The progress of one map goal on its goal card: the stored "map<n>Progress" percent as the fill
// of the completion image and as percent texts, read whenever the card becomes active. Builds on
// SecurePlayerPrefs and MapButton's keys and text form.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class GameObject;
class Text;
} // namespace platform

class MapGoalCards final : public platform::Component {
public:
    // --- designer fields, in declaration order
    int goalNumber = 0;
    platform::Handle<platform::GameObject> Complete; // carries the image filled by progress
    platform::Handle<platform::Text> unlockedPercentText, completePercentText;
    int currentLevel = 0;
    float mapButtonProgress = 0; // percent
    float goalProgress = 0;      // 0 to 1

    static void describe(platform::TypeBuilder<MapGoalCards>& t);

    // --- lifecycle
    void onEnable() override;
};

} // namespace holdout
