// Every value of one field type inside a component or record, found through the declared
// fields (records and lists of them, at any depth), with its JSON path below the owner
// ("Results/resultLeft/modifiers/followUpCard"). The check tools use it to find the event
// lists and card references designer data holds without knowing each type.
#pragma once

#include <cstddef>
#include <string>

#include "platform/data/ComponentType.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/world/Component.hpp"

namespace holdout::tools {

class FieldWalk {
public:
    // Calls `visit(T& value, const std::string& path)` for each value of type T in `component`.
    template <class T, class Visit>
    static void each(platform::Component& component, Visit&& visit) {
        if (const platform::ComponentType* type = component.type())
            walkFields<T>(type->fields(), &component, "", visit);
    }

private:
    template <class T, class Visit>
    static void walkFields(const platform::FieldList& fields, void* owner, const std::string& at,
                           Visit& visit) {
        for (const platform::Field& f : fields.list())
            walkValue<T>(*f.ops, f.in(owner), at.empty() ? f.name : at + "/" + f.name, visit);
    }

    template <class T, class Visit>
    static void walkValue(const platform::ValueOps& ops, void* value, const std::string& at,
                          Visit& visit) {
        if (&ops == &platform::ValueOpsOf<T>::table) {
            visit(*static_cast<T*>(value), at);
        } else if (ops.fields) {
            walkFields<T>(ops.fields(), value, at, visit);
        } else if (ops.element && ops.size && ops.at) {
            const std::size_t n = ops.size(value);
            for (std::size_t i = 0; i < n; ++i)
                walkValue<T>(*ops.element, ops.at(value, i), at + "/" + std::to_string(i), visit);
        }
    }
};

} // namespace holdout::tools
