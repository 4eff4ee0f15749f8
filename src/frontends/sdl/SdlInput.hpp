// Window events into the platform Input: the left mouse button and the first finger on a touch
// screen as the primary pointer in drawable pixels with y upward, wheel steps, typed text, keys
// by their platform names, and the window's close request. Builds on SDL events and platform
// Input.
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
    bool handle(const SDL_Event& event, platform::Input& input);
    // A finger going down, moving or lifting (SDL_FINGERDOWN, _MOTION, _UP at a position
    // normalized to the window): the first finger down drives the pointer until it lifts;
    // further fingers are left out. Scripted touches in the window come this way too.
    void touch(const SDL_TouchFingerEvent& finger, platform::Input& input);
    // The finger event of type `type` that a touch at `pointer` (drawable pixels, y upward)
    // reports: its position normalized to the window, as SDL gives it.
    SDL_TouchFingerEvent fingerAt(Uint32 type, platform::Vector2 pointer) const;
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
    int windowWidth_ = 0, windowHeight_ = 0;
    int pixelHeight_ = 0;
    bool devicesIgnored_ = false;
    // The finger that drives the pointer while one is down.
    bool fingerDown_ = false;
    SDL_TouchID touchId_ = 0;
    SDL_FingerID fingerId_ = 0;
};

} // namespace holdout::sdl
