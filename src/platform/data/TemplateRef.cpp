// Template references: the process-wide name table, and the check against the content folder
// while designer data is read.
#include "platform/data/TemplateRef.hpp"

#include <mutex>
#include <unordered_set>

#include "platform/world/World.hpp"

namespace holdout::platform {

namespace {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
        return std::hash<std::string_view>{}(name);
    }
};

// The World's template files, listed once: a deck names thousands of templates, and asking the
// file system for each one dominated the start of a large deck's scene.
struct TemplateListing {
    bool listed = false;
    std::uint64_t contentGeneration = 0; // listed again after a content reload
    std::unordered_set<std::string, NameHash, std::equal_to<>> names;
};

bool templateExists(World& world, const std::string& name) {
    auto& listing = world.state<TemplateListing>();
    if (!listing.listed || listing.contentGeneration != world.contentGeneration()) {
        listing.names.clear();
        listing.contentGeneration = world.contentGeneration();
        for (std::string& listed : world.assets().templateNames())
            listing.names.insert(std::move(listed));
        listing.listed = true;
    }
    // Anything the listing does not show (a name that is a path) is asked for as before.
    return listing.names.contains(name) || world.assets().fileExists("templates/" + name + ".json");
}

} // namespace

// Names are added while content is read, from any World's thread, and never removed: a
// process reads the names of its content folders, a bounded set. The set's nodes keep their
// addresses, which the references hold.
const std::string* TemplateRef::intern(std::string_view name) {
    static std::mutex lock;
    static std::unordered_set<std::string, NameHash, std::equal_to<>> names;
    std::lock_guard<std::mutex> guard(lock);
    auto it = names.find(name);
    if (it == names.end()) it = names.emplace(name).first;
    return &*it;
}

const std::string& TemplateRef::noName() {
    static const std::string empty;
    return empty;
}

void FieldCodec<TemplateRef>::read(TemplateRef& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_string()) return ctx.expected("a template name", j);
    const std::string& name = j.get_ref<const std::string&>();
    v = TemplateRef(name);
    if (!name.empty() && ctx.world() && !templateExists(*ctx.world(), name))
        ctx.error("no template '" + name + "' (templates/" + name + ".json)");
}

} // namespace holdout::platform
