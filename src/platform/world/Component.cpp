// Component enabling, tasks and deferred destruction.
#include "platform/world/Component.hpp"

#include "platform/data/ComponentType.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {

// Forwards a component's requests to the World reached through its owning object. Until
// GameObject::attach sets that owner there is no World, so task and destroy requests do nothing,
// while the enabled flag is still stored.
World* Component::world() const { return gameObject_ ? &gameObject_->world() : nullptr; }

std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name()) : "Component"; }

std::string Component::path() const {
    return (gameObject_ ? gameObject_->path() : std::string("?")) + "#" + std::string(typeName());
}

void Component::setEnabled(bool enabled) {
    if (enabledSelf_ == enabled) return;
    enabledSelf_ = enabled;
    // While the World is building, only the flag changes here and refreshLive is left out.
    if (World* w = world(); w && !w->building()) w->refreshLive(*this);
}

TaskHandle Component::startTask(Task task) {
    World* w = world();
    // Without an owner the task is dropped unstarted.
    if (!w) return {};
    return w->tasks().start(std::move(task), this);
}

void Component::stopAllTasks() {
    if (World* w = world()) w->tasks().stopAllOf(this);
}

void Component::destroy() {
    if (doomed()) return;
    if (World* w = world()) w->scheduleDestroy(*this);
}

} // namespace holdout::platform
