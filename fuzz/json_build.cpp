// Fuzz target: designer JSON. An object description (or, with "objects", a scene) is built by
// the JSON builder and from its compiled object plan, each in a World of its own over the
// fixture content; both must give the same objects, fields and messages. Then the objects wake
// and the Worlds end; the input is also read as project settings. Nothing is written to disk.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzWorld.hpp"
#include "platform/data/ComponentType.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/data/Json.hpp"
#include "platform/data/LoadContext.hpp"
#include "platform/data/ObjectPlan.hpp"
#include "platform/data/Project.hpp"
#include "platform/data/SceneBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/GameObject.hpp"

using holdout::fuzz::FuzzWorld;
using namespace holdout::platform;

namespace {

// An object's state as built: what each build of the same description must agree on.
Json snapshot(const GameObject& go) {
    Json out = Json::object();
    out["name"] = go.name;
    out["active"] = go.activeSelf();
    out["tag"] = go.tag;
    out["persistent"] = go.isPersistent();
    out["position"] = FieldCodec<Vector3>::write(go.transform.position);
    out["rotation"] = FieldCodec<Vector3>::write(go.transform.rotation);
    out["scale"] = FieldCodec<Vector3>::write(go.transform.scale);
    Json components = Json::array();
    for (const auto& c : go.components()) {
        Json entry = Json::object();
        entry["type"] = std::string(c->typeName());
        entry["enabled"] = c->enabled();
        if (const ComponentType* type = c->type()) entry["fields"] = type->write(*c);
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    Json children = Json::array();
    for (const auto& child : go.children())
        children.push_back(snapshot(*child));
    out["children"] = std::move(children);
    return out;
}

Json snapshot(const std::vector<GameObject*>& roots) {
    Json out = Json::array();
    for (const GameObject* go : roots)
        out.push_back(snapshot(*go));
    return out;
}

// The log as text, one "level: text" line each: the content messages of a build.
std::string messages(const Log& log) {
    std::string out;
    for (const LogEntry& e : log.entries()) {
        out += logLevelName(e.level);
        out += ": ";
        out += e.text;
        out += '\n';
    }
    return out;
}

void wake(World& world, const std::vector<GameObject*>& roots) {
    for (GameObject* go : roots)
        if (go && go->alive()) world.wakeSubtree(*go);
}

void requireSame(const std::string& what, const std::string& fromJson,
                 const std::string& fromPlan) {
    if (fromJson != fromPlan)
        holdout::fuzz::fail(what +
                            " differ between the JSON build and the plan build\n--- JSON build:\n" +
                            fromJson + "\n--- plan build:\n" + fromPlan);
}

// The description built by the JSON builder and from its plan, compared before anything wakes.
void buildBothWays(const Json& data) {
    const bool scene = data.is_object() && data.contains("objects");
    std::vector<std::unique_ptr<ObjectPlan>> plans; // outlives the objects built from it
    FuzzWorld direct;
    FuzzWorld compiled;
    World& a = direct.world();
    World& b = compiled.world();
    a.log().clear();
    b.log().clear();

    std::vector<GameObject*> builtA, builtB;
    {
        World::Scope scope(a);
        LoadContext ctx("fuzz.json", &a);
        a.beginBuild();
        if (scene) {
            builtA = SceneBuilder::buildScene(a, data, ctx);
        } else if (GameObject* go = SceneBuilder::buildObject(a, data, nullptr, ctx)) {
            builtA.push_back(go);
            ctx.resolveDeferred();
        }
        a.endBuild();
    }
    {
        World::Scope scope(b);
        LoadContext ctx("fuzz.json", &b);
        b.beginBuild();
        if (scene) {
            // A scene whose "objects" is not a list is built by the JSON builder, as a load does.
            if (data["objects"].is_array()) {
                for (const Json& object : data["objects"])
                    plans.push_back(ObjectPlan::compile(b, object));
                builtB = SceneBuilder::buildScene(b, plans, ctx);
            } else {
                builtB = SceneBuilder::buildScene(b, data, ctx);
            }
        } else {
            plans.push_back(ObjectPlan::compile(b, data));
            if (GameObject* go = SceneBuilder::buildObject(b, *plans.front(), nullptr, ctx)) {
                builtB.push_back(go);
                ctx.resolveDeferred();
            }
        }
        b.endBuild();
    }
    requireSame("the content messages", messages(a.log()), messages(b.log()));
    requireSame("the built objects", snapshot(builtA).dump(), snapshot(builtB).dump());

    {
        World::Scope scope(a);
        wake(a, builtA);
    }
    World::Scope scope(b);
    wake(b, builtB);
}

void readAsProject(const Json& data) {
    Project project;
    LoadContext ctx("project.json");
    ctx.setLogging(false);
    fieldsOf<Project>().readObject(project, data, ctx);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<Json> json = parseJson(text);
    if (!json) return 0;
    buildBothWays(*json);
    readAsProject(*json);
    return 0;
}
