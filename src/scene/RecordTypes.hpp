// Registration of the component types of what the camp keeps: the inventory, the quest book, the timeline and their views, in the order the registry lists them; part
// of GameTypes::registerAll, in a file of its own so that no one file compiles every header.
#pragma once

namespace holdout::platform {
class TypeRegistry;
}

namespace holdout {

class RecordTypes {
public:
    static void registerIn(platform::TypeRegistry& r);
};

} // namespace holdout
