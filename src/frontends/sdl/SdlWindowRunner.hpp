// The window front end: a portrait SDL window (resizable, high-DPI aware) running the game's
// scenes with measured frame time, or a script through the same ScriptDriver as the headless
// run, at a fixed frame time, ending with a screenshot of what the window shows. On request it
// times every frame's update, drawing and present and the start-up to the first drawn card.
// Builds on SdlInput, SdlRenderer, SdlTextureCache and the headless ScriptHost.
#pragma once

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/headless/ContentReloader.hpp"
#include "frontends/headless/Script.hpp"
#include "frontends/headless/ScriptHost.hpp"
#include "frontends/sdl/SdlAudioOutput.hpp"
#include "frontends/sdl/SdlInput.hpp"
#include "frontends/sdl/SdlRenderer.hpp"
#include "frontends/sdl/SdlTextureCache.hpp"
#include "platform/world/World.hpp"

namespace holdout::sdl {

struct PlayOptions {
    std::string contentDir;
    std::string prefs; // "" for the default store file, ":memory:", or a path
    std::string language;
    int windowWidth = 540, windowHeight = 960; // points
    std::uint64_t seed = 1;
    float scriptDt = 1.0f / 60.0f; // the fixed frame time of scripted runs
    bool consoleLog = true;
    bool softwareRenderer = false; // SDL's software renderer instead of an accelerated one
    bool measure = false;          // keep the frame times and start-up for stats()
    bool intro = false;            // the project's intro plays when the window opens
    bool menu = false;             // the project's start menu opens at every start of the game
    bool watch = false;            // reload the content when its files change (ContentReloader)
    bool sound = true;             // open the audio device (without one the game runs silent)
    // Start-up is counted from here; the command sets it to the program's start.
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
};

class SdlWindowRunner : public headless::ScriptHost {
public:
    explicit SdlWindowRunner(PlayOptions options);
    ~SdlWindowRunner() override;
    SdlWindowRunner(const SdlWindowRunner&) = delete;
    SdlWindowRunner& operator=(const SdlWindowRunner&) = delete;

    // --- start-up, in this order; false with `error`
    // Opens the window; failing here means there is no usable display.
    bool openWindow(std::string& error);
    // Opens the store, creates the World and loads the first scene (after
    // GameBoot::startProgram).
    bool startGame(std::string& error);

    // --- running (exit status 0 / 1)
    // Frames at measured time until the window is closed or the game quits.
    int play();
    // Runs the script at the fixed frame time, then saves the window's picture to
    // `screenshotPath` when it is not empty.
    int runScript(const headless::Script& script, const std::string& screenshotPath);

    // --- ScriptHost
    platform::World& world() override { return *world_; }
    bool stepFrame() override;
    bool restartApplication() override;
    // A scripted finger goes through SdlInput's touch path, as a real one does.
    bool touch(Finger finger, float x, float y) override;
    bool waitForContentChange(std::string& error) override;

    // --- picture
    // Draws the current state and writes it as PNG; false with `error`.
    bool saveScreenshot(const std::string& path, std::string& error);

    // --- measurements (PlayOptions::measure), also after the run has ended
    struct Spread {
        double mean = 0, median = 0, p95 = 0, max = 0; // milliseconds
    };
    struct Stats {
        std::size_t frames = 0;
        Spread update;  // World::step
        Spread render;  // SdlRenderer::draw, present not included
        Spread present; // SDL_RenderPresent alone
        // From PlayOptions::startedAt to the end of the first frame (present included), and of
        // the first frame that drew the card stack's shown card (empty when none was shown).
        std::optional<double> firstFrameMs, firstCardMs;
        double peakResidentMb = 0; // getrusage's ru_maxrss
        std::string renderer;      // SDL's name of the renderer in use
        bool accelerated = false;
    };
    Stats stats() const;

private:
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };

    bool boot(std::unique_ptr<platform::PreferenceStore> store, std::string& error);
    // Quits the game and starts it again in the same window; `eraseStore` deletes every saved
    // entry in between (a restart the game asked for to reset its progress).
    bool restart(bool eraseStore);
    // Quits the game; false when progress could not be saved (told on the console).
    bool quitGame();
    // What the strip at the top of the window tells now: the start-up notice about the save for
    // its first seconds, then while it lasts that progress cannot be saved; "" for nothing.
    std::string noticeText() const;
    void drawWorld();
    void stopGame();
    void closeWindow();
    // Handles pending window events; false when the window was closed.
    bool pumpEvents();
    void updateScreenSize();
    void frame(float dt);
    // True when the card stack has a card out and active, so the frame just drawn showed it.
    bool cardShown() const;

    // One frame's times in milliseconds; a float keeps a sample at 12 bytes.
    struct FrameSample {
        float update = 0, render = 0, present = 0;
    };
    using Clock = std::chrono::steady_clock;
    void record(Clock::time_point begin, Clock::time_point stepped, Clock::time_point drawn,
                Clock::time_point presented);

    PlayOptions options_;
    bool sdlStarted_ = false, ttfStarted_ = false, imageStarted_ = false;
    std::shared_ptr<SdlAudioOutput> audio_; // null when silent
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    std::unique_ptr<SdlTextureCache> cache_;
    std::unique_ptr<SdlRenderer> drawer_;
    SdlInput input_;
    std::unique_ptr<platform::World> world_;
    std::unique_ptr<headless::ContentReloader> reloader_; // with PlayOptions::watch
    std::int64_t changesWaitedFor_ = 0; // the reloader's answers a script's 'wait change' took
    int runIndex_ = 0;
    std::string startNotice_;
    double startNoticeUntil_ = 0; // real time of the World
    bool progressLost_ = false;

    std::vector<FrameSample> samples_; // reserved up front: no allocation in a frame
    std::optional<Clock::duration> firstFrame_, firstCard_;
    std::string rendererName_;
    bool rendererAccelerated_ = false;
};

} // namespace holdout::sdl
