// Registration of the component types of the scene components: delays, exit, back-key screens, switches and keys to event lists, in the order the registry lists them; part
// of GameTypes::registerAll, in a file of its own so that no one file compiles every header.
#pragma once

namespace holdout::platform {
class TypeRegistry;
}

namespace holdout {

class SceneTypes {
public:
    static void registerIn(platform::TypeRegistry& r);
};

} // namespace holdout
