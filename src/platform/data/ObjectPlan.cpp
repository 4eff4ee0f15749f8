// Object plans: the checks of SceneBuilder's JSON walk made once. Whatever that walk would report
// (an unknown key or type, a value of the wrong kind, a missing template) leaves the object
// verbatim, so its messages come at every build with the same file and JSON path as before.
#include "platform/data/ObjectPlan.hpp"

#include <algorithm>

#include "platform/data/AssetDatabase.hpp"
#include "platform/data/ComponentType.hpp"
#include "platform/data/LoadContext.hpp"
#include "platform/data/TypeRegistry.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {
namespace {

// The compiled value of one field, or an empty setter when it must be read at each build.
Setter<Component> compileField(World& world, const ComponentType& type, const Field& field,
                               const Component& sample, const Json& value) {
    // The context lasts for this one call and logs nothing: a value that cannot be compiled leaves
    // an empty setter, and the build reads it again and reports it under its own path.
    LoadContext context({}, &world);
    context.setLogging(false);
    return type.fields().compile(field, sample, value, context);
}

} // namespace

// --- compiling

std::unique_ptr<ObjectPlan> ObjectPlan::compile(World& world, const Json& data,
                                                std::string_view templateName) {
    // Seeding the chain with the template's own name catches direct recursion. While "Card" is
    // compiled, a child {"template": "Card"} finds the name already there and stays verbatim, and
    // the rest of "Card" is still compiled.
    Nesting nesting;
    if (!templateName.empty()) nesting.templates.push_back(templateName);
    return compile(world, data, nesting, true);
}

// Never returns null: a description that cannot be compiled comes back as a verbatim plan, so a
// failing child does not spoil its parent. `newLevel` is false for the merged form of an instance,
// which counts as the same level as the object naming it.
std::unique_ptr<ObjectPlan> ObjectPlan::compile(World& world, const Json& data, Nesting& nesting,
                                                bool newLevel) {
    auto plan = std::make_unique<ObjectPlan>();
    plan->data_ = &data;
    bool compiled = false;
    if (!newLevel || nesting.depth < LoadContext::maxObjectDepth) {
        // The bool adds 1 or 0, and the same amount is taken off afterwards, so siblings all start
        // from the depth of their parent.
        nesting.depth += newLevel;
        compiled = plan->compileObject(world, nesting);
        nesting.depth -= newLevel;
    }
    if (!compiled) {
        // compileObject may have stored a name, settings or some components before it gave up. A
        // fresh plan drops these, so that a verbatim plan holds nothing but its JSON.
        plan = std::make_unique<ObjectPlan>();
        plan->data_ = &data;
        plan->verbatim_ = true;
    }
    return plan;
}

// Fills this plan from data_ and returns false as soon as something needs the JSON walk. The
// template branch pushes onto the chain only after its last failing return, so the chain is
// balanced on every path.
bool ObjectPlan::compileObject(World& world, Nesting& nesting) {
    const Json& data = *data_;
    if (!data.is_object()) return false;
    if (auto t = data.find("template"); t != data.end()) {
        if (!t->is_string()) return false;
        const std::string& name = t->get_ref<const std::string&>();
        if (std::find(nesting.templates.begin(), nesting.templates.end(), name) !=
            nesting.templates.end())
            return false; // an instance containing itself
        // No error text is asked for, because the verbatim build looks the template up again and
        // words the message itself.
        const Json* base = world.assets().templateData(name, nullptr);
        if (!base) return false;
        templateName_ = name;
        merged_ = *base;
        Json overrides = data;
        // The name must not reach merged_, or the compile below would take the merged object for
        // another instance of the same template and find it in the chain.
        overrides.erase("template");
        AssetDatabase::mergeObject(merged_, overrides);
        // The chain holds views. This one points into templateName_, which must stay unchanged
        // until the pop; popping lets two instances of one template stand side by side.
        nesting.templates.push_back(templateName_);
        // The instance plan points into merged_, so merged_ must be complete before this call and
        // untouched after it. If the merged form itself cannot be compiled, only the inner plan is
        // verbatim and this one still adds the template's name to the path.
        instance_ = compile(world, merged_, nesting, false);
        nesting.templates.pop_back();
        return true;
    }
    const Json* components = nullptr;
    const Json* children = nullptr;
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        if (key == "name") {
            if (!value.is_string()) return false;
            name_ = value.get<std::string>();
        } else if (key == "active") {
            if (!value.is_boolean()) return false;
            active_ = value.get<bool>();
        } else if (key == "tag") {
            // A tag of another kind is skipped without a message, just as the JSON build does, so
            // it is no reason to stay verbatim. The same goes for "persistent" below.
            if (value.is_string()) tag_ = value.get<std::string>();
        } else if (key == "persistent") {
            persistent_ = value.is_boolean() && value.get<bool>();
        } else if (key == "components") {
            components = &value;
        } else if (key == "children") {
            children = &value;
        } else if (key == "position" || key == "rotation" || key == "scale") {
            // Only the presence is noted: the vectors are read from the JSON at each build, which
            // also reports wrong values.
            hasTransform_ = true;
        } else if (!LoadContext::editorKey(key)) {
            return false; // an unknown key is reported at each build
        }
    }
    // A bad component makes the whole object verbatim, whereas a bad child affects only its own
    // plan.
    if (components && !compileComponents(world, *components)) return false;
    if (children) {
        if (!children->is_array()) return false;
        hasChildren_ = true;
        for (const Json& child : *children)
            children_.push_back(compile(world, child, nesting, true));
    }
    return true;
}

bool ObjectPlan::compileComponents(World& world, const Json& list) {
    if (!list.is_array()) return false;
    hasComponents_ = true;
    for (const Json& description : list) {
        ComponentPlan plan;
        if (!compileComponent(world, description, plan)) return false;
        components_.push_back(std::move(plan));
    }
    return true;
}

bool ObjectPlan::compileComponent(World& world, const Json& description, ComponentPlan& plan) {
    if (!description.is_object()) return false;
    auto typeName = description.find("type");
    if (typeName == description.end() || !typeName->is_string()) return false;
    plan.type = TypeRegistry::global().find(typeName->get_ref<const std::string&>());
    if (!plan.type || !plan.type->creatable()) return false;
    if (auto e = description.find("enabled"); e != description.end()) {
        if (!e->is_boolean()) return false;
        plan.enabled = e->get<bool>();
    }
    // Values decode from the members of a component just made, as each build's own does.
    std::unique_ptr<Component> sample = plan.type->create();
    for (auto it = description.begin(); it != description.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" || key == "enabled") continue;
        const Field* field = plan.type->fields().find(key);
        if (!field) return false;
        // Key and value point into the description and are not copies, which is why the JSON has
        // to outlive the plan.
        FieldStep step{key, field, &it.value(),
                       compileField(world, *plan.type, *field, *sample, it.value())};
        plan.fields.push_back(std::move(step));
    }
    return true;
}

} // namespace holdout::platform
