// Template references: checked against the content folder while designer data is read.
#include "platform/data/TemplateRef.hpp"

#include "platform/world/World.hpp"

namespace holdout::platform {

void FieldCodec<TemplateRef>::read(TemplateRef& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_string()) return ctx.expected("a template name", j);
    v.name = j.get<std::string>();
    if (!v.name.empty() && ctx.world() && !ctx.world()->assets().fileExists("templates/" + v.name + ".json"))
        ctx.error("no template '" + v.name + "' (templates/" + v.name + ".json)");
}

} // namespace holdout::platform
