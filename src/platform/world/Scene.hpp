// The loaded objects of one scene file (or the set of objects that survive scene loads): its
// name and its root objects in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/world/GameObject.hpp"

namespace holdout::platform {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* findRoot(std::string_view name) const;

private:
    friend class World;
    friend class GameObject;

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace holdout::platform
