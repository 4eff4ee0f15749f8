// The kinds of content file whose fields come from a declaration (the project settings and each
// asset kind), with where their files lie. Scene files and templates hold object descriptions,
// which the reference and schema writers describe from the component types themselves.
#pragma once

#include <string>
#include <vector>

#include "platform/data/Fields.hpp"

namespace holdout::tools {

class ContentKinds {
public:
    struct Kind {
        std::string name;   // "items", "project"
        std::string folder; // "assets/items", or "" for a single file
        std::string file;   // "project.json" for a single file, "" for a folder of files
        const platform::FieldList* fields = nullptr;
    };

    // The project settings first, then the asset kinds by folder name.
    static const std::vector<Kind>& all();
};

} // namespace holdout::tools
