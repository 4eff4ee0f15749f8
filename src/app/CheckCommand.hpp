// `holdout check`: loads every scene and template of a content folder, reports content errors
// and runs the designer diagnostics once each scene has woken; prints each problem once, as
// text or (--json) as one JSON document. Exit status 1 when anything was reported at error level.
#pragma once

#include <string>

#include "app/Subcommand.hpp"
#include "tools/QuestCheck.hpp"

namespace holdout::platform {
class World;
}

namespace holdout::app {

class CheckCommand {
public:
    explicit CheckCommand(Subcommand& app);
    bool selected() const { return command_.parsed(); }
    int execute();

private:
    void checkProject(platform::World& world);
    void checkQuests(platform::World& world);
    static tools::QuestCheck::ValueLimits sceneValueLimits();

    Subcommand command_;
    std::string content_;
    bool json_ = false;
    bool verbose_ = false;
};

} // namespace holdout::app
