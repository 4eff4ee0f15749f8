// The designer's reference as Markdown, generated from the field declarations: every registered
// component type (its bases, fields with their types, bindable operations), every record type
// those fields hold, the declared content file kinds and every enumeration with its names.
// `holdout docs` writes it to docs/reference.md; a test keeps the committed file current.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/data/TypeRegistry.hpp"
#include "tools/ContentKinds.hpp"

namespace holdout::tools {

class ReferenceWriter {
public:
    ReferenceWriter(const platform::TypeRegistry& registry,
                    const std::vector<ContentKinds::Kind>& kinds);

    std::string markdown() const;

private:
    struct Record {
        std::string name; // unique among records: the owner name, numbered on a clash
        const platform::FieldList* fields = nullptr;
    };

    // Collects the records and enumerations a field list reaches, at any depth.
    void collect(const platform::FieldList& fields);
    void addRecord(const platform::FieldList& fields);
    void collectValue(const platform::ValueOps& ops, const std::string& typeName);
    std::string typeText(const platform::ValueOps& ops, const std::string& typeName) const;
    std::string fieldTable(const platform::FieldList& fields) const;

    const platform::TypeRegistry& registry_;
    const std::vector<ContentKinds::Kind>& kinds_;
    std::vector<Record> records_; // in the order first reached
    std::map<const platform::FieldList*, std::string> recordNames_;
    std::map<std::string, std::vector<std::string>> enums_; // by type name: names in order
};

} // namespace holdout::tools
