// Builder that a component type's `static void describe(TypeBuilder<T>&)` fills: its fields in
// declaration order, its bindable operations (the argument kind follows the parameter type),
// and the bases whose fields and operations it inherits.
#pragma once

#include <string>
#include <type_traits>

#include "platform/data/ComponentType.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/world/Component.hpp"

namespace holdout::platform {

template <class A> constexpr ArgumentKind argumentKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) return ArgumentKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return ArgumentKind::Int;
    else if constexpr (std::is_floating_point_v<D>) return ArgumentKind::Float;
    else if constexpr (std::is_same_v<D, std::string>) return ArgumentKind::String;
    else if constexpr (std::is_same_v<D, GameObject*>) return ArgumentKind::Object;
    else if constexpr (std::is_same_v<D, Sprite>) return ArgumentKind::Sprite;
    else static_assert(sizeof(D) == 0, "unsupported binding argument type");
}

template <class A> std::remove_cvref_t<A> argumentValue(const Argument& a) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) return a.boolValue;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return static_cast<D>(a.intValue);
    else if constexpr (std::is_floating_point_v<D>) return static_cast<D>(a.floatValue);
    else if constexpr (std::is_same_v<D, std::string>) return a.stringValue;
    else if constexpr (std::is_same_v<D, GameObject*>) return a.objectValue.get();
    else if constexpr (std::is_same_v<D, Sprite>) return a.spriteValue;
}

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    // --- fields
    template <class M, class C> TypeBuilder& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        FieldInfo<Component> info;
        info.name = std::move(name);
        info.typeName = FieldCodec<M>::typeName();
        info.read = [member](Component& c, const Json& j, LoadContext& ctx) {
            FieldCodec<M>::read(static_cast<C&>(static_cast<T&>(c)).*member, j, ctx);
        };
        info.write = [member](const Component& c) {
            return FieldCodec<M>::write(static_cast<const C&>(static_cast<const T&>(c)).*member);
        };
        if constexpr (std::is_copy_constructible_v<M> && std::is_copy_assignable_v<M>) {
            info.compile = [member](const Component& sample, const Json& j, LoadContext& ctx) -> Setter<Component> {
                Setter<M> set = compileValue<M>(static_cast<const C&>(static_cast<const T&>(sample)).*member, j, ctx);
                if (!set) return {};
                return [member, set = std::move(set)](Component& c, LoadContext& context) {
                    set(static_cast<C&>(static_cast<T&>(c)).*member, context);
                };
            };
        }
        type_.fields_.add(std::move(info));
        return *this;
    }

    // --- bindable operations
    template <class C, class R> TypeBuilder& op(std::string name, R (C::*fn)()) {
        type_.addOperation({std::move(name), ArgumentKind::None,
                            [fn](Component& c, const Argument&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class C, class R, class A> TypeBuilder& op(std::string name, R (C::*fn)(A)) {
        type_.addOperation({std::move(name), argumentKindOf<A>(),
                            [fn](Component& c, const Argument& a) {
                                (static_cast<T&>(c).*fn)(argumentValue<A>(a));
                            }});
        return *this;
    }
    // An operation written as a lambda over the component.
    template <class F> TypeBuilder& opWith(std::string name, ArgumentKind kind, F f) {
        type_.addOperation({std::move(name), kind, [f](Component& c, const Argument& a) {
                                f(static_cast<T&>(c), a);
                            }});
        return *this;
    }

    // --- inheritance: the base's fields come first, then the derived type's.
    template <class B> TypeBuilder& inherit(std::string baseName) {
        static_assert(std::is_base_of_v<B, T>);
        TypeBuilder<B> base(type_);
        B::describe(base);
        type_.baseNames_.push_back(std::move(baseName));
        return *this;
    }

private:
    ComponentType& type_;
};

} // namespace holdout::platform
