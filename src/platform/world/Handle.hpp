// Non-owning reference to an Object (scene object or component) that reads as empty once the
// target is destroyed. Used for designer references, bindings and game-side links such as the
// spawned card.
#pragma once

#include <memory>

#include "platform/world/Object.hpp"

namespace holdout::platform {

template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { reset(target); }
    template <class U> Handle(const Handle<U>& other) { reset(other.get()); }

    void reset(T* target = nullptr) {
        ptr_ = target;
        life_ = target ? static_cast<const Object*>(target)->lifeline() : nullptr;
    }

    // The target, or nullptr once it has been destroyed (or was never set).
    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Lifeline> life_;
};

} // namespace holdout::platform
