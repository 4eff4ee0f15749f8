// `holdout sim`: plays many reigns with a policy and prints their statistics; with --report, also
// plays them with every other policy and writes the balancing report page (SimReport).
#pragma once

#include <cstdint>
#include <string>

#include "app/Subcommand.hpp"
#include "frontends/headless/ReignSimulator.hpp"

namespace holdout::app {

class SimCommand {
public:
    explicit SimCommand(Subcommand& app);
    bool selected() const { return command_.parsed(); }
    int execute();

private:
    // One simulation of `policy` with the command's options, a progress bar on a terminal.
    headless::SimResult simulate(const std::string& contentDir, const std::string& policy) const;
    // The report over every policy, `chosen` being the result of --policy; false after saying
    // why on standard error.
    bool writeReport(const std::string& contentDir, const headless::SimResult& chosen) const;

    Subcommand command_;
    std::string content_, policy_ = "random", report_;
    int reigns_ = 100, threads_ = 1, career_ = 20;
    std::uint64_t seed_ = 1;
    bool json_ = false;
};

} // namespace holdout::app
