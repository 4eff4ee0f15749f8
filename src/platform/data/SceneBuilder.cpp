// Scene and template building.
#include "platform/data/SceneBuilder.hpp"

#include "platform/data/AssetDatabase.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/data/TypeRegistry.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {
namespace {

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
            ctx.error("unknown component type '" + typeName + "'");
            continue;
        }
        auto component = type->create();
        if (auto e = c.find("enabled"); e != c.end()) {
            if (e->is_boolean()) component->setEnabled(e->get<bool>());
            else ctx.expected("true or false for \"enabled\"", *e);
        }
        Component* attached = go.attach(std::move(component));
        type->fields().readObject(*attached, c, ctx, {"type", "enabled"});
    }
}

} // namespace

GameObject* SceneBuilder::buildObject(World& world, const Json& data, GameObject* parent,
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
        std::string error;
        const Json* base = world.assets().templateData(t->get<std::string>(), &error);
        if (!base) {
            ctx.error("template '" + t->get<std::string>() + "': " + error);
            return nullptr;
        }
        Json merged = *base;
        Json overrides = data;
        overrides.erase("template");
        AssetDatabase::mergeObject(merged, overrides);
        GameObject* previousRoot = ctx.root();
        GameObject* go = nullptr;
        {
            // The instance is its own root for "./" references inside the template.
            LoadContext::PathScope scope(ctx, "template:" + t->get<std::string>());
            ctx.setRoot(nullptr);
            go = buildObject(world, merged, parent, ctx);
        }
        ctx.setRoot(previousRoot);
        return go;
    }

    std::string name = "GameObject";
    if (auto n = data.find("name"); n != data.end()) {
        if (n->is_string()) name = n->get<std::string>();
        else ctx.expected("a name", *n);
    }
    GameObject* go = world.createObject(name, parent);
    if (!ctx.root()) ctx.setRoot(go);
    if (auto a = data.find("active"); a != data.end()) {
        if (a->is_boolean()) go->activeSelf_ = a->get<bool>();
        else ctx.expected("true or false for \"active\"", *a);
    }
    if (auto tag = data.find("tag"); tag != data.end() && tag->is_string()) go->tag = tag->get<std::string>();
    readTransform(*go, data, ctx);
    if (auto p = data.find("persistent"); p != data.end() && p->is_boolean() && p->get<bool>() && !parent)
        world.keepAcrossLoads(go);
    if (auto c = data.find("components"); c != data.end()) buildComponents(*go, *c, ctx);
    if (auto ch = data.find("children"); ch != data.end()) {
        LoadContext::PathScope scope(ctx, "children");
        if (!ch->is_array()) {
            ctx.expected("a list of child objects", *ch);
        } else {
            GameObject* root = ctx.root();
            for (std::size_t i = 0; i < ch->size(); ++i) {
                LoadContext::PathScope item(ctx, i);
                buildObject(world, (*ch)[i], go, ctx);
                ctx.setRoot(root);
            }
        }
    }
    static const char* const known[] = {"name",  "active",     "tag",        "position",
                                        "rotation", "scale", "persistent", "components",
                                        "children"};
    for (auto it = data.begin(); it != data.end(); ++it) {
        bool isKnown = false;
        for (auto* k : known) isKnown = isKnown || it.key() == k;
        if (!isKnown) {
            LoadContext::PathScope scope(ctx, it.key());
            ctx.warning("unknown object key '" + it.key() + "'");
        }
    }
    return go;
}

std::vector<GameObject*> SceneBuilder::buildScene(World& world, const Json& scene,
                                                  LoadContext& ctx) {
    std::vector<GameObject*> roots;
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        ctx.expected("a scene {\"objects\": [...]}", scene);
        return roots;
    }
    LoadContext::PathScope scope(ctx, "objects");
    const Json& objects = scene["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        LoadContext::PathScope item(ctx, i);
        ctx.setRoot(nullptr);
        if (GameObject* go = buildObject(world, objects[i], nullptr, ctx)) roots.push_back(go);
    }
    ctx.setRoot(nullptr);
    ctx.resolveDeferred();
    return roots;
}

} // namespace holdout::platform
