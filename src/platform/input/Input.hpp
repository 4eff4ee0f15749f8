// Input state of one World for the current frame: the primary pointer (mouse or first touch,
// position in pixels with y upward), the wheel turned and the text typed during the frame,
// keys by name with held / went down / went up, and the screen size. A front end or a script
// fills it before each frame; the rules only read it.
// The named keys of KeyCode are the platform's key set; their names are the key names.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/data/EnumTraits.hpp" // KeyCode fields name a key by its name or number
#include "platform/math/Vector2.hpp"

namespace holdout::platform {

// The keys designers can assign. Numbers follow the classic SDL key symbols (ASCII for the
// printable keys, 273-276 for the arrows); the enumerator name is the key's name in Input.
enum class KeyCode {
    None = 0,
    Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303, LeftShift = 304,
};

class Input {
public:
    // --- queries (game code)
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerWentDown() const { return pointerDown_; }
    bool pointerWentUp() const { return pointerUp_; }
    Vector2 pointerPosition() const { return pointer_; }
    bool key(std::string_view name) const { return held_.find(name) != held_.end(); }
    bool keyDown(std::string_view name) const { return down_.find(name) != down_.end(); }
    bool keyUp(std::string_view name) const { return up_.find(name) != up_.end(); }
    bool anyKeyDown() const { return !down_.empty(); }
    // Wheel steps of this frame: positive y away from the player (scroll up), positive x right.
    Vector2 wheelDelta() const { return wheel_; }
    // Text typed during this frame, UTF-8, as the keyboard layout and input method produced it.
    const std::string& typedText() const { return typed_; }
    // Whether a widget is taking typed text (a focused input field); on-screen keyboards
    // and input methods follow it.
    bool textEntryActive() const { return textEntry_; }
    // The same queries by key; KeyCode::None is never held. Most frames hold no key, and then
    // the key's name is not even looked up.
    bool key(KeyCode k) const { return !held_.empty() && k != KeyCode::None && key(keyName(k)); }
    bool keyDown(KeyCode k) const { return !down_.empty() && k != KeyCode::None && keyDown(keyName(k)); }
    bool keyUp(KeyCode k) const { return !up_.empty() && k != KeyCode::None && keyUp(keyName(k)); }
    // "LeftArrow", "Space", "A", ...; empty for None and for numbers outside the set.
    static std::string_view keyName(KeyCode k);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    // --- feeding (front ends and scripts)
    void setScreenSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    void pointerPress(Vector2 position);
    void pointerMove(Vector2 position) { pointer_ = position; }
    void pointerRelease(Vector2 position);
    void keyPress(const std::string& name);
    void keyRelease(const std::string& name);
    // A held key's repeat, while text is typed: it goes down again (holding Backspace deletes
    // on). Keys not held are left alone.
    void keyRepeat(const std::string& name);
    void wheel(Vector2 steps) { wheel_ = wheel_ + steps; }
    void typeText(std::string_view utf8) { typed_.append(utf8); }
    void setTextEntryActive(bool active) { textEntry_ = active; }
    // Takes a key's press of this frame for the interface (an open screen's back key): it no
    // longer reads as gone down this frame; it stays held.
    void consumeKeyDown(std::string_view name) {
        if (auto it = down_.find(name); it != down_.end()) down_.erase(it);
    }
    // Clears the went-down / went-up flags, the wheel and the typed text; the World calls it
    // after each frame.
    void endFrame();

private:
    Vector2 pointer_;
    bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
    // Looked up by view every frame (the swipe input asks for its keys), so without a copy.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using KeySet = std::unordered_set<std::string, NameHash, std::equal_to<>>;
    KeySet held_, down_, up_;
    Vector2 wheel_;
    std::string typed_; // cleared, not freed, each frame
    bool textEntry_ = false;
    int width_ = 540, height_ = 960;
};

} // namespace holdout::platform

template <> struct holdout::platform::EnumTraits<holdout::platform::KeyCode> {
    static std::string_view typeName() { return "KeyCode"; }
    static std::span<const EnumEntry> entries();
};
