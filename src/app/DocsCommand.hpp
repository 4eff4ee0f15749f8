// `holdout docs [FILE]`: writes the reference of every component type, record type, content
// file kind and enumeration, generated from the field declarations (tools/ReferenceWriter), to
// FILE (docs/reference.md by default, "-" for standard output).
#pragma once

#include <string>

#include "app/Subcommand.hpp"

namespace holdout::app {

class DocsCommand {
public:
    explicit DocsCommand(Subcommand& app);
    bool selected() const { return command_.parsed(); }
    int execute();

private:
    Subcommand command_;
    std::string output_ = "docs/reference.md";
};

} // namespace holdout::app
