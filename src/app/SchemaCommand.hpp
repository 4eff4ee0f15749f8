// `holdout schema [DIR]`: writes the JSON Schemas of every content file kind, generated from
// the field declarations (tools/SchemaWriter), into DIR (by default the default game's
// schemas/ folder, which its content files name in their "$schema" keys).
#pragma once

#include <string>

#include "app/Subcommand.hpp"

namespace holdout::app {

class SchemaCommand {
public:
    explicit SchemaCommand(Subcommand& app);
    bool selected() const { return command_.parsed(); }
    int execute();

private:
    Subcommand command_;
    std::string dir_;
};

} // namespace holdout::app
