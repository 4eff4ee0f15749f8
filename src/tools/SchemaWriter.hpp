// JSON Schemas (draft 2020-12) of every content file kind, generated from the field
// declarations: scene files and templates (object descriptions, whose components are a oneOf
// keyed by "type"), the project settings and each asset kind. Each schema stands alone (its
// records, enumerations and components in its own "$defs"), so an editor needs no other file.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/data/Json.hpp"
#include "platform/data/TypeRegistry.hpp"
#include "tools/ContentKinds.hpp"

namespace holdout::tools {

class SchemaWriter {
public:
    SchemaWriter(const platform::TypeRegistry& registry,
                 const std::vector<ContentKinds::Kind>& kinds);

    // The schemas by file name ("scene.schema.json", "items.schema.json", ...).
    std::map<std::string, platform::Json> schemas() const;
    // The schema file of a content file given by its path under the content folder
    // ("templates/card_storm.json" -> "template.schema.json"), or "" for files of no kind.
    static std::string schemaFileOf(const std::string& relativePath,
                                    const std::vector<ContentKinds::Kind>& kinds);

private:
    struct Defs {
        platform::Json defs = platform::Json::object();
        std::map<const platform::FieldList*, std::string> records;
    };

    platform::Json value(const platform::ValueOps& ops, const std::string& typeName,
                         Defs& defs) const;
    std::string record(const platform::FieldList& fields, Defs& defs) const;
    platform::Json properties(const platform::FieldList& fields, Defs& defs) const;
    // The object and component definitions of scene files and templates.
    void objectDefs(Defs& defs) const;
    platform::Json document(const std::string& title, platform::Json root, Defs& defs) const;

    const platform::TypeRegistry& registry_;
    const std::vector<ContentKinds::Kind>& kinds_;
};

} // namespace holdout::tools
