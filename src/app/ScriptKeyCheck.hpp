// A script's key and deal commands checked before it runs, the same for `holdout run`, test
// plans and the scripted window of `holdout play`: a key name that no key has would press
// nothing, a card the deck does not hold could never be dealt, and either would make a test
// plan or a screenshot script silently wrong.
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
    // "script line 4: 'card_stom' is not a card of the deck; did you mean card_storm?" for the
    // first deal command whose card the scene's deck does not hold, else "".
    static std::string unknownCard(const headless::Script& script, platform::World& world);
    // The first of both problems, else "".
    static std::string problem(const headless::Script& script, platform::World& world);
};

} // namespace holdout::app
