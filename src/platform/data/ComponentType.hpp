// A registered component type: its designer name, how to create one, its declared fields (own
// and inherited, in declaration order), its bindable operations and the names of its bases, so
// "path#Base" references and bindings find derived components.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/data/Fields.hpp"
#include "platform/data/PointerBytes.hpp"
#include "platform/event/Argument.hpp"

namespace holdout::platform {

class Component;

// A bindable operation: the member function (or designer-facing function) kept as bytes and the
// call that casts the component and converts the argument, one per signature (TypeBuilder::op).
struct Operation {
    using Call = void (*)(Component& component, const Argument& argument,
                          const PointerBytes& function);

    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    Call call = nullptr;
    PointerBytes function;

    void invoke(Component& component, const Argument& a) const { call(component, a, function); }
};

class ComponentType {
public:
    ComponentType(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {
        fields_.setOwnerName(name_);
    }

    // --- identity
    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    bool isA(std::string_view typeName) const;
    const std::vector<std::string>& baseNames() const { return baseNames_; }

    // --- creation
    bool creatable() const { return static_cast<bool>(create_); }
    std::unique_ptr<Component> create() const;

    // --- fields and operations
    Fields<Component>& fields() { return fields_; }
    const Fields<Component>& fields() const { return fields_; }
    const std::vector<Operation>& operations() const { return operations_; }
    const Operation* operation(std::string_view name) const;
    void addOperation(Operation op);
    Json write(const Component& component) const { return fields_.writeObject(component); }

private:
    template <class T> friend class TypeBuilder;
    friend class TypeRegistry;

    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> create_;
    Fields<Component> fields_;
    std::vector<Operation> operations_;
    std::vector<std::string> baseNames_;
};

} // namespace holdout::platform
