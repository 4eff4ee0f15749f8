// The layer rules of the source tree, checked over its #include lines: every target sees all of
// src/, so only this check keeps the platform free of game code, the game free of front ends
// and each platform folder below the ones it serves. The layer order is the one
// docs/architecture.md describes; the two must change together.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace holdout::testing {

struct IncludeViolation {
    std::string file; // relative to the scanned folder, "platform/data/FieldCodec.hpp"
    int line = 0;
    std::string include; // as written between the quotes or brackets
    std::string rule;    // the rule broken, in words

    // "platform/data/FieldCodec.hpp:17: includes "platform/ui/Sprite.hpp": <rule>"
    std::string describe() const;
};

// Every include under `sourceRoot` (the src/ folder) that breaks a layer rule, in file and line
// order. Includes that name no file of the tree (the standard library, packages) are passed by.
std::vector<IncludeViolation> findIncludeViolations(const std::filesystem::path& sourceRoot);

// The layer of a platform folder ("math" 0 ... "anim" 5; files at the platform's root above
// them all), -1 for a folder the order does not know (itself a violation).
int platformLayer(const std::string& folder);

} // namespace holdout::testing
