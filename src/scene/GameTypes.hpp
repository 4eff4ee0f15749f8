// Registration of every component type of the game system (and the platform's own) with the
// type registry, so scenes and templates can name them. Called once at start-up by every
// front end, tool and test; repeated calls do nothing.
#pragma once

namespace holdout {

class GameTypes {
public:
    static void registerAll();
};

} // namespace holdout
