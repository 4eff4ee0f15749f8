// Entry point of the window program that `holdout play` hands over to: the same play options,
// parsed by PlayCommand, then the game in an SDL window (or a scripted run ending with a
// screenshot), and with --stats a summary of frame times, start-up and peak memory on standard
// output. Usage: holdout-window [--started-at NANOSECONDS] play [OPTIONS]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>

#include "app/CommandLine.hpp"
#include "app/PlayCommand.hpp"
#include "app/ScriptKeyCheck.hpp"
#include "frontends/headless/GameBoot.hpp"
#include "frontends/sdl/SdlWindowRunner.hpp"

using namespace holdout;

namespace {

void printSpread(const char* what, const sdl::SdlWindowRunner::Spread& s) {
    std::printf("%s: mean %.3f ms, median %.3f ms, p95 %.3f ms, max %.3f ms\n", what, s.mean,
                s.median, s.p95, s.max);
}

void printMilliseconds(const char* what, const std::optional<double>& ms) {
    if (ms)
        std::printf("%s: %.1f ms\n", what, *ms);
    else
        std::printf("%s: none\n", what);
}

void printStats(const sdl::SdlWindowRunner::Stats& s) {
    std::printf("renderer: %s (%s)\n", s.renderer.c_str(),
                s.accelerated ? "accelerated" : "software");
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

int play(const app::PlayCommand::Settings& settings) {
    sdl::PlayOptions options;
    options.contentDir = settings.contentDir;
    options.prefs = settings.prefs;
    options.language = settings.language;
    options.windowWidth = settings.windowWidth;
    options.windowHeight = settings.windowHeight;
    // A scripted run is a reproduction; a played one starts a different reign each time.
    options.seed = settings.scripted ? 1 : std::random_device{}();
    options.softwareRenderer = settings.software;
    options.intro = settings.intro;
    options.menu = settings.menu;
    options.watch = settings.watch;
    // A scripted run is a reproduction for tests and screenshots: it makes no sound, unless
    // SDL_AUDIODRIVER names a driver (the desktop test records the mix with SDL's "disk" driver).
    options.sound = !settings.mute && (!settings.scripted || std::getenv("SDL_AUDIODRIVER") != nullptr);
    options.measure = settings.stats;
    options.startedAt = app::PlayCommand::startedAt();
    sdl::SdlWindowRunner runner(options);
    std::string error;
    if (!runner.openWindow(error)) {
        std::cerr << "holdout play: no display available (" << error << "); try 'holdout run'\n";
        return app::CommandLine::failure;
    }
    if (!runner.startGame(error)) {
        std::cerr << "holdout play: " << error << "\n";
        return app::CommandLine::failure;
    }
    if (settings.scripted) {
        // As `holdout run` does: a key no key has would press nothing.
        if (std::string problem = app::ScriptKeyCheck::problem(settings.script, runner.world()); !problem.empty()) {
            std::cerr << "holdout play: " << problem << "\n";
            return app::CommandLine::usageError;
        }
    }
    int status =
        settings.scripted ? runner.runScript(settings.script, settings.screenshot) : runner.play();
    if (settings.stats) printStats(runner.stats());
    return status;
}

} // namespace

int main(int argc, char** argv) {
    app::CommandLine commandLine(
        app::PlayCommand::windowProgram,
        "The window of 'holdout play', which starts it with the options it was given.");
    std::uint64_t startedAt = 0;
    commandLine.root().option("--started-at", startedAt,
                              "Steady-clock time in nanoseconds that start-up is counted from");
    app::PlayCommand command(commandLine.root());
    if (int status; !commandLine.parse(argc, argv, status)) return status;
    if (startedAt > 0)
        app::PlayCommand::setStartedAt(std::chrono::steady_clock::time_point(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::nanoseconds(startedAt))));
    app::PlayCommand::Settings settings;
    int status;
    if (!command.prepare(settings, status)) return status;
    headless::GameBoot::startProgram();
    return play(settings);
}
