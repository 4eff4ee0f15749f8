// Headless run: store, World and first scene; frames at a fixed time step; restarts over the
// same store (a file store is closed and opened again, as a new process would), by the script
// or at the game's request, which may ask to start over an empty store.
#include "frontends/headless/HeadlessRunner.hpp"

#include "frontends/headless/GameBoot.hpp"

#include <iostream>

#include "frontends/headless/ScriptDriver.hpp"
#include "platform/input/Input.hpp"
#include "platform/log/Log.hpp"
#include "platform/prefs/MemoryPreferenceStore.hpp"

namespace holdout::headless {

HeadlessRunner::HeadlessRunner(RunOptions options, Transcript& transcript)
    : options_(std::move(options)), transcript_(transcript) {}

HeadlessRunner::~HeadlessRunner() { stop(); }

bool HeadlessRunner::start(std::string& error) {
    return boot(nullptr, error);
}

bool HeadlessRunner::boot(std::unique_ptr<platform::PreferenceStore> store, std::string& error) {
    GameBoot::Settings settings{
        options_.contentDir, options_.prefs,
        options_.language,   options_.seed + static_cast<std::uint64_t>(runIndex_),
        options_.consoleLog, options_.consoleLevel};
    std::string notice;
    world_ = GameBoot::createWorld(settings, std::move(store), error, notice);
    if (!world_) return false;
    world_->input().setScreenSize(options_.screenWidth, options_.screenHeight);
    if (std::ostream* out = options_.storeDigests) {
        platform::PreferenceStore& prefs = world_->prefs();
        // The state it opened with counts: a kill before the first commit leaves it.
        *out << prefs.contentDigest() << '\n' << std::flush;
        prefs.setCommitListener([out, &prefs] { *out << prefs.contentDigest() << '\n' << std::flush; });
    }
    world_->log().subscribe([this](const platform::LogEntry& e) {
        if (e.level == platform::LogLevel::error) ++errors_;
    });
    transcript_.attach(*world_);
    if (runIndex_ > 0) {
        platform::Json line{{"type", "restart"}, {"run", runIndex_}};
        if (erasedBeforeBoot_) line["erased"] = true;
        transcript_.write(line);
    }
    if (!notice.empty()) GameBoot::tellAboutSave(*world_, platform::LogLevel::warning, notice);
    if (!GameBoot::loadFirstScene(*world_, options_.scene, error)) return false;
    // The menu first: the intro over it takes the back key while it plays.
    if (options_.menu) GameBoot::startMenu(*world_);
    if (options_.intro && runIndex_ == 0) GameBoot::startIntro(*world_);
    return true;
}

void HeadlessRunner::stop() {
    if (!world_) return;
    framesRun_ = world_->time().frameCount();
    lastScene_ = world_->activeSceneName();
    if (!GameBoot::shutDown(*world_)) progressLost_ = true;
    transcript_.detach();
    world_.reset();
}

bool HeadlessRunner::stepFrame() {
    if (!world_ || world_->quitRequested()) return false;
    world_->step(options_.dt);
    if (world_->quitRequested()) return false;
    if (world_->restartRequested()) return restart(world_->restartErasesStore());
    return true;
}

bool HeadlessRunner::restartApplication() { return restart(false); }

bool HeadlessRunner::restart(bool eraseStore) {
    if (!world_) return false;
    if (!GameBoot::shutDown(*world_)) progressLost_ = true;
    erasedBeforeBoot_ = eraseStore && GameBoot::eraseStoreForRestart(*world_);
    if (eraseStore && !erasedBeforeBoot_) progressLost_ = true;
    std::unique_ptr<platform::PreferenceStore> keep = GameBoot::storeKeptOverRestart(*world_, options_.prefs);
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
    if (!options_.tellFailures) driver.setFailureStream(nullptr);
    // With the transcript on standard output, the reader's explanation goes to standard error.
    if (transcript_.writesTo(std::cout)) driver.setExplainStream(&std::cerr);
    bool ok = driver.run(script);
    if (!driver.quitRequested())
        for (int i = 0; i < extraFrames; ++i)
            if (!stepFrame()) break;
    if (options_.explainAtEnd && world_) driver.explain();
    failures_ = driver.failures();
    stop();
    return ok && !progressLost_ ? 0 : 1;
}

} // namespace holdout::headless
