// The subtitle of the leader selection screen: one text while the tutorial has not been passed
// ("tutorialSteps" still 0), another ever after. Chosen when the component wakes. Builds on
// SecurePlayerPrefs.
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class Text;
}

class ChooseLeaderText final : public platform::Component {
public:
    // --- designer fields, in declaration order
    platform::Handle<platform::Text> subTextUI;
    int tutorialSteps = 0;
    std::string firstTimeSubText; // terms, shown translated with placeholders filled
    std::string allOtherSubText;

    static void describe(platform::TypeBuilder<ChooseLeaderText>& t);

    // --- lifecycle
    void awake() override;
};

} // namespace holdout
