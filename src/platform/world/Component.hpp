// Base of every behaviour placed on a scene object. The World calls the lifecycle hooks in a
// fixed order: awake() when created (all components of a loaded scene wake before any starts),
// onEnable(), start() once before the first frame, update() every frame, frame tasks after all
// updates, lateUpdate(), onDisable(), onDestroy(). Components own their frame tasks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/task/Task.hpp"
#include "platform/task/TaskHandle.hpp"
#include "platform/world/Handle.hpp"
#include "platform/world/Object.hpp"

namespace holdout::platform {

class GameObject;
class World;
class ComponentType;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    // --- lifecycle hooks
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The base versions do nothing; the first call notes that, and frames then pass the
    // component by (most components of a scene only hold data for others).
    virtual void update() { updates_ = false; }
    virtual void lateUpdate() { lateUpdates_ = false; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // --- identity
    GameObject* gameObject() const { return gameObject_; }
    World* world() const;
    const ComponentType* type() const { return type_; }
    std::string_view typeName() const;
    // "/Canvas/Card#CardStack", for messages and transcripts.
    std::string path() const;

    // --- enabling
    bool enabled() const { return enabledSelf_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    // --- frame tasks (stopped when this component is disabled or destroyed)
    TaskHandle startTask(Task task);
    void stopAllTasks();

    // --- destruction (deferred to the end of the frame)
    void destroy();
    bool destroyed() const { return !alive(); }

private:
    friend class GameObject;
    friend class World;
    friend class TypeRegistry;
    friend class ComponentType;
    friend class TaskScheduler;

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabledSelf_ = true;
    bool live_ = false; // onEnable has run and onDisable has not
    bool awoken_ = false;
    bool started_ = false;
    bool updates_ = true, lateUpdates_ = true; // false once the base hook ran
    // Frame tasks this component owns that are still running: a component without any (most of
    // them) is passed over when an object's tasks are stopped, without scanning the task list.
    std::uint32_t ownedTasks_ = 0;
};

} // namespace holdout::platform
