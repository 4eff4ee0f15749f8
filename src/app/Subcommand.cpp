// The tools' command declarations on CLI11.
#include "app/Subcommand.hpp"

#include <CLI/CLI.hpp> // command-line parsing

#include <vector>

namespace holdout::app {

Subcommand::Option& Subcommand::Option::required() {
    option_->required();
    return *this;
}

Subcommand::Option& Subcommand::Option::needs(const Option& other) {
    option_->needs(other.option_);
    return *this;
}

Subcommand::Option& Subcommand::Option::positive() {
    option_->check(CLI::PositiveNumber);
    return *this;
}

Subcommand::Option& Subcommand::Option::oneOf(std::initializer_list<const char*> names) {
    option_->check(CLI::IsMember(std::vector<std::string>(names.begin(), names.end())));
    return *this;
}

Subcommand::Option& Subcommand::Option::range(int min, int max) {
    option_->check(CLI::Range(min, max));
    return *this;
}

// --- declaring

Subcommand Subcommand::subcommand(const std::string& name, const std::string& description) {
    return Subcommand(*app_->add_subcommand(name, description));
}

Subcommand::Option Subcommand::option(const std::string& name, std::string& target,
                                      const std::string& help) {
    return Option(app_->add_option(name, target, help));
}

Subcommand::Option Subcommand::option(const std::string& name, int& target,
                                      const std::string& help) {
    return Option(app_->add_option(name, target, help));
}

Subcommand::Option Subcommand::option(const std::string& name, std::uint64_t& target,
                                      const std::string& help) {
    return Option(app_->add_option(name, target, help));
}

Subcommand::Option Subcommand::option(const std::string& name, float& target,
                                      const std::string& help) {
    return Option(app_->add_option(name, target, help));
}

void Subcommand::flag(const std::string& name, bool& target, const std::string& help) {
    app_->add_flag(name, target, help);
}

void Subcommand::requireSubcommand() {
    app_->require_subcommand(1);
}

// --- after parsing

bool Subcommand::parsed() const {
    return app_->parsed();
}

} // namespace holdout::app
