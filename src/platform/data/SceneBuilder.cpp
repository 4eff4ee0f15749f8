// Scene and template building.
#include "platform/data/SceneBuilder.hpp"

#include "platform/data/AssetDatabase.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/data/NearestNames.hpp"
#include "platform/data/ObjectPlan.hpp"
#include "platform/data/TypeRegistry.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {
namespace {

// Serves both the JSON and the compiled build. An absent key leaves that part of the transform as
// it was when the object was made, and each read runs under its key so that a message names it.
void readTransform(GameObject& go, const Json& data, LoadContext& ctx) {
    if (auto it = data.find("position"); it != data.end()) {
        LoadContext::PathScope s(ctx, "position");
        FieldCodec<Vector3>::read(go.transform.position, *it, ctx);
    }
    if (auto it = data.find("rotation"); it != data.end()) {
        LoadContext::PathScope s(ctx, "rotation");
        FieldCodec<Vector3>::read(go.transform.rotation, *it, ctx);
    }
    if (auto it = data.find("scale"); it != data.end()) {
        LoadContext::PathScope s(ctx, "scale");
        FieldCodec<Vector3>::read(go.transform.scale, *it, ctx);
    }
}

// A bad entry is reported and skipped while the others are still built. The path uses the position
// in the list, so if entry 1 is skipped, the next one is still reported as entry 2.
void buildComponents(GameObject& go, const Json& list, LoadContext& ctx) {
    LoadContext::PathScope scope(ctx, "components");
    if (!list.is_array()) return ctx.expected("a list of components", list);
    for (std::size_t i = 0; i < list.size(); ++i) {
        LoadContext::PathScope item(ctx, i);
        const Json& c = list[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            ctx.expected("a component {\"type\": \"Name\", ...}", c);
            continue;
        }
        std::string typeName = c["type"].get<std::string>();
        const ComponentType* type = TypeRegistry::global().find(typeName);
        if (!type || !type->creatable()) {
            ctx.error("unknown component type '" + typeName + "'" +
                      TypeRegistry::global().nearestTypes(typeName));
            continue;
        }
        auto component = type->create();
        if (auto e = c.find("enabled"); e != c.end()) {
            if (e->is_boolean())
                component->setEnabled(e->get<bool>());
            else
                ctx.expected("true or false for \"enabled\"", *e);
        }
        // Ownership passes to the object here, so the fields are read through the pointer that
        // attach returns. The enabled flag is set before attaching, and the compiled overload
        // keeps the same order.
        Component* attached = go.attach(std::move(component));
        // The two listed keys were handled above and are not fields of the component.
        type->fields().readObject(*attached, c, ctx, {"type", "enabled"});
    }
}

// Does no checks of its own: ObjectPlan compiles a component list only when every entry has a
// creatable type and known fields. For the same reason index i here is also the index in the JSON
// list, so paths agree with the other overload.
void buildComponents(GameObject& go, const std::vector<ObjectPlan::ComponentPlan>& list,
                     LoadContext& ctx) {
    LoadContext::PathScope scope(ctx, "components");
    for (std::size_t i = 0; i < list.size(); ++i) {
        LoadContext::PathScope item(ctx, i);
        const ObjectPlan::ComponentPlan& plan = list[i];
        auto component = plan.type->create();
        if (plan.enabled) component->setEnabled(*plan.enabled);
        Component* attached = go.attach(std::move(component));
        for (const ObjectPlan::FieldStep& step : plan.fields) {
            if (step.set && !step.set.reports()) { // a copy: nothing to say, no path needed
                step.set(*attached, ctx);
                continue;
            }
            // Two kinds of step get here: a setter that may log or defer a reference, and a step
            // without a setter, whose JSON is read anew. Both need the key in the path.
            LoadContext::PathScope field(ctx, step.key);
            if (step.set)
                step.set(*attached, ctx);
            else
                plan.type->fields().read(*step.field, *attached, *step.value, ctx);
        }
    }
}

} // namespace

// The scope stays open while the children are built, and they come back through buildObject, so
// each generation counts one level more. Returns null when the level cannot be entered.
GameObject* SceneBuilder::buildObject(World& world, const Json& data, GameObject* parent,
                                      LoadContext& ctx) {
    LoadContext::ObjectScope level(ctx);
    return level.entered() ? buildLevel(world, data, parent, ctx) : nullptr;
}

GameObject* SceneBuilder::buildObject(World& world, const ObjectPlan& plan, GameObject* parent,
                                      LoadContext& ctx) {
    LoadContext::ObjectScope level(ctx);
    return level.entered() ? buildLevel(world, plan, parent, ctx) : nullptr;
}

// Returns null when the description is not an object, when its template cannot be expanded, or
// when a persistent root of that name is already kept. Other mistakes are reported and the object
// is built without the faulty part.
GameObject* SceneBuilder::buildLevel(World& world, const Json& data, GameObject* parent,
                                     LoadContext& ctx) {
    if (!data.is_object()) {
        ctx.expected("an object description", data);
        return nullptr;
    }
    if (auto t = data.find("template"); t != data.end()) {
        if (!t->is_string()) {
            ctx.expected("a template name", *t);
            return nullptr;
        }
        // Entered before the template is looked up and held until the instance is finished, so
        // templates named anywhere inside it are checked against this one.
        LoadContext::TemplateScope instance(ctx, t->get_ref<const std::string&>());
        if (!instance.entered()) return nullptr;
        std::string error;
        const Json* base = world.assets().templateData(t->get<std::string>(), &error);
        if (!base) {
            ctx.error("template '" + t->get<std::string>() + "': " + error);
            return nullptr;
        }
        // The overrides go into a copy, as the template's own JSON is shared by its other
        // instances.
        Json merged = *base;
        Json overrides = data;
        // Left in, the name would make buildLevel expand the same template again instead of
        // building the merged object.
        overrides.erase("template");
        AssetDatabase::mergeObject(merged, overrides);
        // Saved so that the rest of the enclosing tree goes on with its own root once the instance
        // is done.
        GameObject* previousRoot = ctx.root();
        GameObject* go = nullptr;
        {
            // The instance is its own root for "./" references inside the template.
            LoadContext::PathScope scope(ctx, t->get_ref<const std::string&>());
            LoadContext::StableScope transient(ctx, false); // `merged` ends with this call
            // With no root set, the first object made inside the instance becomes the root.
            ctx.setRoot(nullptr);
            go = buildLevel(world, merged, parent, ctx);
        }
        ctx.setRoot(previousRoot);
        return go;
    }

    // One pass over the keys (objects hold few; each lookup would scan them again).
    const Json *name = nullptr, *active = nullptr, *tag = nullptr, *persistent = nullptr,
               *components = nullptr, *children = nullptr;
    // Records that at least one of the three keys was seen, so objects without any skip the
    // lookups in readTransform.
    bool transform = false;
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string& key = it.key();
        if (key == "name")
            name = &*it;
        else if (key == "active")
            active = &*it;
        else if (key == "tag")
            tag = &*it;
        else if (key == "persistent")
            persistent = &*it;
        else if (key == "components")
            components = &*it;
        else if (key == "children")
            children = &*it;
        else if (key == "position" || key == "rotation" || key == "scale")
            transform = true;
        else if (!LoadContext::editorKey(key)) {
            LoadContext::PathScope scope(ctx, key);
            // "template" never reaches this loop as a key, but it is listed so that a misspelling
            // of it can still be suggested.
            static const std::vector<std::string_view> keys = {
                "name",     "active",   "tag",      "persistent", "components",
                "children", "position", "rotation", "scale",      "template"};
            std::string hint = NearestNames::didYouMean(key, keys, 2);
            ctx.error("unknown object key '" + key + "'" + (hint.empty() ? "" : "; " + hint));
        }
    }
    std::string objectName = "GameObject";
    if (name) {
        if (name->is_string())
            objectName = name->get<std::string>();
        else
            ctx.expected("a name", *name);
    }
    // A kept object is built once: the scene loaded again finds it already there.
    if (persistent && persistent->is_boolean() && persistent->get<bool>() && !parent && world.keptRoot(objectName))
        return nullptr;
    GameObject* go = world.createObject(objectName, parent);
    // Only the topmost object of a tree or instance finds no root and takes the place; its
    // descendants find it set and leave it.
    if (!ctx.root()) ctx.setRoot(go);
    if (active) {
        if (active->is_boolean())
            go->activeSelf_ = active->get<bool>();
        else
            ctx.expected("true or false for \"active\"", *active);
    }
    // A tag of another kind is ignored without a message. ObjectPlan compiles such objects on that
    // basis, so a report added here would be lost for compiled ones.
    if (tag && tag->is_string()) go->tag = tag->get<std::string>();
    if (transform) readTransform(*go, data, ctx);
    // Only roots are kept across loads: on an object with a parent the flag has no effect, even
    // when true.
    if (persistent && persistent->is_boolean() && persistent->get<bool>() && !parent)
        world.keepAcrossLoads(go);
    // Components come before children in both overloads. Keep the two orders alike, or compiled
    // and JSON builds would attach and report in different sequences.
    if (components) buildComponents(*go, *components, ctx);
    if (children) {
        LoadContext::PathScope scope(ctx, "children");
        if (!children->is_array()) {
            ctx.expected("a list of child objects", *children);
        } else {
            GameObject* root = ctx.root();
            for (std::size_t i = 0; i < children->size(); ++i) {
                LoadContext::PathScope item(ctx, i);
                buildObject(world, (*children)[i], go, ctx);
                // Puts the root back after each child, so that every sibling starts with the same
                // one.
                ctx.setRoot(root);
            }
        }
    }
    return go;
}

// Follows the JSON overload step by step, with the kind checks already made by ObjectPlan. A
// change to one overload usually needs the same change in the other, and in compileObject.
GameObject* SceneBuilder::buildLevel(World& world, const ObjectPlan& plan, GameObject* parent,
                                     LoadContext& ctx) {
    // A plan's JSON lives as long as the plan, past the resolution of this build's references.
    LoadContext::StableScope stable(ctx, true);
    // Calls buildLevel and not buildObject, because this level has been entered already and would
    // otherwise be counted twice.
    if (plan.verbatim()) return buildLevel(world, plan.data(), parent, ctx);
    if (const ObjectPlan* instance = plan.instance()) {
        // Compiled instances hold no cycle; the chain is kept for the verbatim parts below.
        LoadContext::TemplateScope expanding(ctx, plan.templateName());
        if (!expanding.entered()) return nullptr;
        GameObject* previousRoot = ctx.root();
        GameObject* go = nullptr;
        {
            // The instance is its own root for "./" references inside the template.
            LoadContext::PathScope scope(ctx, plan.templateName());
            ctx.setRoot(nullptr);
            // The instance plan already holds the merged form, so nothing is copied or merged
            // here. Its JSON belongs to the outer plan and stays stable, unlike the temporary of
            // the JSON overload.
            go = buildLevel(world, *instance, parent, ctx);
        }
        ctx.setRoot(previousRoot);
        return go;
    }
    if (plan.persistent() && !parent && world.keptRoot(plan.name())) return nullptr; // built once
    GameObject* go = world.createObject(plan.name(), parent);
    if (!ctx.root()) ctx.setRoot(go);
    // This tests whether the key was given, not its value: "active": false still enters and
    // switches the object off, while a missing key leaves the new object's own setting.
    if (plan.active()) go->activeSelf_ = *plan.active();
    if (plan.tag()) go->tag = *plan.tag();
    // For an instance, data() is the merged JSON, so overridden positions are the ones read.
    if (plan.hasTransform()) readTransform(*go, plan.data(), ctx);
    if (plan.persistent() && !parent) world.keepAcrossLoads(go);
    if (plan.hasComponents()) buildComponents(*go, plan.components(), ctx);
    if (plan.hasChildren()) {
        LoadContext::PathScope scope(ctx, "children");
        GameObject* root = ctx.root();
        for (std::size_t i = 0; i < plan.children().size(); ++i) {
            LoadContext::PathScope item(ctx, i);
            // A child that gives null is simply absent from the tree; the index still moves on, so
            // later paths match the file.
            buildObject(world, *plan.children()[i], go, ctx);
            ctx.setRoot(root);
        }
    }
    return go;
}

std::vector<GameObject*>
SceneBuilder::buildScene(World& world, const std::vector<std::unique_ptr<ObjectPlan>>& roots,
                         LoadContext& ctx) {
    std::vector<GameObject*> built;
    LoadContext::PathScope scope(ctx, "objects");
    for (std::size_t i = 0; i < roots.size(); ++i) {
        LoadContext::PathScope item(ctx, i);
        // Each scene root starts without a root of its own, or "./" references in the second
        // object would still refer to the first.
        ctx.setRoot(nullptr);
        // Objects that failed or were already kept are left out, so the result can be shorter than
        // `roots` and its indices need not match.
        if (GameObject* go = buildObject(world, *roots[i], nullptr, ctx)) built.push_back(go);
    }
    ctx.setRoot(nullptr);
    // Runs once, after the last root: a reference in the first object may point to one in the
    // third, which does not exist until then.
    ctx.resolveDeferred();
    return built;
}

std::vector<GameObject*> SceneBuilder::buildScene(World& world, const Json& scene,
                                                  LoadContext& ctx) {
    std::vector<GameObject*> roots;
    // A scene of the wrong shape gives one message and an empty list, with nothing built and
    // nothing to resolve.
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        ctx.expected("a scene {\"objects\": [...]}", scene);
        return roots;
    }
    // The same "objects" and index steps as in the compiled overload, so a message carries the
    // same path either way.
    LoadContext::PathScope scope(ctx, "objects");
    const Json& objects = scene["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        LoadContext::PathScope item(ctx, i);
        ctx.setRoot(nullptr);
        if (GameObject* go = buildObject(world, objects[i], nullptr, ctx)) roots.push_back(go);
    }
    ctx.setRoot(nullptr);
    // Must come before the return, while the caller's `scene` is certain to be alive, and after
    // every root has been built.
    ctx.resolveDeferred();
    return roots;
}

} // namespace holdout::platform
