// Component type lookups.
#include "platform/data/ComponentType.hpp"

#include <algorithm>

#include "platform/world/Component.hpp"

namespace holdout::platform {

// Matches type names exactly against a type's own name and its listed bases, creates components
// and looks up operations by a linear search on their names.
bool ComponentType::isA(std::string_view typeName) const {
    return name_ == typeName ||
           std::find(baseNames_.begin(), baseNames_.end(), typeName) != baseNames_.end();
}

std::unique_ptr<Component> ComponentType::create() const {
    if (!create_) return nullptr;
    auto c = create_();
    // The component keeps a plain pointer to its type, so this object must outlive it.
    c->type_ = this;
    return c;
}

const Operation* ComponentType::operation(std::string_view name) const {
    for (auto& op : operations_)
        if (op.name == name) return &op;
    return nullptr;
}

void ComponentType::addOperation(Operation op) {
    for (auto& existing : operations_)
        if (existing.name == op.name) {
            // Replaced in place, so names stay unique and the order is kept.
            existing = std::move(op); // a derived type's operation replaces the base's
            return;
        }
    operations_.push_back(std::move(op));
}

} // namespace holdout::platform
