// A reference to a template (prefab) by name, as designers write it ("cards/RaidersAtTheGate" is
// not a path: the name is the template file's name under templates/). Cards are identified by
// their template, so two references are the same card when the names are equal. Names are
// interned once per process: a reference is one pointer, so the deck's draws copy and compare
// thousands of them without touching their text.
#pragma once

#include <string>
#include <string_view>

#include "platform/data/FieldCodec.hpp"

namespace holdout::platform {

class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string_view name) : name_(name.empty() ? nullptr : intern(name)) {}

    const std::string& name() const { return name_ ? *name_ : noName(); }
    bool empty() const { return name_ == nullptr; }
    explicit operator bool() const { return name_ != nullptr; }
    // Equal names are one interned text.
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
    // For hashing: the same for equal references, for the life of the process.
    const void* identity() const { return name_; }

private:
    static const std::string* intern(std::string_view name);
    static const std::string& noName();
    const std::string* name_ = nullptr;
};

template <> struct FieldCodec<TemplateRef> {
    static std::string typeName() { return "template"; }
    static void read(TemplateRef& v, const Json& j, LoadContext& ctx);
    static Json write(const TemplateRef& v) { return v.empty() ? Json(nullptr) : Json(v.name()); }
};

} // namespace holdout::platform
