// The declared field list of a designer type or saved record: each field once, in declaration
// order, with how to read it from designer JSON and write it back. One declaration drives the
// content loader, saved records, the inspector and JSON schemas.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/data/Json.hpp"
#include "platform/data/LoadContext.hpp"

namespace holdout::platform {

template <class T, class Enable = void> struct FieldCodec;

// A compiled value: what reading its JSON would do to a freshly made value, prepared once. Values
// that refer to nothing are decoded once and copied; references are left to each build (they
// bind to that build's objects), so a record or list holding some is set part by part.
template <class M> using Setter = std::function<void(M&, LoadContext&)>;
// The setter for `j` read into a value that starts as `sample` (defined with the codecs, in
// FieldCodec.hpp), or an empty one when the read has something to report: such values are read
// at each build so that the messages come every time. `j` must outlive the setter.
template <class M> Setter<M> compileValue(const M& sample, const Json& j, LoadContext& ctx);

template <class Owner> struct FieldInfo {
    std::string name;
    std::string typeName; // for schemas and messages ("float", "valueDefinitions.values", ...)
    std::function<void(Owner&, const Json&, LoadContext&)> read;
    std::function<Json(const Owner&)> write;
    // Optional: compiles a value of this field for owners that start as `sample` (compiled
    // scenes and templates); empty where the member cannot be copied.
    std::function<Setter<Owner>(const Owner& sample, const Json&, LoadContext&)> compile;
};

template <class Owner> class Fields {
public:
    // Declares a data member (of Owner or one of its bases).
    template <class M, class C> Fields& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, Owner> || std::is_same_v<C, Owner>);
        FieldInfo<Owner> info;
        info.name = std::move(name);
        info.typeName = FieldCodec<M>::typeName();
        info.read = [member](Owner& o, const Json& j, LoadContext& ctx) {
            FieldCodec<M>::read(static_cast<C&>(o).*member, j, ctx);
        };
        info.write = [member](const Owner& o) {
            return FieldCodec<M>::write(static_cast<const C&>(o).*member);
        };
        if constexpr (std::is_copy_constructible_v<M> && std::is_copy_assignable_v<M>)
            info.compile = [member](const Owner& sample, const Json& j, LoadContext& ctx) -> Setter<Owner> {
                Setter<M> set = compileValue<M>(static_cast<const C&>(sample).*member, j, ctx);
                if (!set) return {};
                return [member, set = std::move(set)](Owner& o, LoadContext& c) { set(static_cast<C&>(o).*member, c); };
            };
        list_.push_back(std::move(info));
        return *this;
    }
    void add(FieldInfo<Owner> info) { list_.push_back(std::move(info)); }

    const std::vector<FieldInfo<Owner>>& list() const { return list_; }
    const FieldInfo<Owner>* find(std::string_view name) const {
        for (auto& f : list_)
            if (f.name == name) return &f;
        return nullptr;
    }

    // Reads the keys present in `j` into `owner` (absent fields keep their values); unknown
    // keys are reported as warnings unless listed in `ignored`.
    void readObject(Owner& owner, const Json& j, LoadContext& ctx,
                    std::initializer_list<std::string_view> ignored = {}) const {
        if (!j.is_object()) {
            ctx.expected("an object", j);
            return;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (std::find(ignored.begin(), ignored.end(), key) != ignored.end()) continue;
            const FieldInfo<Owner>* f = find(key);
            LoadContext::PathScope scope(ctx, key);
            if (!f) {
                ctx.warning("unknown field '" + key + "'");
                continue;
            }
            f->read(owner, it.value(), ctx);
        }
    }
    Json writeObject(const Owner& owner) const {
        Json out = Json::object();
        for (auto& f : list_) out[f.name] = f.write(owner);
        return out;
    }

private:
    std::vector<FieldInfo<Owner>> list_;
};

// A record type declares `static void describe(Fields<T>&)`.
template <class T, class = void> struct HasDescribe : std::false_type {};
template <class T>
struct HasDescribe<T, std::void_t<decltype(T::describe(std::declval<Fields<T>&>()))>>
    : std::true_type {};

template <class T> const Fields<T>& fieldsOf() {
    static const Fields<T> fields = [] {
        Fields<T> f;
        T::describe(f);
        return f;
    }();
    return fields;
}

} // namespace holdout::platform
