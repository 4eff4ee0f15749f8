// Input state of one World for the current frame: the primary pointer (mouse or first touch,
// position in pixels with y upward), keys by name with held / went down / went up, and the
// screen size. A front end or a script fills it before each frame; the rules only read it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/world/Vector2.hpp"

namespace holdout::platform {

class Input {
public:
    // --- queries (game code)
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerWentDown() const { return pointerDown_; }
    bool pointerWentUp() const { return pointerUp_; }
    Vector2 pointerPosition() const { return pointer_; }
    bool key(std::string_view name) const { return held_.count(std::string(name)) > 0; }
    bool keyDown(std::string_view name) const { return down_.count(std::string(name)) > 0; }
    bool keyUp(std::string_view name) const { return up_.count(std::string(name)) > 0; }
    bool anyKeyDown() const { return !down_.empty(); }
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
    // Clears the went-down / went-up flags; the World calls it after each frame.
    void endFrame();

private:
    Vector2 pointer_;
    bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
    std::unordered_set<std::string> held_, down_, up_;
    int width_ = 540, height_ = 960;
};

} // namespace holdout::platform
