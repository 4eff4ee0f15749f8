// `holdout sim`: plays many reigns with a policy and prints their statistics.
#pragma once

#include <cstdint>
#include <string>

#include "app/Subcommand.hpp"

namespace holdout::app {

class SimCommand {
public:
    explicit SimCommand(Subcommand& app);
    bool selected() const { return command_.parsed(); }
    int execute();

private:
    Subcommand command_;
    std::string content_, policy_ = "random";
    int reigns_ = 100, threads_ = 1, career_ = 20;
    std::uint64_t seed_ = 1;
    bool json_ = false;
};

} // namespace holdout::app
