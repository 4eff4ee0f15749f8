// Headless run: store, World and first scene; frames at a fixed time step; restarts over the
// same store (a file store is closed and opened again, as a new process would).
#include "frontends/headless/HeadlessRunner.hpp"

#include "frontends/headless/ScriptDriver.hpp"
#include "platform/input/Input.hpp"
#include "platform/log/Log.hpp"
#include "platform/prefs/MemoryPreferenceStore.hpp"
#include "platform/prefs/PreferenceStorePath.hpp"
#include "scene/GameTypes.hpp"

namespace holdout::headless {

HeadlessRunner::HeadlessRunner(RunOptions options, Transcript& transcript)
    : options_(std::move(options)), transcript_(transcript) {}

HeadlessRunner::~HeadlessRunner() { stop(); }

bool HeadlessRunner::start(std::string& error) {
    GameTypes::registerAll();
    return boot(nullptr, error);
}

bool HeadlessRunner::boot(std::unique_ptr<platform::PreferenceStore> store, std::string& error) {
    // The project settings name the game id, which names the default store file.
    platform::AssetDatabase probe(options_.contentDir);
    probe.loadProject();
    if (!store) {
        std::string notice;
        store = platform::PreferenceStorePath::openFromOption(options_.prefs, probe.project().gameId, &notice);
        if (!store) {
            error = notice.empty() ? "the preference store could not be opened" : notice;
            return false;
        }
    }
    platform::WorldOptions wo;
    wo.contentDir = options_.contentDir;
    wo.prefs = std::move(store);
    wo.seed = options_.seed + static_cast<std::uint64_t>(runIndex_);
    wo.consoleLog = options_.consoleLog;
    wo.language = options_.language;
    world_ = std::make_unique<platform::World>(std::move(wo));
    world_->input().setScreenSize(options_.screenWidth, options_.screenHeight);
    world_->log().subscribe([this](const platform::LogEntry& e) {
        if (e.level == platform::LogLevel::error) ++errors_;
    });
    transcript_.attach(*world_);
    if (runIndex_ > 0) transcript_.write(platform::Json{{"type", "restart"}, {"run", runIndex_}});
    const std::string& first = options_.scene.empty() ? world_->project().firstScene : options_.scene;
    if (first.empty()) {
        error = world_->assets().resolve("project.json") + ": /firstScene: expected a scene name";
        return false;
    }
    if (!world_->loadScene(first)) {
        error = "the first scene '" + first + "' could not be loaded";
        return false;
    }
    return true;
}

void HeadlessRunner::stop() {
    if (!world_) return;
    world_->shutdown();
    transcript_.detach();
    world_.reset();
}

bool HeadlessRunner::stepFrame() {
    if (!world_ || world_->quitRequested()) return false;
    world_->step(options_.dt);
    return !world_->quitRequested();
}

bool HeadlessRunner::restartApplication() {
    if (!world_) return false;
    world_->shutdown();
    // A memory store lives on in the process; a file store is closed and opened again.
    std::unique_ptr<platform::PreferenceStore> keep;
    if (options_.prefs == ":memory:") keep = world_->releasePrefs();
    transcript_.detach();
    world_.reset();
    ++runIndex_;
    std::string error;
    if (!boot(std::move(keep), error)) {
        log::error(error);
        return false;
    }
    return true;
}

int HeadlessRunner::run(const Script& script, int extraFrames) {
    ScriptDriver driver(*this, transcript_);
    bool ok = driver.run(script);
    if (!driver.quitRequested())
        for (int i = 0; i < extraFrames; ++i)
            if (!stepFrame()) break;
    stop();
    return ok ? 0 : 1;
}

} // namespace holdout::headless
