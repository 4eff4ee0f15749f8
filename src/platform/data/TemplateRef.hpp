// A reference to a template (prefab) by name, as designers write it ("cards/RaidersAtTheGate" is
// not a path: the name is the template file's name under templates/). Cards are identified by
// their template, so two references are the same card when the names are equal.
#pragma once

#include <string>

#include "platform/data/FieldCodec.hpp"

namespace holdout::platform {

struct TemplateRef {
    std::string name;

    bool empty() const { return name.empty(); }
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

template <> struct FieldCodec<TemplateRef> {
    static std::string typeName() { return "template"; }
    static void read(TemplateRef& v, const Json& j, LoadContext& ctx);
    static Json write(const TemplateRef& v) { return v.empty() ? Json(nullptr) : Json(v.name); }
};

} // namespace holdout::platform
