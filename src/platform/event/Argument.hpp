// The optional argument a designer binding passes to its operation: none, bool, int, float,
// string, scene object or sprite.
#pragma once

#include <string>

#include "platform/data/Sprite.hpp"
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

    // --- the values widgets pass to dynamic bindings
    static Argument ofFloat(float v) {
        Argument a;
        a.kind = ArgumentKind::Float;
        a.floatValue = v;
        return a;
    }
    static Argument ofBool(bool v) {
        Argument a;
        a.kind = ArgumentKind::Bool;
        a.boolValue = v;
        return a;
    }
    static Argument ofString(std::string v) {
        Argument a;
        a.kind = ArgumentKind::String;
        a.stringValue = std::move(v);
        return a;
    }
};

} // namespace holdout::platform
