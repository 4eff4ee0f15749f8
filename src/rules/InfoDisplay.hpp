// The change display: each change made through the value registry puts the value's small icon
// and the amount into one of a fixed number of slots; a collector task lets changes of one
// moment gather, fires the strip's "show" animation, and clears the strip after a pause.
#pragma once

#include <vector>

#include "platform/anim/Animator.hpp"
#include "platform/data/Sprite.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/math/Color.hpp"
#include "platform/task/Task.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class InfoDisplay final : public platform::Component {
public:
    struct valueSprite {
        platform::Sprite sprite;
        float number = 0;
        static void describe(platform::Fields<valueSprite>& f);
    };
    struct displaySlot {
        platform::Handle<platform::GameObject> slotObject;
        platform::Handle<platform::Image> img;
        platform::Handle<platform::Text> txt;
        static void describe(platform::Fields<displaySlot>& f);
    };

    // --- designer fields, in declaration order
    platform::Handle<platform::Animator> anim;
    std::vector<valueSprite> valuesToDisplay;
    platform::Sprite emptySprite;
    float collectionTime = 0.5f;
    float displayTime = 2.0f;
    platform::Color positiveColor{0, 1, 0, 1};
    platform::Color negativeColor{1, 0, 0, 1};
    std::vector<displaySlot> changeDisplaySlots;

    static InfoDisplay* instance();
    static void describe(platform::TypeBuilder<InfoDisplay>& t);

    // --- lifecycle
    void start() override;

    // --- the strip
    void addDisplay(const platform::Sprite& s, float number);
    void clearDisplay();
    void startAnimationIfNotEmpty();

private:
    void fillDisplayElements();
    platform::Task collectAndShow();
};

} // namespace holdout
