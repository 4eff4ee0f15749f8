// Step buttons for a scrollbar: Increment() and Decrement() (bound to the two buttons) move
// Target by Step within 0 to 1; both buttons are made unusable while the scrollbar's handle
// covers everything (nothing to scroll) and usable again otherwise.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class ScrollbarIncrementer final : public platform::Component {
public:
    // --- designer fields, in declaration order
    platform::Handle<platform::Scrollbar> Target;
    platform::Handle<platform::Button> TheOtherButton; // the opposite step button
    float Step = 0.1f;
    platform::Handle<platform::Button> myButton; // its own, taken before its first frame

    static void describe(platform::TypeBuilder<ScrollbarIncrementer>& t);

    // --- lifecycle
    void start() override;
    void update() override;

    // --- bindable operations
    void Increment() { stepBy(Step); }
    void Decrement() { stepBy(-Step); }

private:
    void stepBy(float delta);
};

} // namespace holdout
