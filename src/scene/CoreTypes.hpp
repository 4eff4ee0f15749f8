// Registration of the component types of the rules and the deck: values, cards, the reign state and the swipe, in the order the registry lists them; part
// of GameTypes::registerAll, in a file of its own so that no one file compiles every header.
#pragma once

namespace holdout::platform {
class TypeRegistry;
}

namespace holdout {

class CoreTypes {
public:
    static void registerIn(platform::TypeRegistry& r);
};

} // namespace holdout
