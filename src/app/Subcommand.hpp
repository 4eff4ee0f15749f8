// One command of the `holdout` command line as the tools declare it: options bound to variables,
// flags, and nested subcommands. A thin face of the CLI11 parser, which only Subcommand.cpp and
// main.cpp include: the parser is a heavy header, and the tools need little of it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace holdout::app {

class Subcommand {
public:
    explicit Subcommand(CLI::App& app) : app_(&app) {}

    // An option of this command, refined in place.
    class Option {
    public:
        explicit Option(CLI::Option* option) : option_(option) {}
        Option& required();
        // Given only together with `other`.
        Option& needs(const Option& other);
        // Checks on the value: a number above zero, one of `names`, a whole number in [min, max].
        Option& positive();
        Option& oneOf(std::initializer_list<const char*> names);
        Option& range(int min, int max);

    private:
        CLI::Option* option_;
    };

    // --- declaring
    Subcommand subcommand(const std::string& name, const std::string& description);
    // `name` is "--long", "--long,-s", or a positional's name.
    Option option(const std::string& name, std::string& target, const std::string& help);
    Option option(const std::string& name, int& target, const std::string& help);
    Option option(const std::string& name, std::uint64_t& target, const std::string& help);
    Option option(const std::string& name, float& target, const std::string& help);
    void flag(const std::string& name, bool& target, const std::string& help);
    // Exactly one of the subcommands must be given.
    void requireSubcommand();

    // --- after parsing
    bool parsed() const;

private:
    CLI::App* app_;
};

} // namespace holdout::app
