// Leaves the game on the back key: Escape on a keyboard, the back button of a phone (the window
// front end reports both as "Escape"), or a designer binding to quit(). A press taken before it
// (an open screen's, a text field's edit, a BackActivate's) does not reach it. Quitting runs
// every destroy step and commits the saves.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class ExitScript final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<ExitScript>& t);

    // --- lifecycle
    // After every update, when a BackActivate has had the back key.
    void lateUpdate() override;

    // --- bindable operations
    void quit();
};

} // namespace holdout
