// Event translation. Key repeats are dropped (a held key went down once, as the rules expect),
// except those of the editing keys while text is typed, which repeat as in any text box.
// Android's back button arrives as Escape, the key desktop players use to go back. SDL also
// reports every touch as the mouse (and some systems do so themselves); those mouse events are
// left out, so a touch drives the pointer once, through its finger events.
#include "frontends/sdl/SdlInput.hpp"

#include <algorithm>
#include <string>

#include "platform/input/Input.hpp"

namespace holdout::sdl {

namespace {
bool repeatsWhileTyping(std::string_view key) {
    return key == "Backspace" || key == "Delete" || key == "LeftArrow" || key == "RightArrow";
}
} // namespace

using platform::KeyCode;

// --- set-up ---------------------------------------------------------------------------------

void SdlInput::setViewport(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    scaleX_ = windowWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(windowWidth) : 1.0f;
    scaleY_ = windowHeight > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(windowHeight) : 1.0f;
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    pixelHeight_ = pixelHeight;
}

platform::Vector2 SdlInput::toPointer(int x, int y) const {
    return {static_cast<float>(x) * scaleX_, static_cast<float>(pixelHeight_) - static_cast<float>(y) * scaleY_};
}

// --- events ---------------------------------------------------------------------------------

std::string_view SdlInput::keyName(SDL_Keycode key) {
    // SDL's printable keys are their lower-case ASCII codes, as the platform's key numbers.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
        return platform::Input::keyName(static_cast<KeyCode>(key));
    // SDL's function keys are numbered in a row, as the platform's.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return platform::Input::keyName(static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1)));
    switch (key) {
    case SDLK_LEFT: return platform::Input::keyName(KeyCode::LeftArrow);
    case SDLK_RIGHT: return platform::Input::keyName(KeyCode::RightArrow);
    case SDLK_UP: return platform::Input::keyName(KeyCode::UpArrow);
    case SDLK_DOWN: return platform::Input::keyName(KeyCode::DownArrow);
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return platform::Input::keyName(KeyCode::Return);
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return platform::Input::keyName(KeyCode::Escape);
    case SDLK_SPACE: return platform::Input::keyName(KeyCode::Space);
    case SDLK_BACKSPACE: return platform::Input::keyName(KeyCode::Backspace);
    case SDLK_TAB: return platform::Input::keyName(KeyCode::Tab);
    case SDLK_DELETE: return platform::Input::keyName(KeyCode::Delete);
    case SDLK_LSHIFT: return platform::Input::keyName(KeyCode::LeftShift);
    case SDLK_RSHIFT: return platform::Input::keyName(KeyCode::RightShift);
    default: return {};
    }
}

platform::Vector2 SdlInput::wheelSteps(const SDL_MouseWheelEvent& wheel) {
#if SDL_VERSION_ATLEAST(2, 0, 18)
    platform::Vector2 steps{wheel.preciseX, wheel.preciseY}; // smooth wheels and touchpads
#else
    platform::Vector2 steps{static_cast<float>(wheel.x), static_cast<float>(wheel.y)};
#endif
    // "Natural" scrolling reports the wheel reversed; the rules want the physical direction.
    return wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? steps * -1.0f : steps;
}

void SdlInput::followTextEntry(const platform::Input& input) const {
    bool wanted = input.textEntryActive();
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted) SDL_StartTextInput();
    else SDL_StopTextInput();
}

SDL_TouchFingerEvent SdlInput::fingerAt(Uint32 type, platform::Vector2 pointer) const {
    SDL_TouchFingerEvent finger{};
    finger.type = type;
    // Pixels with y upward back to window points from the top, then to fractions of the window.
    float x = pointer.x / scaleX_, y = (static_cast<float>(pixelHeight_) - pointer.y) / scaleY_;
    finger.x = windowWidth_ > 0 ? x / static_cast<float>(windowWidth_) : 0.0f;
    finger.y = windowHeight_ > 0 ? y / static_cast<float>(windowHeight_) : 0.0f;
    finger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    return finger;
}

void SdlInput::touch(const SDL_TouchFingerEvent& finger, platform::Input& input) {
    const bool driving = fingerDown_ && finger.touchId == touchId_ && finger.fingerId == fingerId_;
    if (finger.type == SDL_FINGERDOWN && fingerDown_) return; // a second finger
    if (finger.type != SDL_FINGERDOWN && !driving) return;
    // Normalized to the window, so a finger maps as the mouse does (points, then pixels).
    float x = std::clamp(finger.x, 0.0f, 1.0f) * static_cast<float>(windowWidth_);
    float y = std::clamp(finger.y, 0.0f, 1.0f) * static_cast<float>(windowHeight_);
    platform::Vector2 at{x * scaleX_, static_cast<float>(pixelHeight_) - y * scaleY_};
    switch (finger.type) {
    case SDL_FINGERDOWN:
        fingerDown_ = true;
        touchId_ = finger.touchId;
        fingerId_ = finger.fingerId;
        input.pointerPress(at);
        break;
    case SDL_FINGERMOTION: input.pointerMove(at); break;
    case SDL_FINGERUP:
        fingerDown_ = false;
        input.pointerRelease(at);
        break;
    default: break;
    }
}

bool SdlInput::handle(const SDL_Event& event, platform::Input& input) {
    if (event.type == SDL_QUIT) return true;
    if (devicesIgnored_) return false;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        if (event.button.button == SDL_BUTTON_LEFT) input.pointerPress(toPointer(event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        if (event.button.button == SDL_BUTTON_LEFT) input.pointerRelease(toPointer(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        input.pointerMove(toPointer(event.motion.x, event.motion.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: touch(event.tfinger, input); break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
        input.wheel(wheelSteps(event.wheel));
        break;
    case SDL_TEXTINPUT: input.typeText(event.text.text); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        std::string_view name = keyName(event.key.keysym.sym);
        if (name.empty()) break;
        if (event.key.repeat) {
            if (event.type == SDL_KEYDOWN && input.textEntryActive() && repeatsWhileTyping(name))
                input.keyRepeat(std::string(name));
            break;
        }
        if (event.type == SDL_KEYDOWN) input.keyPress(std::string(name));
        else input.keyRelease(std::string(name));
        break;
    }
    default: break;
    }
    return false;
}

} // namespace holdout::sdl
