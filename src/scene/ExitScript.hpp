// Leaves the game on the back key: Escape on a keyboard, the back button of a phone (the window
// front end reports both as "Escape"), or a designer binding to quit(). Quitting runs every
// destroy step and commits the saves.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class ExitScript final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<ExitScript>& t);

    // --- lifecycle
    void update() override;

    // --- bindable operations
    void quit();
};

} // namespace holdout
