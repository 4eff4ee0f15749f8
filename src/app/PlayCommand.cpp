// Window play command: the options, their checks, and the hand-over to the window program with
// the options as parsed and the program's start time (steady time is the same clock in both
// processes, so start-up figures still count from `holdout`'s start).
#include "app/PlayCommand.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <vector>

#include <unistd.h> // execv

#include "app/CommandLine.hpp"

namespace holdout::app {

namespace {

// Taken while the program's statics are initialised, before main runs: start-up is counted
// from here (the dynamic loader's work before it is not included).
std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();

} // namespace

// Binds each option to the member that parsing fills. The window program builds this class too and
// parses the same options again, so a new option needs three places: here, the copy in prepare(),
// and the argument list in handOver(). Left out of the last, it would be accepted by `holdout` but
// keep its default in the window.
PlayCommand::PlayCommand(Subcommand& app)
    : command_(app.subcommand("play", "Play the game in a window.")) {
    command_.option("--content", content_, "Content folder (default: the bundled default game)");
    command_.option("--prefs", prefs_,
                    "Preference store: a file path, or :memory: (default: the saves file)");
    command_.option("--lang", lang_, "Language code (default: the project's)");
    command_.option("--window", window_, "Window size in points, WxH (default 540x960)");
    // The handle is kept so that --screenshot can name --script as the option it depends on.
    auto script =
        command_.option("--script", script_,
                        "Run a script of input and commands (as for 'holdout run') in the window, "
                        "at a fixed frame time, then quit");
    command_
        .option("--screenshot", screenshot_,
                "After the script, save the window's picture as PNG to FILE")
        .needs(script);
    command_.flag("--stats", stats_,
                  "After the run, print frame times (update, render, present), start-up time and "
                  "peak memory");
    command_.flag("--intro", intro_,
                  "Play the game's intro clip before the script (a game played without a script "
                  "always starts with it)");
    command_.flag("--menu", menu_,
                  "Open the game's start menu before the script (a game played without a script "
                  "always starts with it)");
    command_.flag("--mute", mute_, "Play without sound (scripted runs are always silent)");
    command_.flag("--software", software_,
                  "Draw with SDL's software renderer instead of an accelerated one");
    command_.flag("--watch", watch_,
                  "Reload scenes, templates and the term sheet when their files change, keeping "
                  "the reign; content with errors is refused and its first error shown in the window");
}

bool PlayCommand::prepare(Settings& settings, int& status) const {
    // Set to the usage error first, so that each early return below already carries the right exit
    // status; only the last step turns it into success.
    status = CommandLine::usageError;
    // sscanf gives the number of fields it read: "540x960" gives 2, "540" gives 1 and is refused.
    // "0x960" also gives 2, so the range test is needed as well. The numbers go straight into
    // `settings`, which is therefore not to be used after a false return.
    if (std::sscanf(window_.c_str(), "%dx%d", &settings.windowWidth, &settings.windowHeight) != 2 ||
        settings.windowWidth <= 0 || settings.windowHeight <= 0) {
        std::cerr << "holdout play: --window expects WxH, e.g. 540x960\n";
        return false;
    }
    // Set before the intro and menu lines below, which depend on it.
    settings.scripted = !script_.empty();
    if (settings.scripted) {
        std::string error;
        if (!headless::Script::load(script_, settings.script, error)) {
            std::cerr << "holdout play: " << error << "\n";
            return false;
        }
    }
    settings.contentDir = content_.empty() ? CommandLine::defaultContentDir() : content_;
    settings.prefs = prefs_;
    settings.language = lang_;
    settings.screenshot = screenshot_;
    settings.stats = stats_;
    settings.software = software_;
    // A game without a script gets the intro and the menu whatever the flags say; with a script
    // the flags decide. So --script alone gives false for both, and --script with --intro gives
    // true and false.
    settings.intro = !settings.scripted || intro_;
    settings.menu = !settings.scripted || menu_;
    settings.watch = watch_;
    settings.mute = mute_;
    status = CommandLine::success;
    return true;
}

std::chrono::steady_clock::time_point PlayCommand::startedAt() {
    return programStart;
}

// Replaces the start taken by this process, so it has to be called before anyone reads
// startedAt().
void PlayCommand::setStartedAt(std::chrono::steady_clock::time_point start) {
    programStart = start;
}

// Runs prepare() only for its checks and messages: the settings are dropped here, since the window
// program works them out again from its own arguments. A wrong option is thus reported before the
// process is replaced.
int PlayCommand::execute() {
    Settings settings;
    int status;
    if (!prepare(settings, status)) return status;
#if HOLDOUT_HAVE_WINDOW
    return handOver();
#else
    std::cerr
        << "holdout play: the window front end was not built (SDL2, SDL2_ttf, SDL2_image, SDL2_mixer or FFmpeg were "
           "missing at build time); try 'holdout run'\n";
    return CommandLine::failure;
#endif
}

// Rebuilds the command line from the members and replaces this process with the window program. It
// returns only when that did not succeed.
int PlayCommand::handOver() const {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The link gives the real path of the running program, also when it was started through a
    // symbolic link or PATH. If it cannot be read, the bare file name is used.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    std::string program =
        (ec ? fs::path(windowProgram) : self.parent_path() / windowProgram).string();
    // The start time goes as a count of nanoseconds and stands before "play", outside the
    // subcommand's own options. The list reads like: holdout-window --started-at 5000 play
    // --window=540x960.
    std::vector<std::string> args{
        program, "--started-at",
        std::to_string(
            std::chrono::duration_cast<std::chrono::nanoseconds>(programStart.time_since_epoch())
                .count()),
        "play", "--window=" + window_};
    // As --name=VALUE, so that a value beginning with '-' stays a value.
    auto pass = [&](const char* option, const std::string& value) {
        // An empty value is left out, so the window program falls back to the same default as if
        // the option had not been typed.
        if (!value.empty()) args.push_back(std::string(option) + "=" + value);
    };
    pass("--content", content_);
    pass("--prefs", prefs_);
    pass("--lang", lang_);
    pass("--script", script_);
    pass("--screenshot", screenshot_);
    if (stats_) args.push_back("--stats");
    if (software_) args.push_back("--software");
    if (intro_) args.push_back("--intro");
    if (menu_) args.push_back("--menu");
    if (watch_) args.push_back("--watch");
    if (mute_) args.push_back("--mute");
    // These pointers lead into the strings of `args`, so `args` must not change or go away from
    // here until execv.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    // A successful execv drops the process's memory with its stream buffers, so output not yet
    // written would be lost.
    std::cout.flush();
    std::fflush(nullptr);
    ::execv(program.c_str(), argv.data());
    std::cerr << "holdout play: cannot start the window program '" << program
              << "': " << std::strerror(errno) << "\n";
    return CommandLine::failure;
}

} // namespace holdout::app
