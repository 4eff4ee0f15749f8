// The headless front end: runs the game's scenes with a fixed frame time, scripted input and a
// JSON-lines transcript. The tool of tests, replays and bug reports.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "frontends/headless/Script.hpp"
#include "frontends/headless/ScriptDriver.hpp"
#include "frontends/headless/ScriptHost.hpp"
#include "frontends/headless/Transcript.hpp"
#include "platform/world/World.hpp"

namespace holdout::headless {

struct RunOptions {
    std::string contentDir;
    std::string prefs = ":memory:"; // ":memory:", "" for the default file, or a path
    std::uint64_t seed = 1;
    float dt = 1.0f / 60.0f;
    int screenWidth = 540, screenHeight = 960;
    std::string language;
    std::string scene; // the scene to start with; the project's first scene when empty
    bool intro = false; // the project's intro plays at the start (not after a restart)
    bool menu = false;  // the project's start menu opens at every start (restarts included)
    bool consoleLog = true;
    platform::LogLevel consoleLevel = platform::LogLevel::info; // errors only for a quiet run
    // When set, the content digest of the store as opened and after every commit that wrote
    // something, one line each: the states a save passes through, for checking a store that a
    // kill left behind.
    std::ostream* storeDigests = nullptr;
    // Failed expectations are told on standard error unless this is off (they are kept in
    // failures() either way).
    bool tellFailures = true;
    // After the script and the extra frames, why each card of the deck is or is not a candidate.
    bool explainAtEnd = false;
};

class HeadlessRunner : public ScriptHost {
public:
    HeadlessRunner(RunOptions options, Transcript& transcript);
    ~HeadlessRunner() override;

    // Opens the store, creates the World and loads the first scene; false with `error`. The
    // program has started (GameBoot::startProgram).
    bool start(std::string& error);
    // Runs the script, then `extraFrames` more frames (unless it quit). Exit status 0, or 1 when
    // a script command or expectation failed or progress could not be saved by the time the
    // game quit.
    int run(const Script& script, int extraFrames);

    // --- ScriptHost
    platform::World& world() override { return *world_; }
    bool stepFrame() override;
    bool restartApplication() override;

    // Errors logged during the run (content errors, failed script commands).
    std::size_t errorCount() const { return errors_; }
    // After run(): the frames the last application ran and the scene it ended in.
    std::int64_t framesRun() const { return framesRun_; }
    const std::string& lastScene() const { return lastScene_; }
    // After run(): the script's expectations that did not hold.
    const std::vector<ExpectFailure>& failures() const { return failures_; }

private:
    bool boot(std::unique_ptr<platform::PreferenceStore> store, std::string& error);
    void stop();
    // Quits the World and starts the application again; `eraseStore` deletes every saved entry
    // in between (a restart the game asked for to reset its progress).
    bool restart(bool eraseStore);

    RunOptions options_;
    Transcript& transcript_;
    std::unique_ptr<platform::World> world_;
    int runIndex_ = 0;
    bool erasedBeforeBoot_ = false; // the store was emptied before the World being booted
    std::size_t errors_ = 0;
    bool progressLost_ = false;
    std::int64_t framesRun_ = 0;
    std::string lastScene_;
    std::vector<ExpectFailure> failures_;
};

} // namespace holdout::headless
