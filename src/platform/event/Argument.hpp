// The optional argument a designer binding passes to its operation: none, bool, int, float,
// string, scene object or sprite.
#pragma once

#include <string>

#include "platform/ui/Sprite.hpp"
#include "platform/world/Handle.hpp"

namespace holdout::platform {

class GameObject;

enum class ArgumentKind { None, Bool, Int, Float, String, Object, Sprite };

const char* argumentKindName(ArgumentKind kind);

struct Argument {
    ArgumentKind kind = ArgumentKind::None;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    Handle<GameObject> objectValue;
    Sprite spriteValue;
};

} // namespace holdout::platform
