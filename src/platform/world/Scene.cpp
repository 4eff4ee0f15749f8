// Scene root lookup.
#include "platform/world/Scene.hpp"

namespace holdout::platform {

// Returns the first root in order with that name, passing over destroyed ones.
GameObject* Scene::findRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->name == name && r->alive()) return r.get();
    return nullptr;
}

} // namespace holdout::platform
