// The keywords are checked in one recursive walk; an unknown keyword is passed over, as the
// standard asks of annotations. References name "#/$defs/NAME" in the same document.
#include "tools/SchemaValidator.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <regex>

namespace holdout::tools {

using platform::Json;

namespace {
bool hasType(const Json& value, const std::string& type) {
    if (type == "object") return value.is_object();
    if (type == "array") return value.is_array();
    if (type == "string") return value.is_string();
    if (type == "boolean") return value.is_boolean();
    if (type == "null") return value.is_null();
    if (type == "number") return value.is_number();
    if (type == "integer")
        return value.is_number_integer() ||
               (value.is_number_float() && std::floor(value.get<double>()) == value.get<double>());
    return false;
}

// Keeps quoted values short in messages: a dump of up to 60 bytes stays whole, and one of 61 is
// cut to 57 plus three dots, which is 60 again.
std::string shown(const Json& value) {
    std::string text = value.dump();
    return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

// The document root has an empty path, so its problems are reported under "/".
std::string at(const std::string& path) {
    return path.empty() ? "/" : path;
}

// The property whose const tells the alternatives of a oneOf apart, and the alternatives'
// schemas by that const; empty when they are not told apart that way.
std::string discriminator(const Json& alternatives,
                          const std::function<const Json*(const Json&)>& deref) {
    for (const char* key : {"type"}) {
        // Starts false for an empty list, so a oneOf without alternatives is not treated as told
        // apart by a key.
        bool all = !alternatives.empty();
        for (const Json& a : alternatives) {
            const Json* s = deref(a);
            // The order of the tests matters: deref gives null for a reference that names nothing,
            // and the const operator[] may only be used on a key known to exist. One alternative
            // without the const rules the key out for the whole oneOf.
            all = all && s && s->contains("properties") && (*s)["properties"].contains(key) &&
                  (*s)["properties"][key].contains("const");
        }
        if (all) return key;
    }
    return "";
}
} // namespace

std::vector<std::string> SchemaValidator::validate(const Json& instance) const {
    std::vector<std::string> problems;
    check(root_, instance, "", problems);
    return problems;
}

// Everything after the prefix is taken as one literal key: "#/$defs/record-Item" looks up
// "record-Item". No pointer escapes are decoded, so definition names must not need them. Returns
// null for any other form of reference and for a name that is not defined.
const Json* SchemaValidator::resolve(const std::string& reference) const {
    const std::string prefix = "#/$defs/";
    if (reference.rfind(prefix, 0) != 0) return nullptr;
    auto defs = root_.find("$defs");
    if (defs == root_.end()) return nullptr;
    auto it = defs->find(reference.substr(prefix.size()));
    return it == defs->end() ? nullptr : &*it;
}

// Runs the full check into a list of its own, so the problems of an alternative that does not fit
// stay out of the caller's report.
bool SchemaValidator::matches(const Json& schema, const Json& value) const {
    std::vector<std::string> problems;
    check(schema, value, "", problems);
    return problems.empty();
}

// Appends to problems and leaves what is already there. The path grows by "/key" or "/index" with
// each step into the value. A $ref steps to another schema but stays on the same value, so
// definitions that refer to themselves must do so through properties or items for the walk to end.
void SchemaValidator::check(const Json& schema, const Json& value, const std::string& path,
                            std::vector<std::string>& problems) const {
    if (!schema.is_object()) return;
    if (auto r = schema.find("$ref"); r != schema.end()) {
        const Json* target = r->is_string() ? resolve(r->get<std::string>()) : nullptr;
        if (!target) {
            problems.push_back(at(path) + ": the schema's reference " + shown(*r) +
                               " names nothing");
            // Without its target the value cannot be judged, so the keywords beside the reference
            // are skipped too.
            return;
        }
        // No return here: keywords standing next to $ref apply in addition to those of its target.
        check(*target, value, path, problems);
    }
    if (auto t = schema.find("type"); t != schema.end()) {
        bool ok = false;
        if (t->is_string()) ok = hasType(value, t->get<std::string>());
        // Handles the list form of type, where one fitting name is enough; for a single name the
        // loop runs over an empty array. With ["string","null"], the value null passes and 5 is
        // reported.
        for (const Json& one : t->is_array() ? *t : Json::array())
            ok = ok || hasType(value, one.get<std::string>());
        if (!ok) {
            problems.push_back(at(path) + ": expected " +
                               (t->is_string() ? t->get<std::string>() : t->dump()) + ", got " +
                               shown(value));
            // A value of the wrong type would fail most of the later keywords as well, so only the
            // type is reported.
            return;
        }
    }
    if (auto c = schema.find("const"); c != schema.end() && *c != value)
        problems.push_back(at(path) + ": expected " + shown(*c) + ", got " + shown(value));
    if (auto e = schema.find("enum");
        e != schema.end() && std::find(e->begin(), e->end(), value) == e->end())
        problems.push_back(at(path) + ": " + shown(value) + " is not one of the allowed values");
    // The pattern is searched for, not matched against the whole text: "^#" accepts "#FF0000"
    // because only the start is anchored. Values that are not strings are left to the type
    // keyword.
    if (auto p = schema.find("pattern");
        p != schema.end() && value.is_string() &&
        !std::regex_search(value.get<std::string>(), std::regex(p->get<std::string>())))
        problems.push_back(at(path) + ": " + shown(value) + " does not match " + p->dump());

    if (value.is_object()) {
        const Json* props = schema.contains("properties") ? &schema["properties"] : nullptr;
        if (auto req = schema.find("required"); req != schema.end())
            for (const Json& key : *req)
                if (!value.contains(key.get<std::string>()))
                    problems.push_back(at(path) + ": the key \"" + key.get<std::string>() +
                                       "\" is missing");
        // A key with a declared property is checked against that schema. Other keys are an error
        // when additionalProperties is false, are checked against it when it is a schema, and are
        // accepted when it is true or absent.
        auto extra = schema.find("additionalProperties");
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string child = path + "/" + it.key();
            if (props && props->contains(it.key()))
                check((*props)[it.key()], it.value(), child, problems);
            else if (extra != schema.end() && extra->is_boolean() && !extra->get<bool>())
                problems.push_back(child + ": unknown key");
            else if (extra != schema.end() && extra->is_object())
                check(*extra, it.value(), child, problems);
        }
    }
    if (value.is_array()) {
        if (auto n = schema.find("minItems");
            n != schema.end() && value.size() < n->get<std::size_t>())
            problems.push_back(at(path) + ": expected at least " + n->dump() + " item(s)");
        if (auto n = schema.find("maxItems");
            n != schema.end() && value.size() > n->get<std::size_t>())
            problems.push_back(at(path) + ": expected at most " + n->dump() + " item(s)");
        if (auto items = schema.find("items"); items != schema.end())
            for (std::size_t i = 0; i < value.size(); ++i)
                check(*items, value[i], path + "/" + std::to_string(i), problems);
    }
    // Reports one problem for the whole anyOf instead of those of each alternative. The hint is
    // built from the alternatives' own type keywords, such as "(array or object)" for a vector; an
    // alternative that is just a $ref adds nothing to it.
    if (auto any = schema.find("anyOf"); any != schema.end()) {
        bool ok =
            std::any_of(any->begin(), any->end(), [&](const Json& s) { return matches(s, value); });
        if (!ok) {
            std::string forms;
            for (const Json& s : *any)
                if (auto d = s.find("type"); d != s.end())
                    forms += (forms.empty() ? "" : " or ") +
                             (d->is_string() ? d->get<std::string>() : d->dump());
            problems.push_back(at(path) + ": " + shown(value) + " has none of the allowed forms" +
                               (forms.empty() ? "" : " (" + forms + ")"));
        }
    }
    if (auto one = schema.find("oneOf"); one != schema.end()) {
        // Follows a single reference. If the target is itself just a $ref, it has no properties of
        // its own and the oneOf is decided by counting.
        auto deref = [this](const Json& s) -> const Json* {
            if (auto r = s.find("$ref"); r != s.end() && r->is_string())
                return resolve(r->get<std::string>());
            return &s;
        };
        const std::string key = discriminator(*one, deref);
        if (!key.empty() && value.is_object() && value.contains(key)) {
            const Json* chosen = nullptr;
            // The dereference cannot give null here, since discriminator() returned a key only
            // after every alternative resolved and had the const. If two alternatives shared a
            // const, the later one would be chosen.
            for (const Json& a : *one)
                if ((*deref(a))["properties"][key]["const"] == value[key]) chosen = &a;
            if (chosen)
                check(*chosen, value, path, problems);
            else
                problems.push_back(path + "/" + key + ": " + shown(value[key]) +
                                   " is not one of the allowed values");
        } else {
            // Reached when no property tells the alternatives apart, or when the value is not an
            // object or lacks that property. Exactly one alternative must fit, so both zero and
            // two matches are reported.
            std::size_t count = 0;
            for (const Json& s : *one)
                count += matches(s, value) ? 1 : 0;
            if (count != 1)
                problems.push_back(at(path) + ": " + shown(value) + " matches " +
                                   std::to_string(count) + " of the alternatives, not one");
        }
    }
}

} // namespace holdout::tools
