// Input state transitions.
#include "platform/input/Input.hpp"

namespace holdout::platform {

void Input::pointerPress(Vector2 position) {
    pointer_ = position;
    if (!pointerHeld_) pointerDown_ = true;
    pointerHeld_ = true;
}

void Input::pointerRelease(Vector2 position) {
    pointer_ = position;
    if (pointerHeld_) pointerUp_ = true;
    pointerHeld_ = false;
}

void Input::keyPress(const std::string& name) {
    if (held_.insert(name).second) down_.insert(name);
}

void Input::keyRelease(const std::string& name) {
    if (held_.erase(name) > 0) up_.insert(name);
}

void Input::endFrame() {
    pointerDown_ = pointerUp_ = false;
    down_.clear();
    up_.clear();
}

} // namespace holdout::platform
