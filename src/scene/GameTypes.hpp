// Registration of every component type of the game system (and the platform's own) with the
// type registry, so scenes and templates can name them. The program calls it through its
// start-up (GameBoot::startProgram), tests and benchmarks directly; repeated calls do nothing.
#pragma once

namespace holdout {

class GameTypes {
public:
    static void registerAll();
};

} // namespace holdout
