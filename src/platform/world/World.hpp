// One running game: time, random source, log, preference store, content, the active scene and
// the objects that survive scene loads, single instances, frame tasks and the trace of game
// events that transcripts record. Several Worlds can live in one process; the one running on a
// thread is World::current() while it steps (or inside a World::Scope).
#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/data/AssetDatabase.hpp"
#include "platform/data/Json.hpp"
#include "platform/event/Notifier.hpp"
#include "platform/log/Log.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/task/TaskScheduler.hpp"
#include "platform/world/Handle.hpp"
#include "platform/world/Random.hpp"
#include "platform/world/Scene.hpp"
#include "platform/world/Time.hpp"

namespace holdout::platform {

class Component;
class GameObject;
class Input;
class LocalizationTable;
class ObjectPlan;

struct WorldOptions {
    std::string contentDir;                 // the game's content folder
    std::unique_ptr<PreferenceStore> prefs; // a memory store when empty
    std::uint64_t seed = 1;
    // Application data folder (exported files); when empty, the game's folder beside its
    // default save file ("$XDG_DATA_HOME/holdout/<game id>").
    std::string dataDir;
    bool consoleLog = true;
    LogLevel consoleLevel = LogLevel::info; // the least level the console shows
    std::string language; // overrides the project's default language when set
};

class World {
public:
    explicit World(WorldOptions options);
    ~World(); // ends the application: every component's destroy step runs, the store commits
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- the World of this thread
    static World* current();
    class Scope {
    public:
        explicit Scope(World& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World* previousWorld_;
        Log* previousLog_;
        TaskScheduler* previousScheduler_;
    };

    // --- services
    Time& time() { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    PreferenceStore& prefs() { return *prefs_; }
    // Hands the store over (after shutdown), for a restart of the application in one process.
    std::unique_ptr<PreferenceStore> releasePrefs();
    AssetDatabase& assets() { return assets_; }
    const Project& project() const { return assets_.project(); }
    TaskScheduler& tasks() { return tasks_; }
    Input& input() { return *input_; }
    const std::string& dataDir() const { return dataDir_; }
    const std::string& language() const { return language_; }
    void setLanguage(std::string language) { language_ = std::move(language); }
    // The term tables of "lang/terms.csv", read on first use (empty when the game has none).
    LocalizationTable& localization();

    // --- scenes
    // Builds a scene now (start-up, tests). False when the scene file is missing or broken.
    bool loadScene(std::string_view name);
    // Loads a scene (also the active one again) at the end of this frame.
    void requestSceneLoad(std::string name);
    bool sceneLoadPending() const { return pendingScene_.has_value(); }
    std::string activeSceneName() const;
    // Live reload: at the end of this frame the active scene is torn down as at any load (its
    // state stored, the store committed), every template, scene and term sheet read so far is
    // forgotten, and the scene is built again from the files as they are now. The store stays,
    // so a running reign goes on, its shown card built from its template's new text.
    // `checked` and `terms` are what a trial read of the files gave (the game goes on with
    // exactly what was checked, even when a file changes again meanwhile); what they lack is
    // read from the files.
    // (Two overloads: a default argument would need the term table's type in every includer.)
    void reloadContent();
    void reloadContent(AssetDatabase::ReadContent checked, std::unique_ptr<LocalizationTable> terms);
    // Hands over the term tables read so far (a trial read), leaving this World to read them again.
    std::unique_ptr<LocalizationTable> releaseLocalization();
    // Changes with every content reload: what was read from templates (a deck's draw rules)
    // and kept beyond a scene load is read again when this differs.
    std::uint64_t contentGeneration() const { return contentGeneration_; }
    Scene* activeScene() { return scene_.get(); }
    Scene& persistentScene() { return persistent_; }
    std::int64_t sceneLoadCount() const { return sceneLoads_; }

    // --- objects
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Builds a template (prefab) under `parent`; its components wake at once.
    GameObject* instantiate(std::string_view templateName, GameObject* parent);
    GameObject* instantiate(const Json& objectData, GameObject* parent, const std::string& source);
    // The template built once per scene file as designer data only: never woken, never updated, not
    // found by path. Rules read a template's fields from it (a card's draw rules) without
    // creating an instance. nullptr when the template cannot be built.
    GameObject* prototype(std::string_view templateName);
    // Changes whenever the prototypes are dropped (another scene loads): data that points into
    // prototypes is valid while this stays the same.
    std::uint64_t prototypeGeneration() const { return prototypeGeneration_; }
    // "/Root/Child": the active scene first, then the objects that survive loads.
    GameObject* find(std::string_view absolutePath) const;
    void keepAcrossLoads(GameObject* root);
    // The root kept across loads under this name, or nullptr; a scene marks such an object
    // "persistent", and loading the scene again does not build a second one.
    GameObject* keptRoot(std::string_view name) const;

    // --- the frame loop
    void step(float realDelta);
    // Work of the layers above the World in every step (the widgets: the pointer router, the
    // layout pass), run in the order added. A pre-update hook runs after time advances and
    // before any start or update; an end-of-step hook after the end of frame (destruction, a
    // requested scene load, the commit) and before the input forgets the frame. A hook added
    // while the hooks of its kind run waits for the next step; hooks last as long as the World.
    using StepHook = std::function<void(World&)>;
    void addPreUpdateHook(StepHook hook) { preUpdateHooks_.push_back(std::move(hook)); }
    void addEndOfStepHook(StepHook hook) { endOfStepHooks_.push_back(std::move(hook)); }
    std::int64_t frame() const { return time_.frameCount(); }
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Application end, as at quit: destroy steps run, the store commits. Idempotent.
    void shutdown();
    // A request to the front end to end this World and start the application again after the
    // frame (a front end without restarts ignores it). With `eraseStore` every saved entry is
    // deleted between the two Worlds: after this World's last save, so nothing it still holds
    // is written back, and the next World starts over an empty store.
    void requestRestart(bool eraseStore) {
        restartRequested_ = true;
        restartErasesStore_ = restartErasesStore_ || eraseStore;
    }
    bool restartRequested() const { return restartRequested_; }
    bool restartErasesStore() const { return restartErasesStore_; }

    // --- single instances
    template <class T> T* instance() const {
        const std::size_t slot = typeSlot<T>();
        return slot < instances_.size() ? static_cast<T*>(instances_[slot].get()) : nullptr;
    }
    // The single instance of T in the World running on this thread, or nullptr.
    template <class T> static T* currentInstance() {
        World* w = current();
        return w ? w->instance<T>() : nullptr;
    }
    template <class T> void setInstance(T* component) {
        const std::size_t slot = typeSlot<T>();
        if (slot >= instances_.size()) instances_.resize(slot + 1);
        instances_[slot] = Handle<Component>(component);
    }

    // --- state that lives as long as the World (the whole run), across scene loads
    template <class T> T& state() {
        const std::size_t index = typeSlot<T>();
        if (index >= states_.size()) states_.resize(index + 1);
        auto& slot = states_[index];
        if (!slot.has_value()) slot = std::make_shared<T>();
        return *std::any_cast<std::shared_ptr<T>&>(slot);
    }

    // --- trace of game events (transcripts)
    bool tracing() const { return !traceSinks_.empty(); }
    // (Two overloads, not a default argument: a JSON default would be instantiated in every
    // file that includes this header.)
    void trace(std::string_view type);
    void trace(std::string_view type, Json fields);
    int subscribeTrace(std::function<void(const Json&)> sink) { return traceSinks_.subscribe(std::move(sink)); }
    void unsubscribeTrace(int id) { traceSinks_.unsubscribe(id); }

    // --- lifecycle plumbing used by GameObject and Component
    void refreshLive(Component& c);
    void refreshSubtree(GameObject& go);
    void scheduleDestroy(GameObject& go);
    void scheduleDestroy(Component& c);
    void structureChanged() { ++structureVersion_; }
    // Changes whenever objects or components come, go or move in the hierarchy.
    std::uint64_t structureVersion() const { return structureVersion_; }
    // Wakes (and enables) every component below `root` that is active; used after a build.
    void wakeSubtree(GameObject& root);
    // While a build runs, new components do not wake on attach.
    void beginBuild() { ++building_; }
    void endBuild() { --building_; }
    bool building() const { return building_ > 0; }

private:
    void rebuildFrameList();
    void tearDownScene();
    void forgetContent();
    void runHooks(std::deque<StepHook>& hooks);
    void runStarts();
    void endOfFrame();
    void destroyNow(GameObject& go);
    void tearDown(GameObject& go);
    std::vector<std::unique_ptr<GameObject>>& rootsOf(GameObject& go);
    friend class GameObject;

    WorldOptions options_;
    Time time_;
    Random random_;
    Log log_;
    std::unique_ptr<PreferenceStore> prefs_;
    AssetDatabase assets_;
    TaskScheduler tasks_;
    std::unique_ptr<Input> input_;
    // Deques: a hook may add another while it runs, and must not move under its own call.
    std::deque<StepHook> preUpdateHooks_;
    std::deque<StepHook> endOfStepHooks_;
    std::unique_ptr<LocalizationTable> localization_;
    std::string dataDir_;
    std::string language_;

    // Templates and scenes compiled once (until a content reload): every
    // drawn card instantiates its template and every reign reloads its scene.
    struct CompiledTemplate {
        std::string source; // the file named in content messages
        std::unique_ptr<ObjectPlan> plan;
    };
    const CompiledTemplate* compiledTemplate(std::string_view name, std::string* error);
    const std::vector<std::unique_ptr<ObjectPlan>>* compiledScene(std::string_view name, const Json& scene);
    std::unordered_map<std::string, CompiledTemplate> templatePlans_;
    std::unordered_map<std::string, std::vector<std::unique_ptr<ObjectPlan>>> scenePlans_;

    std::unique_ptr<Scene> scene_;
    std::unique_ptr<GameObject> prototypeRoot_; // inactive holder of the prototypes
    std::unordered_map<std::string, GameObject*> prototypes_;
    std::uint64_t prototypeGeneration_ = 1;
    Scene persistent_{"Persistent"};
    std::optional<std::string> pendingScene_;
    bool contentReloadPending_ = false;
    AssetDatabase::ReadContent reloadContent_;
    std::unique_ptr<LocalizationTable> reloadTerms_;
    std::uint64_t contentGeneration_ = 1;
    std::int64_t sceneLoads_ = 0;

    std::vector<Handle<GameObject>> pendingObjectDestroys_;
    std::vector<Handle<Component>> pendingComponentDestroys_;
    std::vector<Component*> frameList_;
    std::uint64_t structureVersion_ = 1, frameListVersion_ = 0;

    // Single instances and World state are looked up many times a frame (every value change
    // asks for the registry): indexed by a number given to each type on first use, not hashed.
    static std::size_t nextTypeSlot();
    template <class T> static std::size_t typeSlot() {
        static const std::size_t slot = nextTypeSlot();
        return slot;
    }
    std::vector<Handle<Component>> instances_;
    std::vector<std::any> states_;
    Notifier<const Json&> traceSinks_;
    int building_ = 0;
    bool startsPending_ = false; // a component went live since the last walk of runStarts
    bool quitRequested_ = false;
    bool restartRequested_ = false;
    bool restartErasesStore_ = false;
    bool shutDown_ = false;
};

} // namespace holdout::platform
