// One designer binding of an event list: target object, component type, operation and argument,
// written in designer data as {"call": "/GameState#GameStateManager.executeGameover", "arg": ...}.
// A dynamic binding ({"call": ..., "dynamic": true}) passes the value the list is invoked with
// (a slider's new value, say) instead of a fixed argument. A binding may instead hold a code
// callback (tests, tools, code-level listeners).
#pragma once

#include <functional>
#include <string>

#include "platform/event/Argument.hpp"
#include "platform/world/Handle.hpp"

namespace holdout::platform {

class Component;
class ComponentType;
class GameObject;
struct Operation;

class Binding {
public:
    Binding() = default;
    // A binding to an operation of a component type on `target`.
    Binding(GameObject* target, const ComponentType* type, const Operation* operation,
            Argument argument = {}, bool dynamic = false);
    // A code callback.
    explicit Binding(std::function<void()> callback) : callback_(std::move(callback)) {}

    void invoke() const;
    // A dynamic binding passes `value` (numbers convert between int and float); others their
    // own argument.
    void invoke(const Argument& value) const;

    // --- queries (previews look for bound components of a given type)
    bool isCallback() const { return static_cast<bool>(callback_); }
    GameObject* target() const { return target_.get(); }
    const ComponentType* componentType() const { return type_; }
    const Operation* operation() const { return operation_; }
    const Argument& argument() const { return argument_; }
    bool isDynamic() const { return dynamic_; }
    // The bound component on the target, or nullptr.
    Component* targetComponent() const;
    // "/GameState#GameStateManager.executeGameover"
    std::string describe() const;

private:
    Handle<GameObject> target_;
    const ComponentType* type_ = nullptr;
    const Operation* operation_ = nullptr;
    Argument argument_;
    bool dynamic_ = false;
    std::function<void()> callback_;
    mutable Handle<Component> cached_;
};

} // namespace holdout::platform
