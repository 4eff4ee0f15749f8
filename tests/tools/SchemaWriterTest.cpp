// The schemas generated from a registry of their own: a component's fields become closed
// properties (with "$schema" allowed), an enumeration takes its names and numbers, a list of
// records refers to one shared definition, an abstract type is no alternative of "component",
// and content files map to the schema of their kind by where they lie.
#include <gtest/gtest.h>

#include <span>

#include "platform/data/FieldCodec.hpp"
#include "platform/data/TypeRegistry.hpp"
#include "platform/world/Component.hpp"
#include "tools/SchemaValidator.hpp"
#include "tools/SchemaWriter.hpp"

namespace schemadoc {
enum class Shade { dark, light };

// Never added to the registry: the writer reaches it only through the element type of Stair's
// steps and defines it as "record-Step".
struct Step {
    int count = 0;
    static void describe(holdout::platform::Fields<Step>& f) { f.field("count", &Step::count); }
};

struct Base : holdout::platform::Component {
    float weight = 0;
    // This keeps Base abstract, and so out of the alternatives of "component", although it is
    // registered like Stair.
    virtual void pure() = 0;
    static void describe(holdout::platform::TypeBuilder<Base>& t) {
        t.field("weight", &Base::weight);
    }
};

struct Stair : Base {
    Shade shade = Shade::dark;
    std::vector<Step> steps;
    void pure() override {}
    static void describe(holdout::platform::TypeBuilder<Stair>& t) {
        // Brings in the fields of Base, so "weight" appears among Stair's own properties. A closed
        // schema without it would reject the inherited key.
        t.inherit<Base>("Base");
        t.field("shade", &Stair::shade).field("steps", &Stair::steps);
    }
};
} // namespace schemadoc

template <> struct holdout::platform::EnumTraits<schemadoc::Shade> {
    // This name, not the C++ one, makes the key of the definition: "enum-Stair.Shade".
    static std::string_view typeName() { return "Stair.Shade"; }
    static std::span<const EnumEntry> entries() {
        // Static, because the span returned does not own the entries and would otherwise point to
        // an array that is gone after the call.
        static constexpr EnumEntry e[] = {{0, "dark"}, {1, "light"}};
        return e;
    }
};

using holdout::platform::Json;
using holdout::tools::SchemaValidator;
using holdout::tools::SchemaWriter;

TEST(SchemaWriter, ComponentsFieldsEnumerationsAndRecordsFromTheDeclarations) {
    holdout::platform::TypeRegistry registry;
    registry.add<schemadoc::Base>("Base");
    registry.add<schemadoc::Stair>("Stair");
    // With no content kinds, only the schemas of scenes and templates remain, hence the two
    // expected below.
    const std::vector<holdout::tools::ContentKinds::Kind> kinds;
    const auto schemas = SchemaWriter(registry, kinds).schemas();
    ASSERT_EQ(schemas.size(), 2u); // scene and template
    const Json& scene = schemas.at("scene.schema.json");
    EXPECT_EQ(scene["$schema"], "https://json-schema.org/draft/2020-12/schema");
    const Json& defs = scene["$defs"];
    EXPECT_EQ(defs["component"]["oneOf"], Json::parse(R"([{"$ref": "#/$defs/component-Stair"}])"))
        << "an abstract type is placed by none";
    const Json& stair = defs["component-Stair"]["properties"];
    EXPECT_EQ(stair["weight"], Json::parse(R"({"type": "number"})")) << "inherited fields come too";
    EXPECT_EQ(stair["steps"],
              Json::parse(R"({"type": "array", "items": {"$ref": "#/$defs/record-Step"}})"));
    // Names come first, then numbers, so a file may write a shade either way; the valid scene
    // below uses both "light" and 0.
    EXPECT_EQ(defs["enum-Stair.Shade"]["enum"], Json::parse(R"(["dark", "light", 0, 1])"));

    // The generated schema is also put to use, which shows that its references resolve and that
    // objects nest through "children".
    SchemaValidator validator(scene);
    // "position" and "enabled" are accepted although Stair does not declare them, and the second
    // Stair leaves out its steps, so declared fields are optional.
    const Json good = Json::parse(R"({"$schema": "../schemas/scene.schema.json", "objects": [
        {"name": "Hall", "position": [0, 1], "components": [
            {"type": "Stair", "enabled": false, "shade": "light", "steps": [{"count": 3}]}],
         "children": [{"name": "Top", "components": [{"type": "Stair", "shade": 0}]}]}]})");
    EXPECT_EQ(validator.validate(good), std::vector<std::string>{});
    // Two mistakes in a nested object: "cont" beside a correct "count", and a component of the
    // abstract type. Each is reported once, in the order of the document.
    const Json bad = Json::parse(R"({"objects": [{"name": "Hall", "children": [{"components": [
        {"type": "Stair", "steps": [{"count": 3, "cont": 1}]}, {"type": "Base"}]}]}]})");
    EXPECT_EQ(
        validator.validate(bad),
        (std::vector<std::string>{
            "/objects/0/children/0/components/0/steps/0/cont: unknown key",
            "/objects/0/children/0/components/1/type: \"Base\" is not one of the allowed values"}));
    // A template may consist of a name and the template it extends, with no components of its own.
    const Json& templ = schemas.at("template.schema.json");
    EXPECT_TRUE(SchemaValidator(templ)
                    .validate(Json::parse(R"({"extends": "Card", "name": "x"})"))
                    .empty());
}

TEST(SchemaWriter, ContentFilesMapToTheSchemaOfTheirKind) {
    // A kind is either a single file, like project.json, or a folder. The field declarations can
    // be null here because the mapping looks only at paths.
    const std::vector<holdout::tools::ContentKinds::Kind> kinds = {
        {"project", "", "project.json", nullptr}, {"items", "assets/items", "", nullptr}};
    // Scenes and templates are mapped without being listed in kinds. An empty result means no
    // kind: a file in a subfolder of assets/items, a folder that no kind names, or an extension
    // other than .json.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"scenes/Game.json", "scene.schema.json"},
        {"templates/card_storm.json", "template.schema.json"},
        {"assets/items/medkit.json", "items.schema.json"},
        {"project.json", "project.schema.json"},
        {"assets/items/old/medkit.json", ""},
        {"assets/quests/q.json", ""},
        {"scenes/notes.txt", ""},
    };
    for (const auto& [path, schema] : cases)
        EXPECT_EQ(SchemaWriter::schemaFileOf(path, kinds), schema) << path;
}
