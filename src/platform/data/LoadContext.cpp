// Load context: JSON paths, content messages and deferred object references.
#include "platform/data/LoadContext.hpp"

#include <algorithm>
#include <charconv> // index steps of the JSON path without a temporary string

#include "platform/log/Log.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {

// Tracks where a load stands in its JSON and turns that position into the prefix of each error or
// warning. Path scopes push and pop steps on a shared stack, while object and template scopes
// refuse nesting that is too deep or circular and report it through the same error channel.
// References are queued with their path and root while building, then run by resolveDeferred(),
// which swaps each saved path and root back in so that messages and relative lookups behave as
// they did at the point of deferral.
LoadContext::LoadContext(std::string file, World* world, GameObject* root)
    : file_(std::move(file)), world_(world), root_(root) {}

std::string LoadContext::jsonPath() const {
    std::string out;
    appendPath(out);
    return out;
}

// An empty path prints as "/", while the steps components, 1, textFields print as
// "/components/1/textFields". Keys are copied as they are, without escaping.
void LoadContext::appendSteps(std::string& out, const Step* steps, std::size_t count) {
    if (count == 0) {
        out += '/';
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Step& p = steps[i];
        out += '/';
        if (p.isIndex) {
            char digits[24];
            // to_chars writes no terminator, so the returned end pointer bounds the append. A
            // 64-bit index needs at most 20 digits, which fits the buffer.
            auto end = std::to_chars(digits, digits + sizeof digits, p.index).ptr;
            out.append(digits, end);
        } else {
            out.append(p.key);
        }
    }
}

void LoadContext::appendPath(std::string& out) const {
    // While a fixup runs, the saved path replaces path_ entirely, so steps pushed by a PathScope
    // inside the fixup do not show in messages.
    if (resolving_) {
        if (resolvingSteps_)
            appendSteps(out, resolvingStepList_->data() + resolvingStepsBegin_, resolvingStepsLength_);
        else
            out.append(resolvingPath_);
        return;
    }
    appendSteps(out, path_.data(), path_.size());
}

LoadContext::PathScope::PathScope(LoadContext& ctx, std::string_view key) : ctx_(ctx) {
    ctx_.path_.push_back({key, 0, false});
}
LoadContext::PathScope::PathScope(LoadContext& ctx, std::size_t index) : ctx_(ctx) {
    ctx_.path_.push_back({{}, index, true});
}
LoadContext::PathScope::~PathScope() { ctx_.path_.pop_back(); }

// At depth 255 a scope still enters and makes it 256; the next one is refused. The destructor
// decrements only after a successful entry, which keeps the count balanced.
LoadContext::ObjectScope::ObjectScope(LoadContext& ctx) : ctx_(ctx), entered_(ctx.objectDepth_ < maxObjectDepth) {
    if (entered_) ++ctx_.objectDepth_;
    else ctx_.error("objects nested deeper than " + std::to_string(maxObjectDepth) + " levels");
}
LoadContext::ObjectScope::~ObjectScope() {
    if (entered_) --ctx_.objectDepth_;
}

LoadContext::TemplateScope::TemplateScope(LoadContext& ctx, std::string_view name) : ctx_(ctx) {
    auto first = std::find(ctx.templates_.begin(), ctx.templates_.end(), name);
    entered_ = first == ctx.templates_.end();
    if (entered_) {
        ctx_.templates_.push_back(name);
        return;
    }
    // The chain starts at the first use of the name, not at the outermost template: with X, A, B
    // open, entering A again reports "A > B > A".
    std::string chain;
    for (auto it = first; it != ctx.templates_.end(); ++it) (chain += *it) += " > ";
    chain += name;
    ctx_.error("template '" + std::string(name) + "' contains an instance of itself (" + chain + ")");
}
LoadContext::TemplateScope::~TemplateScope() {
    if (entered_) ctx_.templates_.pop_back();
}

std::string LoadContext::prefix() const { return file_ + ": " + jsonPath() + ": "; }

std::string LoadContext::describe(const Json& value) {
    std::string text = compactJson(value);
    // Text of 60 bytes is kept whole; 61 or more become 57 bytes plus the dots, again 60.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

void LoadContext::expected(std::string_view what, const Json& got) {
    error("expected " + std::string(what) + ", got " + describe(got));
}

void LoadContext::error(std::string_view message) {
    ++errors_;
    std::string text = prefix() + std::string(message);
    if (logging_) log::error(text);
    messages_.push_back(std::move(text));
}

void LoadContext::warning(std::string_view message) {
    ++warnings_;
    std::string text = prefix() + std::string(message);
    if (logging_) log::warning(text);
    messages_.push_back(std::move(text));
}

void LoadContext::defer(std::function<void(LoadContext&)> fixup) {
    // Every reference of a build is deferred: their paths share one buffer instead of a string
    // each, and from a stable source they stay steps (views of its keys) until a message needs them.
    if (stableSource_ && !resolving_) {
        // The start is kept as an offset because later insertions may reallocate the shared
        // buffer.
        std::size_t begin = deferredSteps_.size();
        deferredSteps_.insert(deferredSteps_.end(), path_.begin(), path_.end());
        deferred_.push_back({true, begin, path_.size(), root_, std::move(fixup)});
        return;
    }
    std::size_t begin = deferredPaths_.size();
    // A reference deferred from within a fixup lands here even for a stable source: its path is
    // the one being resolved, not path_, so it is stored as text.
    appendPath(deferredPaths_);
    deferred_.push_back({false, begin, deferredPaths_.size() - begin, root_, std::move(fixup)});
}

void LoadContext::resolveDeferred() {
    // Taking the queue first lets fixups call defer() without invalidating this loop. Whatever
    // they add stays queued until another resolveDeferred() call.
    auto pending = std::move(deferred_);
    deferred_.clear();
    std::string paths = std::move(deferredPaths_); // fixups may defer more, into fresh buffers
    deferredPaths_.clear();
    std::vector<Step> steps = std::move(deferredSteps_);
    deferredSteps_.clear();
    GameObject* savedRoot = root_;
    // The resolving views and list pointer refer to locals of this call, so the previous values
    // are put back before it returns; this also lets a nested call resume the outer one's path.
    bool wasResolving = resolving_, savedSteps = resolvingSteps_;
    std::string_view savedPath = resolvingPath_;
    std::size_t savedBegin = resolvingStepsBegin_, savedLength = resolvingStepsLength_;
    const std::vector<Step>* savedList = resolvingStepList_;
    for (auto& d : pending) {
        resolving_ = true;
        resolvingSteps_ = d.steps;
        if (d.steps) {
            resolvingStepList_ = &steps;
            resolvingStepsBegin_ = d.pathBegin;
            resolvingStepsLength_ = d.pathLength;
        } else {
            resolvingPath_ = std::string_view(paths).substr(d.pathBegin, d.pathLength);
        }
        root_ = d.root; // relative paths belong to the template instance that wrote them
        d.fixup(*this);
    }
    resolving_ = wasResolving;
    resolvingSteps_ = savedSteps;
    resolvingPath_ = savedPath;
    resolvingStepsBegin_ = savedBegin;
    resolvingStepsLength_ = savedLength;
    resolvingStepList_ = savedList;
    root_ = savedRoot;
}

// "./Title" searches the root for "Title", while "/A/B" reaches the world with its slash intact. A
// bare "Title" matches no form and gives nullptr.
GameObject* LoadContext::findObject(std::string_view path) const {
    if (path == "." || path == "./") return root_;
    if (path.starts_with("./")) return root_ ? root_->find(path.substr(2)) : nullptr;
    if (path.starts_with("/")) return world_ ? world_->find(path) : nullptr;
    return nullptr;
}

} // namespace holdout::platform
