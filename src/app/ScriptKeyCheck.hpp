// A script's key commands checked before it runs, the same for `holdout run` and the scripted
// window of `holdout play`: a key name that no key has would press nothing and make a test plan
// or a screenshot script silently wrong.
#pragma once

#include <string>

#include "frontends/headless/Script.hpp"

namespace holdout::platform {
class World;
}

namespace holdout::app {

class ScriptKeyCheck {
public:
    // "script line 3: unknown key 'Lefft'; did you mean LeftArrow?" for the first key command
    // whose name neither the platform's key set nor a `keyCode` field of the scene gives, else "".
    static std::string unknownKey(const headless::Script& script, platform::World& world);
};

} // namespace holdout::app
