// Builds scene objects from designer JSON: scene files and template instances. An object is
// {"name", "active", "tag", "position", "rotation", "scale", "persistent", "components": [{"type",
// "enabled", fields...}], "children": [...]} or {"template": "Card", overrides...}. References are
// resolved once the whole tree exists; components wake only after that. Objects nest at most
// LoadContext::maxObjectDepth levels, and a template instance may not contain its own template.
#pragma once

#include <memory>
#include <vector>

#include "platform/data/Json.hpp"
#include "platform/data/LoadContext.hpp"

namespace holdout::platform {

class World;
class GameObject;
class ObjectPlan;

class SceneBuilder {
public:
    // Builds one object (and its children) under `parent` without waking it.
    static GameObject* buildObject(World& world, const Json& data, GameObject* parent,
                                   LoadContext& ctx);
    // Builds every root object of a scene file; references are resolved, nothing is woken.
    static std::vector<GameObject*> buildScene(World& world, const Json& scene, LoadContext& ctx);

    // --- from compiled descriptions (the same objects, references and messages)
    static GameObject* buildObject(World& world, const ObjectPlan& plan, GameObject* parent,
                                   LoadContext& ctx);
    // The root objects of a scene file's "objects" list, compiled in order.
    static std::vector<GameObject*> buildScene(World& world,
                                               const std::vector<std::unique_ptr<ObjectPlan>>& roots,
                                               LoadContext& ctx);

private:
    // One level of objects, entered by buildObject: a template instance is the same level as
    // the description that names it.
    static GameObject* buildLevel(World& world, const Json& data, GameObject* parent, LoadContext& ctx);
    static GameObject* buildLevel(World& world, const ObjectPlan& plan, GameObject* parent, LoadContext& ctx);
};

} // namespace holdout::platform
