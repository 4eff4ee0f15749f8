// State of one designer-data load: the file being read, the JSON path of the value being read,
// the content errors found so far, and the object references waiting to be resolved once the
// whole scene or template has been built. Every content error names file, JSON path and what
// was expected.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Json.hpp"

namespace holdout::platform {

class World;
class GameObject;

class LoadContext {
public:
    explicit LoadContext(std::string file, World* world = nullptr, GameObject* root = nullptr);

    // --- where we are
    const std::string& file() const { return file_; }
    std::string jsonPath() const;
    World* world() const { return world_; }
    // The object relative paths ("./Title") start from: the template instance or scene root.
    GameObject* root() const { return root_; }
    void setRoot(GameObject* root) { root_ = root; }

    // Steps of the JSON path are views of the keys being read (the JSON outlives the read), so
    // walking designer data allocates nothing for its path.
    class PathScope {
    public:
        PathScope(LoadContext& ctx, std::string_view key);
        PathScope(LoadContext& ctx, std::size_t index);
        ~PathScope();
        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;

    private:
        LoadContext& ctx_;
    };

    // --- object nesting, watched by both builders
    // Far above any designer hierarchy; deeper nesting (a chain of templates each holding the
    // next) would exhaust the stack of every recursive walk of the objects.
    static constexpr std::size_t maxObjectDepth = 256;
    // One level of objects; a level beyond maxObjectDepth is reported and not entered.
    class ObjectScope {
    public:
        explicit ObjectScope(LoadContext& ctx);
        ~ObjectScope();
        ObjectScope(const ObjectScope&) = delete;
        ObjectScope& operator=(const ObjectScope&) = delete;
        bool entered() const { return entered_; }

    private:
        LoadContext& ctx_;
        bool entered_;
    };
    // An instance of template `name` (a view that must outlive the scope). A template already
    // being expanded further out would contain itself: that is reported as a cycle with its
    // chain and not entered.
    class TemplateScope {
    public:
        TemplateScope(LoadContext& ctx, std::string_view name);
        ~TemplateScope();
        TemplateScope(const TemplateScope&) = delete;
        TemplateScope& operator=(const TemplateScope&) = delete;
        bool entered() const { return entered_; }

    private:
        LoadContext& ctx_;
        bool entered_;
    };

    // --- problems
    // Logs "<file>: <json path>: expected <expected>, got <value>" at error level.
    void expected(std::string_view expected, const Json& got);
    void error(std::string_view message);
    void warning(std::string_view message);
    int errorCount() const { return errors_; }
    int warningCount() const { return warnings_; }
    // Messages are logged; set false to only collect them (record loading).
    void setLogging(bool log) { logging_ = log; }
    // An unknown key in designer data is an error (a misspelt field would silently change
    // nothing); saved records tolerate them as warnings (a field a later version dropped).
    bool toleratesUnknownFields() const { return toleratesUnknownFields_; }
    // "$schema" names the JSON Schema an editor checks a file against; no loader reads it.
    static bool editorKey(std::string_view key) { return key == "$schema"; }
    void setToleratesUnknownFields(bool tolerate) { toleratesUnknownFields_ = tolerate; }
    const std::vector<std::string>& messages() const { return messages_; }

    // --- references resolved after the build
    // Whether the JSON being read outlives resolveDeferred() (compiled scenes and templates):
    // a deferred reference then keeps views of its path and text instead of copies. Builders
    // of JSON they merge on the fly turn it off around those reads (StableScope).
    bool stableSource() const { return stableSource_; }
    class StableScope {
    public:
        StableScope(LoadContext& ctx, bool stable) : ctx_(ctx), previous_(ctx.stableSource_) {
            ctx.stableSource_ = stable;
        }
        ~StableScope() { ctx_.stableSource_ = previous_; }
        StableScope(const StableScope&) = delete;
        StableScope& operator=(const StableScope&) = delete;

    private:
        LoadContext& ctx_;
        bool previous_;
    };
    void defer(std::function<void(LoadContext&)> fixup);
    void resolveDeferred();
    std::size_t deferredCount() const { return deferred_.size(); }
    // "/A/B" from the scene roots; "." or "./A/B" from root(); nullptr when not found.
    GameObject* findObject(std::string_view path) const;

    static std::string describe(const Json& value);

private:
    std::string prefix() const;
    void appendPath(std::string& out) const;
    struct Step {
        std::string_view key;
        std::size_t index = 0;
        bool isIndex = false;
    };
    static void appendSteps(std::string& out, const Step* steps, std::size_t count);
    struct Deferred {
        // The path: steps in deferredSteps_ (stable sources, formatted only for a message) or
        // text in deferredPaths_.
        bool steps;
        std::size_t pathBegin, pathLength;
        GameObject* root;
        std::function<void(LoadContext&)> fixup;
    };
    std::string file_;
    World* world_;
    GameObject* root_;
    std::vector<Step> path_;
    bool resolving_ = false;
    // The deferred reference's path while it resolves: text, or steps when resolvingSteps_.
    std::string_view resolvingPath_;
    bool resolvingSteps_ = false;
    std::size_t resolvingStepsBegin_ = 0, resolvingStepsLength_ = 0;
    const std::vector<Step>* resolvingStepList_ = nullptr;
    bool stableSource_ = false;
    std::vector<Step> deferredSteps_; // the paths of deferred references from stable sources
    std::vector<Deferred> deferred_;
    std::string deferredPaths_; // the paths of all deferred references, one after another
    std::vector<std::string> messages_;
    std::size_t objectDepth_ = 0;
    std::vector<std::string_view> templates_; // the templates being expanded, outermost first
    int errors_ = 0, warnings_ = 0;
    bool logging_ = true;
    bool toleratesUnknownFields_ = false;
};

} // namespace holdout::platform
