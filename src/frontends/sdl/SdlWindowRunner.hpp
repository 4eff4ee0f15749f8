// The window front end: a portrait SDL window (resizable, high-DPI aware) running the game's
// scenes with measured frame time, or a script through the same ScriptDriver as the headless
// run, at a fixed frame time, ending with a screenshot of what the window shows. Builds on
// SdlInput, SdlRenderer, SdlTextureCache and the headless ScriptHost.
#pragma once

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "frontends/headless/Script.hpp"
#include "frontends/headless/ScriptHost.hpp"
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
    // Opens the store, creates the World and loads the first scene.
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

    // --- picture
    // Draws the current state and writes it as PNG; false with `error`.
    bool saveScreenshot(const std::string& path, std::string& error);

private:
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };

    bool boot(std::unique_ptr<platform::PreferenceStore> store, std::string& error);
    void stopGame();
    void closeWindow();
    // Handles pending window events; false when the window was closed.
    bool pumpEvents();
    void updateScreenSize();
    void frame(float dt);

    PlayOptions options_;
    bool sdlStarted_ = false, ttfStarted_ = false, imageStarted_ = false;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    std::unique_ptr<SdlTextureCache> cache_;
    std::unique_ptr<SdlRenderer> drawer_;
    SdlInput input_;
    std::unique_ptr<platform::World> world_;
    int runIndex_ = 0;
};

} // namespace holdout::sdl
