// Binding invocation: the component is found on the target by type (and cached) at each call,
// so a binding follows its target through activation changes and reads empty once destroyed.
#include "platform/event/Binding.hpp"

#include "platform/data/ComponentType.hpp"
#include "platform/log/Log.hpp"
#include "platform/math/Math.hpp"
#include "platform/world/GameObject.hpp"

namespace holdout::platform {

Binding::Binding(GameObject* target, const ComponentType* type, const Operation* operation,
                 Argument argument, bool dynamic)
    : target_(target), type_(type), operation_(operation), argument_(std::move(argument)), dynamic_(dynamic) {}

Component* Binding::targetComponent() const {
    if (Component* c = cached_.get(); c && c->alive()) return c;
    GameObject* go = target_.get();
    if (!go || !type_) return nullptr;
    Component* c = go->getComponent(type_->name());
    cached_.reset(c);
    return c;
}

void Binding::invoke() const { invoke(argument_); }

void Binding::invoke(const Argument& value) const {
    if (callback_) {
        callback_();
        return;
    }
    if (!operation_) return;
    if (!target_) return; // the target object is gone: nothing to call, as with a deleted target
    Component* c = targetComponent();
    if (!c) {
        log::warning("Event binding '" + describe() + "' has no component to call.");
        return;
    }
    if (!dynamic_) return operation_->invoke(*c, argument_);
    Argument passed = value;
    ArgumentKind want = operation_->argument;
    if (want == ArgumentKind::Float && value.kind == ArgumentKind::Int) passed.floatValue = static_cast<float>(value.intValue);
    else if (want == ArgumentKind::Int && value.kind == ArgumentKind::Float)
        passed.intValue = static_cast<int>(math::roundHalfEven(value.floatValue));
    else if (want != value.kind) {
        // A list invoked without a value (or with another kind) gives the operation its zero.
        passed = Argument{};
    }
    passed.kind = want;
    operation_->invoke(*c, passed);
}

std::string Binding::describe() const {
    if (callback_) return "(code callback)";
    std::string out = target_ ? target_->path() : std::string("(missing object)");
    out += "#";
    out += type_ ? type_->name() : "?";
    out += ".";
    out += operation_ ? operation_->name : "?";
    return out;
}

} // namespace holdout::platform
