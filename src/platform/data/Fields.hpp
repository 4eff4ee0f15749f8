// The declared field list of a designer type or saved record: each field once, in declaration
// order, with how to read it from designer JSON and write it back. One declaration drives the
// content loader, saved records, the inspector and JSON schemas. A field is data (its name, the
// operations of its type, where the member sits), so declaring one generates next to no code.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/data/Json.hpp"
#include "platform/data/LoadContext.hpp"
#include "platform/data/PointerBytes.hpp"
#include "platform/data/Setter.hpp"
#include "platform/data/ValueOps.hpp"

namespace holdout::platform {

template <class T, class Enable = void> struct FieldCodec;

// The setter for `j` read into a value that starts as `sample` (defined with the codecs, in
// FieldCodec.hpp), or an empty one when the read has something to report: such values are read
// at each build so that the messages come every time. `j` must outlive the setter.
template <class M> Setter<M> compileValue(const M& sample, const Json& j, LoadContext& ctx);

// The address of a member of an owner given as an Owner*: the owner is cast to the class that
// holds the member pointer (the owner itself or a class derived from it), which then applies.
template <class Owner, class Holder, class M>
void* memberAddress(void* owner, const PointerBytes& member) {
    return &(static_cast<Holder*>(static_cast<Owner*>(owner))->*member.template as<M Holder::*>());
}

// One declared field. Owners are passed by address: the address of an object of the owner type
// the field was declared for (Fields<Owner> passes them typed).
struct Field {
    std::string name;
    std::string typeName; // for schemas and messages ("float", "valueDefinitions.values", ...)
    const ValueOps* ops = nullptr;
    void* (*address)(void* owner, const PointerBytes& member) = nullptr;
    PointerBytes member;

    void* in(void* owner) const { return address(owner, member); }
    const void* in(const void* owner) const { return address(const_cast<void*>(owner), member); }
};

// The fields of one owner type, in declaration order, and what is done with all of them.
class FieldList {
public:
    const std::vector<Field>& list() const { return list_; }
    const Field* find(std::string_view name) const;
    // The designer name of the owner type ("resultModifier", "ValueScript"), for messages.
    const std::string& ownerName() const { return ownerName_; }
    void setOwnerName(std::string name) { ownerName_ = std::move(name); }
    // Logs `key` (the current path) as an unknown field of this owner, with the nearest field
    // names: an error in designer data, a warning where the context tolerates unknown fields.
    void reportUnknown(std::string_view key, LoadContext& ctx) const;
    // Declares a field: its type's name and operations, and where it sits in an owner.
    void add(std::string_view name, std::string (*typeName)(), const ValueOps& ops,
             void* (*address)(void* owner, const PointerBytes& member), const PointerBytes& member);

    // --- owners by address
    // Reads the keys present in `j` (absent fields keep their values); unknown keys are reported
    // (reportUnknown) unless listed in `ignored`.
    void readObjectAt(void* owner, const Json& j, LoadContext& ctx,
                      std::initializer_list<std::string_view> ignored = {}) const;
    Json writeObjectAt(const void* owner) const;

    // --- compiled values (empty where the value must be read at each build)
    // `field`'s value `j` for owners that start as `sample`.
    static ValueSetter compileField(const Field& field, const void* sample, const Json& j,
                                    LoadContext& ctx);
    // A value of the type of `ops` that starts as `sample`. Records are set field by field and
    // lists of records element by element; any other value is decoded once and copied where it
    // refers to nothing, and read from its JSON at each build where it does (a list of such
    // values element by element).
    static ValueSetter compileValue(const ValueOps& ops, const void* sample, const Json& j,
                                    LoadContext& ctx);

private:
    static ValueSetter compileRecord(const FieldList& fields, const void* sample, const Json& j,
                                     LoadContext& ctx);
    static ValueSetter compileItems(const ValueOps& list, const Json& j, LoadContext& ctx);

    std::vector<Field> list_;
    std::string ownerName_;
};

// The last part of a C++ type's name ("resultModifier" for holdout::EventScript::resultModifier).
std::string recordTypeName(const std::type_info& type);

// The typed face of a field list: declaring fields and passing owners of type Owner.
template <class Owner> class Fields : public FieldList {
public:
    // Declares a data member (of Owner or one of its bases).
    template <class M, class C> Fields& field(std::string_view name, M C::*member) {
        static_assert(std::is_base_of_v<C, Owner> || std::is_same_v<C, Owner>);
        M Owner::*own = member;
        add(name, &FieldCodec<M>::typeName, ValueOpsOf<M>::table, &memberAddress<Owner, Owner, M>,
            PointerBytes::of(own));
        return *this;
    }

    void readObject(Owner& owner, const Json& j, LoadContext& ctx,
                    std::initializer_list<std::string_view> ignored = {}) const {
        readObjectAt(static_cast<void*>(&owner), j, ctx, ignored);
    }
    Json writeObject(const Owner& owner) const {
        return writeObjectAt(static_cast<const void*>(&owner));
    }

    // One field (of this list) of an owner.
    void read(const Field& field, Owner& owner, const Json& j, LoadContext& ctx) const {
        field.ops->read(field.in(static_cast<void*>(&owner)), j, ctx);
    }
    Json write(const Field& field, const Owner& owner) const {
        return field.ops->write(field.in(static_cast<const void*>(&owner)));
    }
    Setter<Owner> compile(const Field& field, const Owner& sample, const Json& j,
                          LoadContext& ctx) const {
        return Setter<Owner>(compileField(field, static_cast<const void*>(&sample), j, ctx));
    }
};

// A record type declares `static void describe(Fields<T>&)`.
template <class T, class = void> struct HasDescribe : std::false_type {};
template <class T>
struct HasDescribe<T, std::void_t<decltype(T::describe(std::declval<Fields<T>&>()))>>
    : std::true_type {};

template <class T> const Fields<T>& fieldsOf() {
    static const Fields<T> fields = [] {
        Fields<T> f;
        f.setOwnerName(recordTypeName(typeid(T)));
        T::describe(f);
        return f;
    }();
    return fields;
}

} // namespace holdout::platform
