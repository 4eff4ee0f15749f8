// A validator for the JSON Schema keywords our schemas use (SchemaWriter): $ref into the same
// document's "$defs", type, enum, const, pattern, properties, required, additionalProperties,
// items, minItems, maxItems, anyOf and oneOf. A oneOf whose alternatives are told apart by the
// const of one property ("type" of a component) is decided by that property, so a mistake in a
// component is reported in its own terms rather than as "matches no alternative".
#pragma once

#include <string>
#include <vector>

#include "platform/data/Json.hpp"

namespace holdout::tools {

class SchemaValidator {
public:
    // `schema` must outlive the validator.
    explicit SchemaValidator(const platform::Json& schema) : root_(schema) {}

    // The problems of `instance`, each "<JSON path>: <what>" ("/components/0/valueAd: unknown
    // key"); none when it is valid.
    std::vector<std::string> validate(const platform::Json& instance) const;

private:
    void check(const platform::Json& schema, const platform::Json& value, const std::string& path,
               std::vector<std::string>& problems) const;
    const platform::Json* resolve(const std::string& reference) const;
    bool matches(const platform::Json& schema, const platform::Json& value) const;

    const platform::Json& root_;
};

} // namespace holdout::tools
