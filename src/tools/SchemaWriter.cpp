// Each declared field type maps to what its codec accepts: numbers, whole numbers, true/false
// (or 0/1), texts, an enumeration's names or numbers, lists, records (closed: their codecs
// report unknown keys), vectors and colours as lists or objects, and references as texts (or
// null). Types this writer does not know accept any value, so a schema never rejects what loads.
#include "tools/SchemaWriter.hpp"

#include "platform/data/EnumTraits.hpp"
#include "platform/data/ValueOps.hpp"

namespace holdout::tools {

using platform::FieldList;
using platform::Json;
using platform::ValueOps;

namespace {
// value() strips this prefix to get the element's type name, so it must agree with how the field
// declarations name list types.
constexpr std::string_view listPrefix = "list of ";
constexpr const char* dialect = "https://json-schema.org/draft/2020-12/schema";

Json typed(const char* type) {
    return Json{{"type", type}};
}

// Both bounds are inclusive: numbers(3, 4) takes three colour channels with an optional fourth.
Json numbers(std::size_t min, std::size_t max) {
    return Json{
        {"type", "array"}, {"items", typed("number")}, {"minItems", min}, {"maxItems", max}};
}

// No key is required, so {"x": 1} is valid for a vector, but a key outside the list is rejected.
Json numberObject(std::initializer_list<const char*> keys) {
    Json props = Json::object();
    for (const char* key : keys)
        props[key] = typed("number");
    return Json{{"type", "object"}, {"properties", props}, {"additionalProperties", false}};
}

Json textOrNull(const std::string& description) {
    return Json{{"type", Json::array({"string", "null"})}, {"description", description}};
}

// Replaces the characters that have a meaning in a JSON pointer or a URI fragment, so that
// defRef() can use the name unescaped and SchemaValidator can look it up literally: kind
// "component" and name "UI/Text" give "component-UI_Text". The kind in front keeps records,
// enumerations and components apart, and apart from the fixed names "object" and "component".
std::string defName(std::string_view kind, const std::string& name) {
    std::string out(kind);
    out += '-';
    for (char c : name)
        out += (c == '/' || c == '~' || c == ' ' || c == '#') ? '_' : c;
    return out;
}

// Expects a finished definition name, from defName() or one of the fixed ones; it escapes nothing.
Json defRef(const std::string& def) {
    return Json{{"$ref", "#/$defs/" + def}};
}

// The scalar and value types every codec of that name reads.
Json plainValue(const std::string& typeName) {
    if (typeName == "int") return typed("integer");
    if (typeName == "float") return typed("number");
    // Both spellings must be listed, because JSON equality does not treat true as 1 or false as 0.
    if (typeName == "bool") return Json{{"enum", Json::array({true, false, 0, 1})}};
    if (typeName == "string") return typed("string");
    if (typeName == "vector2")
        return Json{{"anyOf", Json::array({numbers(2, 2), numberObject({"x", "y"})})}};
    // Two numbers are enough for a vector3, so z may be left out of the list form.
    if (typeName == "vector3")
        return Json{{"anyOf", Json::array({numbers(2, 3), numberObject({"x", "y", "z"})})}};
    // The pattern looks only at the leading "#"; the number and kind of digits after it are not
    // checked by the schema.
    if (typeName == "colour")
        return Json{{"anyOf", Json::array({Json{{"type", "string"}, {"pattern", "^#"}},
                                           numbers(3, 4), numberObject({"r", "g", "b", "a"})})},
                    {"description", "\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]"}};
    if (typeName == "sprite") return textOrNull("an image path under the content folder");
    if (typeName == "font") return textOrNull("a font path under the content folder");
    if (typeName == "video") return textOrNull("a video path under the content folder");
    if (typeName == "audio clip") return textOrNull("a sound file path (WAV or Ogg Vorbis) under the content folder");
    if (typeName == "object") return textOrNull("an object path such as \"/Canvas/Card\"");
    if (typeName == "component")
        return textOrNull("a component reference such as \"/Canvas/Card#Text\"");
    if (typeName == "template") return textOrNull("a template name");
    // The suffix " asset" is 6 characters long, so "items asset" is described as the name of an
    // asset of items. The ends_with test keeps the subtraction from going below zero.
    if (typeName.ends_with(" asset"))
        return textOrNull("the name of an asset of " + typeName.substr(0, typeName.size() - 6));
    if (typeName == "event list") {
        // Only "call" is required. The empty schema for "arg" accepts any value, and since
        // additionalProperties is not set, other keys pass as well.
        Json binding = {
            {"type", "object"},
            {"required", Json::array({"call"})},
            {"properties",
             {{"call", {{"type", "string"}, {"description", "\"/Object#Type.operation\""}}},
              {"arg", Json::object()},
              {"dynamic", typed("boolean")}}}};
        return Json{{"type", "array"}, {"items", binding}};
    }
    return Json::object(); // a codec of its own (curves, animator parameters): any value
}
} // namespace

SchemaWriter::SchemaWriter(const platform::TypeRegistry& registry,
                           const std::vector<ContentKinds::Kind>& kinds)
    : registry_(registry), kinds_(kinds) {}

// The shape given by the ops decides first; the type name counts only when they offer no record,
// element or enumeration. Records and enumerations are added to defs and returned as a $ref,
// everything else is written in place.
Json SchemaWriter::value(const ValueOps& ops, const std::string& typeName, Defs& defs) const {
    if (ops.fields) return defRef(record(ops.fields(), defs));
    // This kind of record may also be null, unlike the one above.
    if (ops.recordShape)
        return Json{{"anyOf", Json::array({defRef(record(ops.recordShape(), defs)), Json{{"type", "null"}}})}};
    if (ops.element) {
        // Takes one level off and recurses: "list of int" becomes "int" and gives an array whose
        // items are integers. A name without the prefix is passed on unchanged.
        std::string inner =
            typeName.rfind(listPrefix, 0) == 0 ? typeName.substr(listPrefix.size()) : typeName;
        return Json{{"type", "array"}, {"items", value(*ops.element, inner, defs)}};
    }
    if (ops.enumEntries) {
        const std::string def = defName("enum", typeName);
        // An enumeration is defined once per document, however many fields use it.
        if (!defs.defs.contains(def)) {
            Json names = Json::array(), values = Json::array();
            for (const platform::EnumEntry& e : ops.enumEntries()) {
                names.push_back(std::string(e.name));
                values.push_back(e.value);
            }
            // The numbers go after all the names in the same enum list, so a file may hold either
            // form.
            for (const Json& v : values)
                names.push_back(v);
            defs.defs[def] = {{"description", typeName + ": a name or its number"},
                              {"enum", names}};
        }
        return defRef(def);
    }
    return plainValue(typeName);
}

Json SchemaWriter::properties(const FieldList& fields, Defs& defs) const {
    Json props = Json::object();
    // Records, components and asset files are closed, so a "$schema" key that points an editor at
    // its schema would be an unknown key without this entry.
    props["$schema"] = typed("string");
    for (const platform::Field& f : fields.list())
        props[f.name] = value(*f.ops, f.typeName, defs);
    return props;
}

// Records are recognised by the address of their field list, so a field list must stay at one
// address while a document is built. Two lists with the same owner name get separate definitions:
// the first "record-Item", the second "record-Item_2".
std::string SchemaWriter::record(const FieldList& fields, Defs& defs) const {
    if (auto it = defs.records.find(&fields); it != defs.records.end()) return it->second;
    std::string name = defName("record", fields.ownerName());
    for (int n = 2; defs.defs.contains(name); ++n)
        name = defName("record", fields.ownerName() + "_" + std::to_string(n));
    // Must happen before properties() walks the fields: a record that reaches itself then finds
    // its name here and returns, where it would otherwise recurse without end. The empty
    // definition below also reserves the name against nested records of the same owner name.
    defs.records[&fields] = name;
    defs.defs[name] = Json::object(); // placed first: a record may hold itself
    Json schema = {{"type", "object"}, {"additionalProperties", false}};
    schema["properties"] = properties(fields, defs);
    defs.defs[name] = std::move(schema);
    return name;
}

// Adds the fixed definitions "component" and "object" along with one for each creatable component
// type. Scene and template roots refer to these names, so this has to run before their document()
// call.
void SchemaWriter::objectDefs(Defs& defs) const {
    Json alternatives = Json::array();
    for (const auto& [name, type] : registry_.all()) {
        if (!type->creatable()) continue;
        Json props = properties(type->fields(), defs);
        // Set after the fields, so it wins over a field called "type". This const is what
        // SchemaValidator uses to pick the one alternative that a component is checked against.
        props["type"] = {{"const", name}};
        props["enabled"] = typed("boolean");
        const std::string def = defName("component", name);
        defs.defs[def] = {{"type", "object"},
                          {"required", Json::array({"type"})},
                          {"properties", std::move(props)},
                          {"additionalProperties", false}};
        alternatives.push_back(defRef(def));
    }
    // States the type key again beside the oneOf, so a component without one gets a message about
    // the missing key itself.
    defs.defs["component"] = {
        {"type", "object"},
        {"required", Json::array({"type"})},
        {"properties", {{"type", {{"type", "string"}, {"description", "the component type"}}}}},
        {"oneOf", std::move(alternatives)}};
    const Json transform = plainValue("vector3");
    // Refers to itself through children, so objects nest to any depth. No key is required, but
    // unknown ones are rejected.
    defs.defs["object"] = {
        {"type", "object"},
        {"properties",
         {{"$schema", typed("string")},
          {"name", typed("string")},
          {"active", typed("boolean")},
          {"tag", typed("string")},
          {"persistent", typed("boolean")},
          {"template",
           {{"type", "string"}, {"description", "a template this object is an instance of"}}},
          {"position", transform},
          {"rotation", transform},
          {"scale", transform},
          {"components", {{"type", "array"}, {"items", defRef("component")}}},
          {"children", {{"type", "array"}, {"items", defRef("object")}}}}},
        {"additionalProperties", false}};
}

// Call it last: it moves the collected definitions out, so everything the root refers to must
// already be in defs, and defs cannot serve another document afterwards.
Json SchemaWriter::document(const std::string& title, Json root, Defs& defs) const {
    Json out = {{"$schema", dialect}, {"title", title}};
    for (auto& [key, v] : root.items())
        out[key] = v;
    out["$defs"] = std::move(defs.defs);
    return out;
}

std::map<std::string, Json> SchemaWriter::schemas() const {
    std::map<std::string, Json> out;
    {
        Defs defs;
        objectDefs(defs);
        Json root = {{"type", "object"},
                     {"required", Json::array({"objects"})},
                     {"properties",
                      {{"$schema", typed("string")},
                       {"objects", {{"type", "array"}, {"items", defRef("object")}}}}}};
        out["scene.schema.json"] =
            document("Holdout scene file (scenes/NAME.json)", std::move(root), defs);
    }
    {
        Defs defs;
        objectDefs(defs);
        // A template is an object description that may extend another template.
        Json root = defs.defs["object"];
        // Changes the copy only. Children still refer to the "object" definition, so "extends" is
        // accepted at the root of a template and not on the objects inside it.
        root["properties"]["extends"] = {{"type", "string"},
                                         {"description", "the base template's name"}};
        out["template.schema.json"] =
            document("Holdout template (templates/NAME.json)", std::move(root), defs);
    }
    for (const ContentKinds::Kind& kind : kinds_) {
        Defs defs;
        Json root = {{"type", "object"}, {"additionalProperties", false}};
        root["properties"] = properties(*kind.fields, defs);
        // A kind with no file of its own is a folder of files, which the title shows as
        // "folder/NAME.json".
        const std::string where = kind.file.empty() ? kind.folder + "/NAME.json" : kind.file;
        out[kind.name + ".schema.json"] =
            document("Holdout " + kind.name + " (" + where + ")", std::move(root), defs);
    }
    return out;
}

// Expects a path with forward slashes. Scenes and templates are tested before the declared kinds.
std::string SchemaWriter::schemaFileOf(const std::string& relativePath,
                                       const std::vector<ContentKinds::Kind>& kinds) {
    auto under = [&relativePath](const std::string& folder) {
        // The file must lie directly in the folder: for "templates/card_storm.json" the search for
        // another slash starts at index 10 and finds none, while "templates/sub/a.json" is
        // refused.
        return relativePath.rfind(folder + "/", 0) == 0 &&
               relativePath.find('/', folder.size() + 1) == std::string::npos &&
               relativePath.ends_with(".json");
    };
    if (under("scenes")) return "scene.schema.json";
    if (under("templates")) return "template.schema.json";
    for (const ContentKinds::Kind& kind : kinds)
        if (kind.file.empty() ? under(kind.folder) : relativePath == kind.file)
            return kind.name + ".schema.json";
    return "";
}

} // namespace holdout::tools
