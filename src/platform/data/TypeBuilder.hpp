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

// Records a component type's fields and operations from C++ member pointers. The calls made in a
// describe function write straight into the referenced ComponentType, so there is no finishing
// step. An operation is stored as its name, an argument kind, a static caller and the bytes of its
// pointer; on invocation the caller casts the component to T, restores the pointer and fetches the
// argument. argumentKindOf settles the kind at registration and argumentValue picks the matching
// slot at the call, so their branches must stay paired.
template <class A> constexpr ArgumentKind argumentKindOf() {
    using D = std::remove_cvref_t<A>;
    // bool is tested first because it is an integral type too and would otherwise register as Int.
    if constexpr (std::is_same_v<D, bool>)
        return ArgumentKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return ArgumentKind::Int;
    else if constexpr (std::is_floating_point_v<D>)
        return ArgumentKind::Float;
    else if constexpr (std::is_same_v<D, std::string>)
        return ArgumentKind::String;
    else if constexpr (std::is_same_v<D, GameObject*>)
        return ArgumentKind::Object;
    else if constexpr (std::is_same_v<D, Sprite>)
        return ArgumentKind::Sprite;
    else
        static_assert(sizeof(D) == 0, "unsupported binding argument type");
}

// Returns a copy of the slot that belongs to A without looking at a.kind, so that slot must
// already be filled. An object may come back null, since content can write null for it.
template <class A> std::remove_cvref_t<A> argumentValue(const Argument& a) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return a.boolValue;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return static_cast<D>(a.intValue);
    else if constexpr (std::is_floating_point_v<D>)
        return static_cast<D>(a.floatValue);
    else if constexpr (std::is_same_v<D, std::string>)
        return a.stringValue;
    else if constexpr (std::is_same_v<D, GameObject*>)
        return a.objectValue.get();
    else if constexpr (std::is_same_v<D, Sprite>)
        return a.spriteValue;
}

template <class T> class TypeBuilder {
public:
    using Function = void (*)(T&, const Argument&);

    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    // --- fields
    template <class M, class C> TypeBuilder& field(std::string_view name, M C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        // A member declared in a base is retyped as a member of T, the type memberAddress is
        // instantiated with.
        M T::*own = member;
        type_.fields_.add(name, &FieldCodec<M>::typeName, ValueOpsOf<M>::table,
                          &memberAddress<Component, T, M>, PointerBytes::of(own));
        return *this;
    }

    // --- bindable operations
    template <class C, class R> TypeBuilder& op(std::string name, R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        type_.addOperation(
            {std::move(name), ArgumentKind::None, &callWithout<R>, PointerBytes::of(toOwn(fn))});
        return *this;
    }
    template <class C, class R, class A> TypeBuilder& op(std::string name, R (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        type_.addOperation(
            {std::move(name), argumentKindOf<A>(), &callWith<R, A>, PointerBytes::of(toOwn(fn))});
        return *this;
    }
    // An operation written as a function (a lambda without captures) over the component.
    TypeBuilder& opWith(std::string name, ArgumentKind kind, Function f) {
        type_.addOperation({std::move(name), kind, &callFunction, PointerBytes::of(f)});
        return *this;
    }

    // --- inheritance: the base's fields come first, then the derived type's.
    template <class B> TypeBuilder& inherit(std::string baseName) {
        static_assert(std::is_base_of_v<B, T>);
        TypeBuilder<B> base(type_);
        // The base describes itself into the same ComponentType, so call inherit before the
        // derived type's own fields. A base that inherits another pushes that name first, leaving
        // baseNames_ ordered from root to nearest.
        B::describe(base);
        type_.baseNames_.push_back(std::move(baseName));
        return *this;
    }

private:
    // The member function as one of T, whatever base declared it.
    template <class F, class C> static F T::*toOwn(F C::*fn) { return fn; }

    template <class R>
    static void callWithout(Component& c, const Argument&, const PointerBytes& fn) {
        (static_cast<T&>(c).*fn.as<R (T::*)()>())();
    }
    // The type given to fn.as must match what op stored, which is why toOwn converts first. The
    // copy from argumentValue lives until the call returns, so a const reference parameter works;
    // the result is discarded.
    template <class R, class A>
    static void callWith(Component& c, const Argument& a, const PointerBytes& fn) {
        (static_cast<T&>(c).*fn.as<R (T::*)(A)>())(argumentValue<A>(a));
    }
    static void callFunction(Component& c, const Argument& a, const PointerBytes& f) {
        f.as<Function>()(static_cast<T&>(c), a);
    }

    ComponentType& type_;
};

} // namespace holdout::platform
