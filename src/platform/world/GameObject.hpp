// A scene object: name, tag, parent and ordered children, active flag (self and in hierarchy),
// a local transform and the components it owns. Found by name and by path ("/Canvas/Card/Title").
// Structural changes go through the World so the frame loop sees them in a consistent order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/math/Vector3.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Object.hpp"

namespace holdout::platform {

class World;
class Scene;

struct Transform {
    Vector3 position;                  // local position
    Vector3 rotation;                  // local Euler angles in degrees
    Vector3 scale = {1.0f, 1.0f, 1.0f}; // local scale
};

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag;
    Transform transform;

    // --- hierarchy
    World& world() const { return *world_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const;
    GameObject* createChild(std::string childName);
    // Moves this object under `newParent` (nullptr: a root of its current scene) at `index`.
    void setParent(GameObject* newParent, std::size_t index = static_cast<std::size_t>(-1));
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    bool isPersistent() const { return persistent_; }
    bool isDescendantOf(const GameObject* other) const;

    // --- activation
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // --- components
    template <class T, class... Args> T* addComponent(Args&&... args) {
        return static_cast<T*>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The component as a T, or nullptr. Most lookups ask for a component's own type, which an
    // identity check answers without the walk of the class graph that dynamic_cast makes; for a
    // final type the identity check is the whole answer.
    template <class T> static T* as(Component& c) {
        if constexpr (std::is_final_v<T>) {
            return typeid(c) == typeid(T) ? static_cast<T*>(&c) : nullptr;
        } else {
            // Names are compared by address: a miss only means the slower cast decides.
            if (typeid(c).name() == typeid(T).name()) return static_cast<T*>(&c);
            return dynamic_cast<T*>(&c);
        }
    }
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (c->alive())
                if (T* t = as<T>(*c)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->alive())
                if (T* t = as<T>(*c)) out.push_back(t);
        return out;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // By registered type name (also the name of a base type).
    Component* getComponent(std::string_view typeName) const;

    // --- finding
    // Relative path below this object ("Card/Title"); "" is this object.
    GameObject* find(std::string_view relativePath) const;
    GameObject* findChild(std::string_view childName) const;
    // Absolute path from the scene root: "/Canvas/Card/Title".
    std::string path() const;

    // --- destruction (deferred to the end of the frame)
    void destroy();
    bool destroyed() const { return !alive(); }

private:
    friend class World;
    friend class Scene;
    friend class SceneBuilder;

    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (c->alive())
                if (T* t = as<T>(*c)) out.push_back(t);
        for (auto& ch : children_) ch->collectInChildren<T>(out, includeInactive);
    }
    std::unique_ptr<GameObject> detach();

    World* world_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool persistent_ = false;
};

} // namespace holdout::platform
