// Mirrors the level bar of the scene's DovelLevelUp into further widgets: a slider that follows
// the animated fill and a text with the level number the animation has reached.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class Slider;
class Text;
} // namespace platform

class LevelUpDisplay final : public platform::Component {
public:
    // --- designer fields, in declaration order (both optional)
    platform::Handle<platform::Slider> xpBar;
    platform::Handle<platform::Text> delayedUILevelNumber;

    static void describe(platform::TypeBuilder<LevelUpDisplay>& t);

    // --- lifecycle
    void update() override;
};

} // namespace holdout
