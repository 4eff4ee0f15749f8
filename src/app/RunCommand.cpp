// Headless run command.
#include "app/RunCommand.hpp"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/ScriptKeyCheck.hpp"
#include "frontends/headless/HeadlessRunner.hpp"
#include "platform/world/World.hpp"

namespace holdout::app {

// Declares the options of a run, whose defaults are the members' initial values. execute() then
// works in a fixed order: it checks the options, loads the script, opens the output files, starts
// the runner, checks the script against the started world and only then runs the frames. Wrong
// input is in this way reported before any script command takes effect.
RunCommand::RunCommand(Subcommand& app)
    : command_(app.subcommand("run", "Run the game headless: fixed frame time, scripted input, transcript.")) {
    command_.option("--content", content_, "Content folder (default: the bundled default game)");
    command_.option("--prefs", prefs_, "Preference store: a file path, or :memory: (default)");
    command_.option("--seed", seed_, "Seed of the random source (default 1)");
    command_.option("--frames", frames_, "Frames to run after the script (default: 0 with a script, 600 without)");
    command_.option("--dt", dt_, "Frame time in seconds (default 1/60)").positive();
    command_.option("--screen", screen_, "Screen size in pixels, WxH (default 540x960)");
    command_.option("--script", script_, "Script of input and commands to run");
    command_.option("--transcript", transcript_, "Write the transcript (JSON lines) to FILE, or - for stdout");
    command_.option("--lang", lang_, "Language code (default: the project's)");
    command_.option("--scene", scene_, "Scene to start with (default: the project's first scene)");
    command_.flag("--intro", intro_, "Play the game's intro clip at the start (its clock only: no pictures)");
    command_.flag("--menu", menu_, "Open the game's start menu at the start (and after every restart)");
    command_.flag("--quiet,-q", quiet_, "Print only the errors of the log on the console");
    command_.flag(
        "--explain", explain_,
        "At the end, tell why each card of the deck is or is not a candidate of the next draw");
    command_.option("--store-digests", storeDigests_,
                    "Write the content digest of the store as opened and after every commit to FILE, one line each");
}

int RunCommand::execute() {
    headless::RunOptions options;
    options.contentDir = content_.empty() ? CommandLine::defaultContentDir() : content_;
    options.prefs = prefs_;
    options.seed = seed_;
    options.dt = dt_;
    options.language = lang_;
    options.scene = scene_;
    options.intro = intro_;
    options.menu = menu_;
    // Quiet keeps the errors: a failed run still says why.
    if (quiet_) options.consoleLevel = platform::LogLevel::error;
    // Both fields must be read and both be above zero: "540" yields one field and "0x960" a zero
    // width, and each ends as a usage error.
    if (std::sscanf(screen_.c_str(), "%dx%d", &options.screenWidth, &options.screenHeight) != 2 ||
        options.screenWidth <= 0 || options.screenHeight <= 0) {
        std::cerr << "holdout run: --screen expects WxH, e.g. 540x960\n";
        return CommandLine::usageError;
    }
    headless::Script script;
    if (!script_.empty()) {
        std::string error;
        if (!headless::Script::load(script_, script, error)) {
            std::cerr << "holdout run: " << error << "\n";
            return CommandLine::usageError;
        }
    }
    // A plan's own seed line holds over --seed: the plan was written for it.
    if (auto seed = script.seed()) options.seed = *seed;
    options.explainAtEnd = explain_;
    // Declared ahead of the transcript and the runner, so it is destroyed after them; the
    // transcript is given only a pointer to the stream.
    std::ofstream file;
    // Stays null when no --transcript is given.
    std::ostream* out = nullptr;
    if (transcript_ == "-") {
        out = &std::cout;
    } else if (!transcript_.empty()) {
        // An existing file is emptied at this point, even if the run then fails to start. Binary
        // mode keeps the line ends as written.
        file.open(transcript_, std::ios::binary | std::ios::trunc);
        if (!file) {
            std::cerr << "holdout run: cannot write the transcript to '" << transcript_ << "'\n";
            return CommandLine::failure;
        }
        out = &file;
    }
    std::ofstream digests;
    // Opened before the runner starts, because the first digest is that of the store as opened.
    // The options keep a pointer to this stream, so it too must outlive the runner.
    if (!storeDigests_.empty()) {
        digests.open(storeDigests_, std::ios::binary | std::ios::trunc);
        if (!digests) {
            std::cerr << "holdout run: cannot write the store digests to '" << storeDigests_ << "'\n";
            return CommandLine::failure;
        }
        options.storeDigests = &digests;
    }
    headless::Transcript transcript(out);
    headless::HeadlessRunner runner(options, transcript);
    std::string error;
    // Must succeed before runner.world() is used below.
    if (!runner.start(error)) {
        std::cerr << "holdout run: " << error << "\n";
        return CommandLine::failure;
    }
    // The check needs the started world: the deck and the further key names come from its scene.
    if (std::string problem = ScriptKeyCheck::problem(script, runner.world()); !problem.empty()) {
        std::cerr << "holdout run: " << problem << "\n";
        return CommandLine::usageError;
    }
    // A negative count means that --frames was not given. Then a run without a script gets 600
    // frames and one with a script 0; --frames 0 stays 0 in both cases, and --frames 30 adds 30
    // after a script.
    int extra = frames_ >= 0 ? frames_ : (script_.empty() ? 600 : 0);
    const int status = runner.run(script, extra);
    // What was run, where the transcript went and how to see more: a run without options
    // would otherwise end in silence.
    if (!quiet_) {
        // Goes to standard error, so that a transcript sent to standard output with "-" holds
        // nothing but its own lines.
        std::cerr << "holdout run: " << runner.framesRun() << " frame(s), ending in scene '"
                  << runner.lastScene() << "', from " << options.contentDir
                  << (script_.empty() ? std::string(", no script") : ", script " + script_)
                  << (transcript_.empty()
                          ? std::string(", no transcript (--transcript - prints it)")
                          : ", transcript " + (transcript_ == "-"
                                                   ? std::string("on standard output")
                                                   : transcript_))
                  << "; exit status " << status << "\n";
    }
    return status;
}

} // namespace holdout::app
