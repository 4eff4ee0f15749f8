// How each C++ field type is read from designer JSON and written to records: numbers, bools,
// strings, enumerations (name or number), lists, vectors, colours, sprites, fonts, records with a
// field declaration, and references to scene objects and components (resolved after the build).
#pragma once

#include <charconv>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/Fields.hpp"
#include "platform/data/Font.hpp"
#include "platform/data/VideoClip.hpp"
#include "platform/data/AudioClip.hpp"
#include "platform/data/Sprite.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/Handle.hpp"

namespace holdout::platform {

// A float written as its shortest decimal form (0.1f -> 0.1, not 0.10000000149011612).
double floatForJson(float value);

// "between -2147483648 and 2147483647": the range of T in messages.
template <class T> std::string rangeText() {
    auto text = [](auto v) {
        if constexpr (std::is_floating_point_v<decltype(v)>) {
            char buffer[32];
            auto end =
                std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 7).ptr;
            return std::string(buffer, end);
        } else {
            return std::to_string(v);
        }
    };
    return "between " + text(std::numeric_limits<T>::lowest()) + " and " +
           text(std::numeric_limits<T>::max());
}

// The scalar codecs are compiled once, in FieldCodec.cpp (for every standard integer and floating
// type), rather than in every file that declares a field of them.
template <> struct FieldCodec<bool> {
    static std::string typeName() { return "bool"; }
    static void read(bool& v, const Json& j, LoadContext& ctx);
    static Json write(bool v);
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string typeName() { return "int"; }
    static void read(T& v, const Json& j, LoadContext& ctx);
    static Json write(T v);
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string typeName() { return "float"; }
    static void read(T& v, const Json& j, LoadContext& ctx);
    static Json write(T v);
};

template <> struct FieldCodec<std::string> {
    static std::string typeName() { return "string"; }
    static void read(std::string& v, const Json& j, LoadContext& ctx);
    static Json write(const std::string& v);
};

// An enumeration's value from its name or number in `j`, among `entries`; nullopt otherwise.
std::optional<int> enumValue(const Json& j, std::span<const EnumEntry> entries);
// Reports `j` as no name or number of the enumeration `typeName`, with the nearest names.
void reportEnumMismatch(const Json& j, std::span<const EnumEntry> entries,
                        const std::string& typeName, LoadContext& ctx);

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string typeName() { return std::string(EnumTraits<E>::typeName()); }
    static void read(E& v, const Json& j, LoadContext& ctx) {
        if (auto n = enumValue(j, EnumTraits<E>::entries()))
            v = static_cast<E>(*n);
        else
            reportEnumMismatch(j, EnumTraits<E>::entries(), typeName(), ctx);
    }
    static Json write(E v) { return FieldCodec<int>::write(static_cast<int>(v)); }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static std::string typeName() { return "list of " + FieldCodec<T>::typeName(); }
    static void read(std::vector<T>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.expected("a list", j);
            return;
        }
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            LoadContext::PathScope scope(ctx, i);
            FieldCodec<T>::read(v[i], j[i], ctx);
        }
    }
    static Json write(const std::vector<T>& v) {
        Json out = Json::array();
        for (auto& e : v)
            out.push_back(FieldCodec<T>::write(e));
        return out;
    }
};

// Records: any type with `static void describe(Fields<T>&)`.
template <class T> struct FieldCodec<T, std::enable_if_t<HasDescribe<T>::value>> {
    static std::string typeName() { return "record"; }
    static void read(T& v, const Json& j, LoadContext& ctx) { fieldsOf<T>().readObject(v, j, ctx); }
    static Json write(const T& v) { return fieldsOf<T>().writeObject(v); }
};

template <> struct FieldCodec<Vector2> {
    static std::string typeName() { return "vector2"; }
    static void read(Vector2& v, const Json& j, LoadContext& ctx);
    static Json write(const Vector2& v);
};

template <> struct FieldCodec<Vector3> {
    static std::string typeName() { return "vector3"; }
    static void read(Vector3& v, const Json& j, LoadContext& ctx);
    static Json write(const Vector3& v);
};

template <> struct FieldCodec<Color> {
    static std::string typeName() { return "colour"; }
    static void read(Color& v, const Json& j, LoadContext& ctx);
    static Json write(const Color& v);
};

template <> struct FieldCodec<Sprite> {
    static std::string typeName() { return "sprite"; }
    static void read(Sprite& v, const Json& j, LoadContext& ctx);
    static Json write(const Sprite& v);
};

template <> struct FieldCodec<AudioClip> {
    static std::string typeName() { return "audio clip"; }
    static void read(AudioClip& v, const Json& j, LoadContext& ctx);
    static Json write(const AudioClip& v);
};

template <> struct FieldCodec<Font> {
    static std::string typeName() { return "font"; }
    static void read(Font& v, const Json& j, LoadContext& ctx);
    static Json write(const Font& v);
};

template <> struct FieldCodec<VideoClip> {
    static std::string typeName() { return "video"; }
    static void read(VideoClip& v, const Json& j, LoadContext& ctx);
    static Json write(const VideoClip& v);
};

template <> struct FieldCodec<Handle<GameObject>> {
    static std::string typeName() { return "object"; }
    static void read(Handle<GameObject>& v, const Json& j, LoadContext& ctx);
    static Json write(const Handle<GameObject>& v);
};

// Component references: "path#Type", or "path" for the first component of the field's type.
Component* resolveComponentReference(const std::string& reference, LoadContext& ctx,
                                     const std::function<Component*(GameObject&)>& pickDefault,
                                     const std::function<bool(Component*)>& accepts);

template <class T> struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string typeName() { return "component"; }
    static void read(Handle<T>& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) {
            ctx.expected("a component reference \"/path#Type\"", j);
            return;
        }
        auto resolve = [&v](const std::string& reference, LoadContext& c) {
            Component* found = resolveComponentReference(
                reference, c, [](GameObject& go) -> Component* { return go.getComponent<T>(); },
                [](Component* comp) { return GameObject::as<T>(*comp) != nullptr; });
            v.reset(found ? GameObject::as<T>(*found) : nullptr);
        };
        if (ctx.stableSource()) {
            // The text stays in the JSON: the fixup holds two pointers and allocates nothing.
            const std::string* reference = &j.get_ref<const std::string&>();
            ctx.defer([resolve, reference](LoadContext& c) { resolve(*reference, c); });
        } else {
            ctx.defer([resolve, reference = j.get<std::string>()](LoadContext& c) {
                resolve(reference, c);
            });
        }
    }
    static Json write(const Handle<T>& v) { return v ? Json(v->path()) : Json(nullptr); }
};

// --- the operations of each type (declared in ValueOps.hpp)

// A codec may compile its values itself (an event list binds its targets at each build).
template <class M, class = void> struct HasOwnCompile : std::false_type {};
template <class M>
struct HasOwnCompile<
    M, std::void_t<decltype(FieldCodec<M>::compile(
           std::declval<const M&>(), std::declval<const Json&>(), std::declval<LoadContext&>()))>>
    : std::true_type {};

template <class M> struct IsList : std::false_type {};
template <class T> struct IsList<std::vector<T>> : std::true_type { using Element = T; };

// The functions a table points to, each a thin cast around the codec or the type's own operation.
template <class M> struct ValueFunctions {
    static void read(void* v, const Json& j, LoadContext& ctx) {
        FieldCodec<M>::read(*static_cast<M*>(v), j, ctx);
    }
    static Json write(const void* v) { return FieldCodec<M>::write(*static_cast<const M*>(v)); }
    static void* copy(const void* v) { return new M(*static_cast<const M*>(v)); }
    static void destroy(void* v) { delete static_cast<M*>(v); }
    static void assign(const void* value, void* target, LoadContext&) {
        *static_cast<M*>(target) = *static_cast<const M*>(value);
    }
    static ValueSetter holding(void* v) { return ValueSetter(&assign, v, &destroy, false); }
    static void* create() { return new M{}; }
    static ValueSetter compile(const void* sample, const Json& j, LoadContext& ctx) {
        return FieldCodec<M>::compile(*static_cast<const M*>(sample), j, ctx).release();
    }
    static const FieldList& fields() { return fieldsOf<M>(); }
    static void resize(void* list, std::size_t count) {
        auto& l = *static_cast<M*>(list);
        l.clear();
        l.resize(count);
    }
    static void* at(void* list, std::size_t index) { return &(*static_cast<M*>(list))[index]; }
    static std::size_t size(const void* list) { return static_cast<const M*>(list)->size(); }
};

// Whether values of M are decoded once and copied whole: not records (set member by member),
// not types that compile themselves, and lists only of values that are copied whole. Decided
// at compile time, so that no copy code is generated for the others.
template <class M> constexpr bool copiedWhole() {
    if constexpr (HasDescribe<M>::value || HasOwnCompile<M>::value)
        return false;
    else if constexpr (IsList<M>::value)
        return copiedWhole<typename IsList<M>::Element>();
    else
        return std::is_copy_constructible_v<M> && std::is_copy_assignable_v<M>;
}

template <class M> constexpr ValueOps makeValueOps() {
    using F = ValueFunctions<M>;
    ValueOps ops{};
    ops.read = &F::read;
    ops.write = &F::write;
    if constexpr (std::is_default_constructible_v<M>) {
        ops.create = &F::create;
        ops.destroy = &F::destroy;
    }
    if constexpr (HasDescribe<M>::value) ops.fields = &F::fields;
    if constexpr (requires { typename FieldCodec<M>::RecordShape; })
        ops.recordShape = &ValueFunctions<typename FieldCodec<M>::RecordShape>::fields;
    if constexpr (std::is_enum_v<M> && HasEnumTraits<M>::value)
        ops.enumEntries = &EnumTraits<M>::entries;
    if constexpr (IsList<M>::value) {
        ops.element = &ValueOpsOf<typename IsList<M>::Element>::table;
        ops.resize = &F::resize;
        ops.at = &F::at;
        ops.size = &F::size;
    }
    if constexpr (HasOwnCompile<M>::value) ops.compile = &F::compile;
    if constexpr (copiedWhole<M>()) {
        ops.copy = &F::copy;
        ops.destroy = &F::destroy;
        ops.holding = &F::holding;
    }
    return ops;
}

template <class M> struct ValueOpsOf { static constexpr ValueOps table = makeValueOps<M>(); };

// --- compiled values (declared in Fields.hpp)

template <class M> Setter<M> compileValue(const M& sample, const Json& j, LoadContext& ctx) {
    return Setter<M>(
        FieldList::compileValue(ValueOpsOf<M>::table, static_cast<const void*>(&sample), j, ctx));
}

} // namespace holdout::platform
