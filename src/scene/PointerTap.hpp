// A tap on the screen as a designer event: the primary pointer went down and came up again
// close to where it went down and soon after, and no widget or open screen took the press.
// A drag (a swipe of the card) is no tap. The default cards bind it to finish typing their
// question at once. Reads the World's input and real time.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class PointerTap final : public platform::Component {
public:
    // --- designer fields
    float maxTravel =
        0.02f; // the farthest the pointer may travel, in fractions of the screen height
    float maxSeconds = 0.4f; // the longest a press may last, in real time
    platform::EventList OnTap;

    static void describe(platform::TypeBuilder<PointerTap>& t);

    // --- lifecycle
    void update() override;

private:
    bool pressed_ = false; // a press that may still become a tap
    platform::Vector2 pressAt_;
    float pressTime_ = 0;
};

} // namespace holdout
