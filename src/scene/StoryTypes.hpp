// Registration of the component types of the story: score, translations and text displays, the game dictionary, the game log, the leader and the archive of fallen leaders, in the order the registry lists them; part
// of GameTypes::registerAll, in a file of its own so that no one file compiles every header.
#pragma once

namespace holdout::platform {
class TypeRegistry;
}

namespace holdout {

class StoryTypes {
public:
    static void registerIn(platform::TypeRegistry& r);
};

} // namespace holdout
