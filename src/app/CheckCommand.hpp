// `holdout check`: loads every scene and template of a content folder, reports content errors
// and runs the designer diagnostics once each scene has woken. Exit status 1 when anything was
// reported at error level.
#pragma once

#include <CLI/CLI.hpp> // command-line parsing

#include <string>

namespace holdout::platform {
class World;
}

namespace holdout::app {

class CheckCommand {
public:
    explicit CheckCommand(CLI::App& app);
    bool selected() const { return command_->parsed(); }
    int execute();

private:
    void checkProject(platform::World& world);

    CLI::App* command_;
    std::string content_;
};

} // namespace holdout::app
