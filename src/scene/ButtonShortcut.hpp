// A key that clicks the Button on its object, as a shortcut for keyboard players: it works only
// while the button is usable and no open screen lies over it (the table's buttons answer on the
// table, a screen's on that screen), and the key it takes goes no further. An optional hint
// object (the key's letter on the button) shows while the player uses the keyboard.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/input/Input.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class ButtonShortcut final : public platform::Component {
public:
    // --- designer fields
    platform::KeyCode key = platform::KeyCode::None;
    platform::Handle<platform::GameObject> hint; // optional: shown while the keyboard is in use

    static void describe(platform::TypeBuilder<ButtonShortcut>& t);

    // --- lifecycle
    void start() override;
    void update() override;

private:
    void showHint(bool shown);
    bool hintShown_ = false;
};

} // namespace holdout
