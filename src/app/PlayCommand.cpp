// Window play command. The window library is optional at build time, so everything that needs
// it sits behind HOLDOUT_HAVE_SDL; the options parse the same either way. With --stats the run
// ends with a summary of its frame times, start-up and peak memory on standard output.
#include "app/PlayCommand.hpp"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <random>

#include "app/CommandLine.hpp"
#include "frontends/headless/Script.hpp"
#if HOLDOUT_HAVE_SDL
#include "frontends/sdl/SdlWindowRunner.hpp"
#endif

namespace holdout::app {

namespace {

// Taken while the program's statics are initialised, before main runs: start-up is counted
// from here (the dynamic loader's work before it is not included).
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();

#if HOLDOUT_HAVE_SDL
void printSpread(const char* what, const sdl::SdlWindowRunner::Spread& s) {
    std::printf("%s: mean %.3f ms, median %.3f ms, p95 %.3f ms, max %.3f ms\n", what, s.mean, s.median, s.p95,
                s.max);
}

void printMilliseconds(const char* what, const std::optional<double>& ms) {
    if (ms) std::printf("%s: %.1f ms\n", what, *ms);
    else std::printf("%s: none\n", what);
}

void printStats(const sdl::SdlWindowRunner::Stats& s) {
    std::printf("renderer: %s (%s)\n", s.renderer.c_str(), s.accelerated ? "accelerated" : "software");
    std::printf("frames: %zu\n", s.frames);
    printSpread("update (World::step)", s.update);
    printSpread("render (SdlRenderer::draw, present not included)", s.render);
    printSpread("present (SDL_RenderPresent)", s.present);
    // Both from the program's start, before main, to the end of the frame (present included).
    printMilliseconds("start-up to the first frame", s.firstFrameMs);
    printMilliseconds("start-up to the first drawn card", s.firstCardMs);
    std::printf("peak resident memory (ru_maxrss): %.1f MB\n", s.peakResidentMb);
    std::fflush(stdout);
}
#endif

} // namespace

PlayCommand::PlayCommand(CLI::App& app) {
    command_ = app.add_subcommand("play", "Play the game in a window.");
    command_->add_option("--content", content_, "Content folder (default: the bundled default game)");
    command_->add_option("--prefs", prefs_, "Preference store: a file path, or :memory: (default: the saves file)");
    command_->add_option("--lang", lang_, "Language code (default: the project's)");
    command_->add_option("--window", window_, "Window size in points, WxH (default 540x960)");
    auto* script = command_->add_option("--script", script_,
                                        "Run a script of input and commands (as for 'holdout run') in the window, "
                                        "at a fixed frame time, then quit");
    command_->add_option("--screenshot", screenshot_, "After the script, save the window's picture as PNG to FILE")
        ->needs(script);
    command_->add_flag("--stats", stats_,
                       "After the run, print frame times (update, render, present), start-up time and peak memory");
    command_->add_flag("--software", software_, "Draw with SDL's software renderer instead of an accelerated one");
}

int PlayCommand::execute() {
    int width = 0, height = 0;
    if (std::sscanf(window_.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
        std::cerr << "holdout play: --window expects WxH, e.g. 540x960\n";
        return CommandLine::usageError;
    }
    headless::Script script;
    if (!script_.empty()) {
        std::string error;
        if (!headless::Script::load(script_, script, error)) {
            std::cerr << "holdout play: " << error << "\n";
            return CommandLine::usageError;
        }
    }
#if HOLDOUT_HAVE_SDL
    sdl::PlayOptions options;
    options.contentDir = content_.empty() ? CommandLine::defaultContentDir() : content_;
    options.prefs = prefs_;
    options.language = lang_;
    options.windowWidth = width;
    options.windowHeight = height;
    // A scripted run is a reproduction; a played one starts a different reign each time.
    options.seed = script_.empty() ? std::random_device{}() : 1;
    options.softwareRenderer = software_;
    options.measure = stats_;
    options.startedAt = programStart;
    sdl::SdlWindowRunner runner(options);
    std::string error;
    if (!runner.openWindow(error)) {
        std::cerr << "holdout play: no display available (" << error << "); try 'holdout run'\n";
        return CommandLine::failure;
    }
    if (!runner.startGame(error)) {
        std::cerr << "holdout play: " << error << "\n";
        return CommandLine::failure;
    }
    int status = script_.empty() ? runner.play() : runner.runScript(script, screenshot_);
    if (stats_) printStats(runner.stats());
    return status;
#else
    std::cerr << "holdout play: the window front end was not built (SDL2, SDL2_ttf and SDL2_image were "
                 "missing at build time); try 'holdout run'\n";
    return CommandLine::failure;
#endif
}

} // namespace holdout::app
