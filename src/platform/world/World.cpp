// The World: lifecycle ordering, the frame loop, deferred destruction and scene loading.
#include "platform/world/World.hpp"

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "platform/data/ObjectPlan.hpp"
#include "platform/data/SceneBuilder.hpp"
#include "platform/input/Input.hpp"
#include "platform/prefs/MemoryPreferenceStore.hpp"
#include "platform/prefs/PreferenceStorePath.hpp"
#include "platform/services/LocalizationTable.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/GameObject.hpp"

namespace holdout::platform {
namespace {
// Runs a game world on the thread that steps it. A step advances time, then runs hooks, starts,
// updates, tasks and late updates, and leaves destruction, a requested scene load and the
// preference commit to the end of the frame. Objects are built between beginBuild() and endBuild()
// and woken only afterwards, through refreshLive(), which decides when a component awakes, is
// enabled or is disabled. Structural changes raise structureVersion_, and the flat list of
// components that the frame loop walks is rebuilt when that number has moved. A Scope makes this
// World, its log and its scheduler the current ones while component code runs.
thread_local World* currentWorld = nullptr;

// Every component below `go` in scene order (the frame list, tear-downs).
void collectComponents(const GameObject& go, std::vector<Component*>& out) {
    // Depth first, an object's own components before those of its children: a root with components
    // a and b and a child holding c yields a, b, c.
    for (auto& c : go.components()) out.push_back(c.get());
    for (auto& child : go.children()) collectComponents(*child, out);
}

// The game's own folder, where its save file lives: "$XDG_DATA_HOME/holdout/<game id>".
std::string defaultDataDir(const std::string& gameId) {
    return std::filesystem::path(PreferenceStorePath::defaultPath(gameId)).parent_path().string();
}
} // namespace

World* World::current() { return currentWorld; }

std::size_t World::nextTypeSlot() {
    // The counter is shared by all Worlds in the process, which may run on different threads,
    // hence the atomic. The first type asked for gets 0, the next 1; a World that first stores an
    // instance under slot 5 grows its vector to 6 entries.
    static std::atomic<std::size_t> next{0};
    return next++;
}

// The initialisers save the current World, log and scheduler before the body replaces them. Scopes
// can therefore nest, as long as they end in reverse order on the thread that opened them.
World::Scope::Scope(World& world)
    : previousWorld_(currentWorld), previousLog_(&Log::current()),
      previousScheduler_(TaskScheduler::current()) {
    currentWorld = &world;
    Log::setCurrent(&world.log_);
    TaskScheduler::setCurrent(&world.tasks_);
}

World::Scope::~Scope() {
    currentWorld = previousWorld_;
    Log::setCurrent(previousLog_);
    TaskScheduler::setCurrent(previousScheduler_);
}

// Members initialise in the order they are declared, not in the order written here: options_ is
// first, so the seed, store and content folder are read from it and no longer from the moved
// parameter, and time_ exists before tasks_ takes it.
World::World(WorldOptions options)
    : options_(std::move(options)), random_(options_.seed), prefs_(std::move(options_.prefs)),
      assets_(options_.contentDir), tasks_(time_), input_(std::make_unique<Input>()) {
    // Makes messages logged while the project loads go to this World's log.
    Scope scope(*this);
    log_.setConsole(options_.consoleLog);
    log_.setConsoleLevel(options_.consoleLevel);
    assets_.shareParsedFiles(options_.parsedFiles);
    assets_.loadProject();
    if (!prefs_) prefs_ = std::make_unique<MemoryPreferenceStore>();
    // The game id and the default language come from the project, so both fallbacks have to wait
    // for loadProject().
    dataDir_ =
        options_.dataDir.empty() ? defaultDataDir(assets_.project().gameId) : options_.dataDir;
    language_ = options_.language.empty() ? assets_.project().defaultLanguage : options_.language;
}

// Component hooks run first, in shutdown(), while every object still exists. The objects are then
// freed by hand inside a Scope, so their destructors run with this World current and its members
// intact. prototypes_ holds plain pointers into prototypeRoot_ and is emptied before it.
World::~World() {
    shutdown();
    Scope scope(*this);
    tasks_.stopAll();
    prototypes_.clear();
    prototypeRoot_.reset();
    scene_.reset();
    persistent_.roots_.clear();
}

// --- scenes -------------------------------------------------------------------------------

std::string World::activeSceneName() const { return scene_ ? scene_->name() : std::string(); }

void World::reloadContent() { reloadContent({}, nullptr); }

std::unique_ptr<LocalizationTable> World::releaseLocalization() { return std::move(localization_); }

void World::reloadContent(AssetDatabase::ReadContent checked, std::unique_ptr<LocalizationTable> terms) {
    // Nothing is dropped yet: the flag and the trial results wait until loadScene() runs at the
    // end of the frame. If another scene is requested before then, the reload still happens, with
    // that scene.
    contentReloadPending_ = true;
    reloadContent_ = std::move(checked);
    reloadTerms_ = std::move(terms);
    requestSceneLoad(activeSceneName());
}

void World::tearDownScene() {
    // Every root is torn down before any is freed, so an onDestroy() can still reach objects under
    // other roots. The Scene itself stays, empty, because loadScene() compares its name
    // afterwards.
    if (scene_) {
        for (auto& root : scene_->roots_) tearDown(*root);
        scene_->roots_.clear();
    }
    // Stops the tasks of kept objects too, although those objects are not torn down. The commit
    // comes last so that it includes what onDisable() and onDestroy() stored.
    tasks_.stopAll();
    prefs_->commit();
}

// After the scene's teardown: its components may read templates and prototypes to the end.
void World::forgetContent() {
    // Cleared here so that the nested loadScene() call takes the ordinary path instead of
    // reloading again.
    contentReloadPending_ = false;
    assets_.forgetContent(std::move(reloadContent_));
    reloadContent_ = {};
    templatePlans_.clear();
    scenePlans_.clear();
    prototypes_.clear();
    prototypeRoot_.reset();
    // Tells holders of pointers into the old prototypes that these are gone; contentGeneration_
    // below does the same for values read from templates.
    ++prototypeGeneration_;
    localization_ = std::move(reloadTerms_);
    ++contentGeneration_;
}

bool World::loadScene(std::string_view name) {
    Scope scope(*this);
    std::string error;
    if (contentReloadPending_) {
        // The scene's new file is read only once the old scene is gone; the files were checked
        // before the reload was asked for (ContentReloader), so this rarely fails.
        std::string keep(name);
        tearDownScene();
        forgetContent();
        // By now the old scene has been emptied, so a failure here leaves no scene objects, unlike
        // the check further down, which runs before any teardown.
        if (!assets_.sceneData(keep, &error)) {
            log::error("Scene '" + keep + "' could not be loaded: " + error);
            return false;
        }
        // The second teardown finds no roots left, and the scene is built from the newly read
        // data.
        return loadScene(keep);
    }
    // Read before the teardown, so a missing or broken file leaves the running scene untouched.
    auto data = assets_.sceneData(name, &error);
    if (!data) {
        log::error("Scene '" + std::string(name) + "' could not be loaded: " + error);
        return false;
    }
    tearDownScene();
    // Prototypes are designer data built against a scene; a reload of the same scene keeps them
    // (every reign reloads it), another scene builds its own.
    if (!scene_ || scene_->name() != name) {
        prototypes_.clear();
        prototypeRoot_.reset();
        ++prototypeGeneration_;
    }
    scene_ = std::make_unique<Scene>(std::string(name));
    ++sceneLoads_;
    structureChanged();
    LoadContext ctx(assets_.resolve("scenes/" + std::string(name) + ".json"), this);
    beginBuild();
    // A null plan means the data lacks the shape of a scene; the JSON builder then handles it
    // directly.
    auto* plan = compiledScene(name, *data);
    auto roots = plan ? SceneBuilder::buildScene(*this, *plan, ctx) : SceneBuilder::buildScene(*this, *data, ctx);
    endBuild();
    if (tracing()) trace("sceneLoad", Json{{"scene", std::string(name)}});
    // Waking waits until the whole scene is built, so awake() can find objects under other roots.
    // An earlier root's awake() may have destroyed a later one, hence the check on each.
    for (GameObject* root : roots)
        if (root->alive()) wakeSubtree(*root);
    return true;
}

// There is one slot: a later request in the same frame replaces the earlier one.
void World::requestSceneLoad(std::string name) { pendingScene_ = std::move(name); }

// --- objects ------------------------------------------------------------------------------

std::vector<std::unique_ptr<GameObject>>& World::rootsOf(GameObject& go) {
    if (go.persistent_ || !scene_) return persistent_.roots_;
    return scene_->roots_;
}

// The parent, or else the scene, owns the object; the returned pointer does not. A child inherits
// persistent_, so what is created under a kept root survives loads as well. Without a parent or a
// scene, an "Untitled" scene is made to hold it.
GameObject* World::createObject(std::string name, GameObject* parent) {
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = go.get();
    if (parent) {
        raw->parent_ = parent;
        raw->persistent_ = parent->persistent_;
        parent->children_.push_back(std::move(go));
    } else {
        if (!scene_) scene_ = std::make_unique<Scene>("Untitled");
        scene_->roots_.push_back(std::move(go));
    }
    structureChanged();
    return raw;
}

// Builds from the compiled plan, resolves deferred references and only then wakes the result, so
// awake() sees finished objects. Returns nullptr when the template cannot be read or its scope is
// not entered.
GameObject* World::instantiate(std::string_view templateName, GameObject* parent) {
    Scope scope(*this);
    std::string error;
    const CompiledTemplate* compiled = compiledTemplate(templateName, &error);
    if (!compiled) {
        log::error("Template '" + std::string(templateName) + "' could not be instantiated: " + error);
        return nullptr;
    }
    LoadContext ctx(compiled->source, this);
    beginBuild();
    GameObject* go = nullptr;
    if (LoadContext::TemplateScope instance(ctx, templateName); instance.entered())
        go = SceneBuilder::buildObject(*this, *compiled->plan, parent, ctx);
    ctx.resolveDeferred();
    endBuild();
    if (go) wakeSubtree(*go);
    return go;
}

const World::CompiledTemplate* World::compiledTemplate(std::string_view name, std::string* error) {
    std::string key(name);
    // The returned pointer stays valid while other templates are added, since an unordered_map
    // does not move its elements, but not beyond forgetContent(), which clears the map.
    if (auto it = templatePlans_.find(key); it != templatePlans_.end()) return &it->second;
    const Json* data = assets_.templateData(name, error);
    if (!data) return nullptr; // not remembered: a file that cannot be read is tried again
    CompiledTemplate compiled{assets_.resolve("templates/" + key + ".json"), ObjectPlan::compile(*this, *data, name)};
    return &templatePlans_.emplace(std::move(key), std::move(compiled)).first->second;
}

const std::vector<std::unique_ptr<ObjectPlan>>* World::compiledScene(std::string_view name,
                                                                     const Json& scene) {
    std::string key(name);
    // A hit ignores `scene`: the plan made from the first data seen under this name serves until a
    // content reload.
    if (auto it = scenePlans_.find(key); it != scenePlans_.end()) return &it->second;
    // A file that is not a scene is reported by the JSON builder at each load.
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) return nullptr;
    std::vector<std::unique_ptr<ObjectPlan>> roots;
    for (const Json& object : scene["objects"]) roots.push_back(ObjectPlan::compile(*this, object));
    return &scenePlans_.emplace(std::move(key), std::move(roots)).first->second;
}

GameObject* World::instantiate(const Json& objectData, GameObject* parent, const std::string& source) {
    Scope scope(*this);
    LoadContext ctx(source, this);
    beginBuild();
    GameObject* go = SceneBuilder::buildObject(*this, objectData, parent, ctx);
    ctx.resolveDeferred();
    endBuild();
    if (go) wakeSubtree(*go);
    return go;
}

// Kept apart from instantiate(): the result is cached by name, a failure included, and is never
// passed to wakeSubtree().
GameObject* World::prototype(std::string_view templateName) {
    std::string key(templateName);
    if (auto it = prototypes_.find(key); it != prototypes_.end()) return it->second;
    Scope scope(*this);
    std::string error;
    const Json* data = assets_.templateData(templateName, &error);
    GameObject* built = nullptr;
    if (!data) {
        log::error("Template '" + key + "' could not be read: " + error);
    } else {
        if (!prototypeRoot_) {
            prototypeRoot_ = std::make_unique<GameObject>(*this, "Prototypes");
            // Under an inactive holder nothing counts as active in the hierarchy, so refreshLive()
            // would not awake a prototype. The holder is in neither scene's root list, which keeps
            // prototypes out of find() and the frame list.
            prototypeRoot_->activeSelf_ = false;
        }
        LoadContext ctx(assets_.resolve("templates/" + key + ".json"), this);
        beginBuild();
        if (LoadContext::TemplateScope instance(ctx, key); instance.entered())
            built = SceneBuilder::buildObject(*this, *data, prototypeRoot_.get(), ctx);
        ctx.resolveDeferred();
        endBuild();
    }
    prototypes_[key] = built; // a broken template is reported once per scene
    return built;
}

GameObject* World::find(std::string_view absolutePath) const {
    // "/Menu/Panel/Title" splits into root "Menu" and rest "Panel/Title"; "/Menu" has an empty
    // rest and yields the root itself. A path without the leading slash finds nothing.
    if (!absolutePath.starts_with("/")) return nullptr;
    absolutePath.remove_prefix(1);
    auto slash = absolutePath.find('/');
    std::string_view rootName = absolutePath.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? "" : absolutePath.substr(slash + 1);
    GameObject* root = scene_ ? scene_->findRoot(rootName) : nullptr;
    // Kept roots are tried only when the scene has no root of that name; a missing child under a
    // scene root does not lead to a second search here.
    if (!root) root = persistent_.findRoot(rootName);
    if (!root) return nullptr;
    if (rest.empty()) return root;
    GameObject* found = root->find(rest);
    return found == root ? nullptr : found;
}

void World::keepAcrossLoads(GameObject* root) {
    // Does nothing for a child or for a root that is already kept.
    if (!root || root->parent_ || root->persistent_) return;
    // rootsOf() chooses the owning list by persistent_, so the flag is changed only after the
    // object has left its old list. `self` owns the object until the push below.
    auto self = root->detach();
    std::function<void(GameObject&)> mark = [&](GameObject& g) {
        g.persistent_ = true;
        for (auto& ch : g.children_) mark(*ch);
    };
    mark(*root);
    persistent_.roots_.push_back(std::move(self));
    structureChanged();
}

GameObject* World::keptRoot(std::string_view name) const {
    for (const auto& root : persistent_.roots())
        if (root->name == name && !root->destroyed()) return root.get();
    return nullptr;
}

// --- lifecycle ----------------------------------------------------------------------------

void World::refreshLive(Component& c) {
    // Brings a component in line with its object's activity and its own enabled flag; calling it
    // again without a change does nothing. The awake() step depends on the object alone, so a
    // disabled component on an active object still awakes.
    GameObject* go = c.gameObject_;
    if (!go || !c.alive()) return;
    bool active = go->activeInHierarchy();
    if (active && !c.awoken_) {
        // Set before the call, so a nested refresh from inside awake() does not awake it twice;
        // live_ is set ahead of onEnable() for the same reason.
        c.awoken_ = true;
        c.awake();
    }
    // Evaluated after awake(), which may have disabled or destroyed the component.
    bool wantLive = active && c.enabledSelf_ && c.alive() && c.awoken_;
    if (wantLive && !c.live_) {
        c.live_ = true;
        // A component enabled again after its start needs no further walk of runStarts().
        if (!c.started_) startsPending_ = true;
        c.onEnable();
    } else if (!wantLive && c.live_) {
        c.live_ = false;
        tasks_.stopAllOf(&c);
        c.onDisable();
    }
}

void World::refreshSubtree(GameObject& go) {
    // Components are visited in scene order; the lists may grow while we walk them.
    for (std::size_t i = 0; i < go.components_.size(); ++i) refreshLive(*go.components_[i]);
    for (std::size_t i = 0; i < go.children_.size(); ++i) refreshSubtree(*go.children_[i]);
}

void World::wakeSubtree(GameObject& root) {
    // This World is current while awake() and onEnable() run, even when the caller had another
    // one.
    Scope scope(*this);
    refreshSubtree(root);
}

void World::scheduleDestroy(GameObject& go) {
    // A second request is ignored, as is one for a child of an object already scheduled.
    if (go.doomed()) return;
    std::function<void(GameObject&)> doom = [&](GameObject& g) {
        g.markDoomed();
        for (auto& c : g.components_) c->markDoomed();
        for (auto& ch : g.children_) doom(*ch);
    };
    // The whole subtree is marked at once, but only its top is queued, because removing the top
    // takes the descendants with it.
    doom(go);
    pendingObjectDestroys_.emplace_back(&go);
}

void World::scheduleDestroy(Component& c) {
    if (c.doomed()) return;
    c.markDoomed();
    pendingComponentDestroys_.emplace_back(&c);
}

void World::tearDown(GameObject& go) {
    // onDisable for every live component of the subtree, then onDestroy for every woken one.
    std::vector<Component*> all;
    // The list is taken before any hook runs, so components added by onDisable() or onDestroy()
    // are not visited.
    collectComponents(go, all);
    for (Component* c : all)
        if (c->live_) {
            c->live_ = false;
            tasks_.stopAllOf(c);
            c->onDisable();
        }
    for (Component* c : all) {
        // Stops again, since an onDisable() in the first pass may have started new tasks.
        tasks_.stopAllOf(c);
        if (c->awoken_) {
            // Cleared before the call, so tearing down the same subtree again runs no second
            // onDestroy().
            c->awoken_ = false;
            c->onDestroy();
        }
    }
}

void World::destroyNow(GameObject& go) {
    tearDown(go);
    // `owned` is the last owner: the object is freed when this function returns, after its hooks
    // have run.
    auto owned = go.detach();
    // The frame list holds plain pointers, so it must be rebuilt before the next walk.
    structureChanged();
}

// --- the frame loop -----------------------------------------------------------------------

void World::rebuildFrameList() {
    // frameListVersion_ begins at 0 and structureVersion_ at 1, so the first call always builds.
    // Scene components come before those of kept roots.
    if (frameListVersion_ == structureVersion_) return;
    frameList_.clear();
    if (scene_)
        for (auto& r : scene_->roots_) collectComponents(*r, frameList_);
    for (auto& r : persistent_.roots_) collectComponents(*r, frameList_);
    frameListVersion_ = structureVersion_;
}

void World::runStarts() {
    // Most frames start nothing: the list is only walked when a component went live unstarted.
    if (!startsPending_) return;
    // Cleared before the walk, so a component that goes live inside a start() sets it again for
    // the next frame.
    startsPending_ = false;
    // start() may create components that need starting too; repeat until none is left.
    for (int pass = 0; pass < 8; ++pass) {
        rebuildFrameList();
        // Taken after the rebuild, to show whether any start() in this pass changed the structure.
        std::uint64_t version = structureVersion_;
        bool any = false;
        for (std::size_t i = 0; i < frameList_.size(); ++i) {
            Component* c = frameList_[i];
            if (c->live_ && !c->started_ && c->alive()) {
                c->started_ = true;
                any = true;
                c->start();
            }
        }
        // If A's start() creates B, the version moves and a second pass finds and starts B; if B
        // creates nothing, the loop ends. A chain longer than eight passes goes on in the next
        // frame, through startsPending_.
        if (!any || version == structureVersion_) break;
    }
}

// By index and up to the count at the start: a hook may add hooks, which run from the next step.
void World::runHooks(std::deque<StepHook>& hooks) {
    for (std::size_t i = 0, n = hooks.size(); i < n; ++i)
        hooks[i](*this);
}

void World::step(float realDelta) {
    Scope scope(*this);
    time_.advance(realDelta);
    runHooks(preUpdateHooks_);
    runStarts();
    // The list is rebuilt only here and in runStarts, so it stays as it is for the whole frame:
    // objects created now update from the next frame on, and removal waits for endOfFrame.
    rebuildFrameList();
    // A component that goes live during this walk has started_ unset and so waits for start() in
    // the next frame. One that is destroyed is still in the list but fails alive().
    for (std::size_t i = 0, n = frameList_.size(); i < n; ++i)
        if (Component* c = frameList_[i]; c->updates_ && c->live_ && c->started_ && c->alive()) c->update();
    // Tasks resume between the two walks, so lateUpdate() sees what both update() and the tasks
    // did.
    tasks_.resumeAll();
    for (std::size_t i = 0, n = frameList_.size(); i < n; ++i)
        if (Component* c = frameList_[i]; c->lateUpdates_ && c->live_ && c->started_ && c->alive()) c->lateUpdate();
    endOfFrame();
    // After the frame's destructions and a scene load, so what is drawn next is laid out.
    runHooks(endOfStepHooks_);
    input_->endFrame();
}

void World::endOfFrame() {
    // Destroying may schedule more destruction (onDestroy of one object destroying another).
    while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        // Moved out, so requests made by the hooks below gather in the emptied member and are
        // handled by the next round of the loop.
        auto objects = std::move(pendingObjectDestroys_);
        pendingObjectDestroys_.clear();
        for (auto& h : objects)
            if (GameObject* go = h.get()) destroyNow(*go);
        auto components = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (auto& h : components) {
            Component* c = h.get();
            // Objects go first, so a component queued along with its own object is already gone by
            // now.
            if (!c) continue;
            if (c->live_) {
                c->live_ = false;
                tasks_.stopAllOf(c);
                c->onDisable();
            }
            tasks_.stopAllOf(c);
            if (c->awoken_) c->onDestroy();
            // Taken before the erase, which frees the component and leaves `c` dangling.
            auto& list = c->gameObject_->components_;
            std::erase_if(list, [c](auto& p) { return p.get() == c; });
            structureChanged();
        }
    }
    if (pendingScene_) {
        std::string name = std::move(*pendingScene_);
        // Reset before loading, so a request made by the new scene's awake() survives and is
        // served at the end of the next frame.
        pendingScene_.reset();
        loadScene(name); // a missing or broken scene is logged; the current one stays
    }
    prefs_->commit();
}

void World::shutdown() {
    if (shutDown_) return;
    // Set first, so a hook that calls shutdown() returns at once, as does the later call from the
    // destructor.
    shutDown_ = true;
    Scope scope(*this);
    if (scene_)
        for (auto& root : scene_->roots_) tearDown(*root);
    for (auto& root : persistent_.roots_) tearDown(*root);
    tasks_.stopAll();
    // After every teardown, so values stored by onDestroy() are saved as well.
    prefs_->commitBeforeQuit();
}

// Most runs (tools, many tests) never translate anything, so the sheet is read on first use.
LocalizationTable& World::localization() {
    if (localization_) return *localization_;
    // Stored before the file is read: a missing or unreadable sheet leaves a table that is not
    // read again until a content reload or releaseLocalization() takes it away.
    localization_ = std::make_unique<LocalizationTable>();
    constexpr std::string_view sheet = "lang/terms.csv";
    if (!assets_.fileExists(sheet)) return *localization_;
    std::string text, error;
    if (assets_.readFile(sheet, text))
        localization_->load(text, &error, assets_.resolve(sheet));
    else
        error = assets_.resolve(sheet) + ": cannot be read";
    if (!error.empty()) log_.write(LogLevel::error, error);
    return *localization_;
}

std::unique_ptr<PreferenceStore> World::releasePrefs() {
    // Runs the destroy steps while the real store is still in place, so their last writes reach
    // it.
    shutdown();
    auto store = std::move(prefs_);
    // prefs() dereferences the pointer without a check, so an empty memory store takes the old
    // one's place.
    prefs_ = std::make_unique<MemoryPreferenceStore>();
    return store;
}

void World::trace(std::string_view type) { trace(type, Json::object()); }

void World::trace(std::string_view type, Json fields) {
    if (traceSinks_.empty()) return;
    Json event = Json::object();
    event["frame"] = time_.frameCount();
    event["type"] = std::string(type);
    // Copied last, so a field named "frame" or "type" replaces the value set above.
    for (auto it = fields.begin(); it != fields.end(); ++it) event[it.key()] = it.value();
    traceSinks_.notify(event);
}

} // namespace holdout::platform
