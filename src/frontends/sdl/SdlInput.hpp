// Window events into the platform Input: the left mouse button (and touches, which SDL also
// reports as the mouse) as the primary pointer in drawable pixels with y upward, wheel steps,
// typed text, keys by their platform names, and the window's close request. Builds on SDL
// events and platform Input.
#pragma once

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <string_view>

#include "platform/math/Vector2.hpp"

namespace holdout::platform {
class Input;
}

namespace holdout::sdl {

class SdlInput {
public:
    // --- set-up
    // Window coordinates (points) to drawable pixels, which differ on high-DPI screens.
    void setViewport(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // While a script drives the game, the real pointer and keys are left out.
    void setDevicesIgnored(bool ignored) { devicesIgnored_ = ignored; }

    // --- events
    // Feeds one event into `input`; true when it asks the application to quit.
    bool handle(const SDL_Event& event, platform::Input& input) const;
    // The platform key name of an SDL key ("LeftArrow", "Return", "A", "Alpha0"); empty for
    // keys outside the platform's set.
    static std::string_view keyName(SDL_Keycode key);
    // A window position in points as a pointer position (pixels, y upward).
    platform::Vector2 toPointer(int x, int y) const;
    // Wheel steps with positive y away from the player, whatever the system's scroll setting.
    static platform::Vector2 wheelSteps(const SDL_MouseWheelEvent& wheel);
    // Switches SDL's text input (and with it an on-screen keyboard) on while a widget takes
    // typed text and off otherwise; call once a frame after the World stepped. Without it
    // text input stays as SDL starts it (on, on desktops).
    void followTextEntry(const platform::Input& input) const;

private:
    float scaleX_ = 1, scaleY_ = 1;
    int pixelHeight_ = 0;
    bool devicesIgnored_ = false;
};

} // namespace holdout::sdl
