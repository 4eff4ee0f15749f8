// The tools' command declarations on CLI11.
#include "app/Subcommand.hpp"

#include <CLI/CLI.hpp> // command-line parsing

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace holdout::app {
namespace {

// The value as the user wrote it, cut short: a message never repeats a 300-digit number.
std::string shortened(const std::string& text) {
    return text.size() <= 24 ? text : text.substr(0, 20) + "...";
}

// A number above zero, told in a short message (CLI11's own check prints the type's whole range).
const CLI::Validator positiveNumber(
    [](std::string& input) -> std::string {
        char* end = nullptr;
        const double v = std::strtod(input.c_str(), &end);
        if (end == input.c_str() || *end != '\0' || !std::isfinite(v) || !(v > 0))
            return "expected a number above zero, got " + shortened(input);
        return {};
    },
    "POSITIVE");

// A whole number that fits 64 bits without a sign (a seed), in digits; CLI11 alone takes "-1"
// and numbers past the range without a word and runs with some other value.
const CLI::Validator unsignedNumber(
    [](std::string& input) -> std::string {
        std::uint64_t v = 0;
        const char* last = input.data() + input.size();
        auto [end, ec] = std::from_chars(input.data(), last, v);
        if (input.empty() || ec != std::errc() || end != last)
            return "expected a whole number from 0 to 18446744073709551615, got " +
                   shortened(input);
        return {};
    },
    "UINT64");

} // namespace

Subcommand::Option& Subcommand::Option::required() {
    option_->required();
    return *this;
}

Subcommand::Option& Subcommand::Option::needs(const Option& other) {
    option_->needs(other.option_);
    // Said in the description: the help's option column has no room for it.
    option_->description(option_->get_description() + " (with " + other.option_->get_name() + ")");
    return *this;
}

Subcommand::Option& Subcommand::Option::positive() {
    option_->check(positiveNumber);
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
    // Options of a command are taken after its subcommands too ("prefs set --secure K V").
    CLI::App* sub = app_->add_subcommand(name, description);
    sub->fallthrough();
    return Subcommand(*sub);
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
    return Option(app_->add_option(name, target, help)->check(unsignedNumber));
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
