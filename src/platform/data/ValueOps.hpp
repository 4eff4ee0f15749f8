// What the field machinery does with values of one C++ type, as plain functions over untyped
// addresses: read and write through the type's codec, copy, and reach into records and lists.
// One table per type (`ValueOpsOf<M>::table`, defined with the codecs) serves every field of
// that type, so a designer type's declaration generates almost no code per field.
#pragma once

#include <cstddef>
#include <span>

#include "platform/data/Json.hpp"
#include "platform/data/Setter.hpp"

namespace holdout::platform {

class FieldList;
class LoadContext;
struct EnumEntry;

struct ValueOps {
    void (*read)(void* value, const Json& j, LoadContext& ctx);
    Json (*write)(const void* value);

    // --- records (a type with a field declaration): compiled field by field
    const FieldList& (*fields)(); // null unless a record
    // A value that is written as a record, or as null for none, without being one itself (a
    // shared state that every read makes afresh): that record's fields, for the reference and
    // the schemas. Its codec names the record as `RecordShape`.
    const FieldList& (*recordShape)();

    // --- enumerations: the (value, name) entries, for references and schemas
    std::span<const EnumEntry> (*enumEntries)(); // null unless an enumeration with names

    // --- lists: compiled element by element where they hold records or references
    const ValueOps* element;                       // null unless a list
    void (*resize)(void* list, std::size_t count); // clears, then makes `count` fresh elements
    void* (*at)(void* list, std::size_t index);
    std::size_t (*size)(const void* list);

    // --- making and copying values
    void* (*create)();            // a new default value (null where there is none)
    void (*destroy)(void* value); // frees a value made by create or copy
    // Values of the other types are decoded once and copied: null for records, lists of
    // records, types that compile themselves, and types that cannot be copied (those are read
    // at each build).
    void* (*copy)(const void* value);
    ValueSetter (*holding)(void* value); // a setter assigning `value`, which it takes
    // A codec that compiles its own values (an event list binds its targets at each build).
    ValueSetter (*compile)(const void* sample, const Json& j, LoadContext& ctx);
};

// Defined with the codecs (FieldCodec.hpp): `static constexpr ValueOps table`.
template <class M> struct ValueOpsOf;

} // namespace holdout::platform
