// Window run: SDL start-up and shut-down, store, World and first scene, the frame loop at
// measured time, scripted frames at a fixed time, restarts over the same store and the
// screenshot. Every frame handles window events first, so input lands in the frame it
// belongs to and a close request is seen even while a script runs.
#include "frontends/sdl/SdlWindowRunner.hpp"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <iostream>

#include "frontends/headless/ScriptDriver.hpp"
#include "frontends/headless/Transcript.hpp"
#include "platform/input/Input.hpp"
#include "platform/log/Log.hpp"
#include "platform/prefs/PreferenceStorePath.hpp"
#include "scene/GameTypes.hpp"

namespace holdout::sdl {

namespace {

// A stalled frame (a dragged window, a debugger) is not replayed as one huge step.
constexpr float maxFrameTime = 0.1f;
constexpr double targetFrameTime = 1.0 / 60.0;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

} // namespace

SdlWindowRunner::SdlWindowRunner(PlayOptions options) : options_(std::move(options)) {}

SdlWindowRunner::~SdlWindowRunner() {
    stopGame();
    closeWindow();
}

// --- start-up -------------------------------------------------------------------------------

bool SdlWindowRunner::openWindow(std::string& error) {
#ifdef __linux__
    // Left to itself SDL ends with its invisible "offscreen" driver when no window system is
    // there, and the game would run where nobody sees it. Only real window systems are tried,
    // unless SDL_VIDEODRIVER in the environment names a driver. Wayland is only asked where its
    // runtime folder exists; without one its library prints an error of its own.
    const char* drivers = SDL_getenv("XDG_RUNTIME_DIR") ? "x11,wayland,kmsdrm" : "x11,kmsdrm";
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers, SDL_HINT_DEFAULT);
#endif
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return error = SDL_GetError(), false;
    sdlStarted_ = true;
    if (TTF_Init() != 0) return error = TTF_GetError(), false;
    ttfStarted_ = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); // formats it lacks fail later, per file
    imageStarted_ = true;
    window_.reset(SDL_CreateWindow("Holdout", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.windowWidth,
                                   options_.windowHeight,
                                   SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) return error = SDL_GetError(), false;
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) return error = SDL_GetError(), false;
    cache_ = std::make_unique<SdlTextureCache>(renderer_.get());
    drawer_ = std::make_unique<SdlRenderer>(renderer_.get(), *cache_);
    return true;
}

bool SdlWindowRunner::startGame(std::string& error) {
    GameTypes::registerAll();
    return boot(nullptr, error);
}

bool SdlWindowRunner::boot(std::unique_ptr<platform::PreferenceStore> store, std::string& error) {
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
    updateScreenSize();
    SDL_SetWindowTitle(window_.get(), world_->project().title.c_str());
    const std::string& first = world_->project().firstScene;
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

// --- shut-down ------------------------------------------------------------------------------

void SdlWindowRunner::stopGame() {
    if (!world_) return;
    world_->shutdown();
    world_.reset();
}

void SdlWindowRunner::closeWindow() {
    // Textures and fonts belong to the renderer and SDL_ttf: they go first.
    drawer_.reset();
    cache_.reset();
    renderer_.reset();
    window_.reset();
    if (imageStarted_) IMG_Quit();
    if (ttfStarted_) TTF_Quit();
    if (sdlStarted_) SDL_Quit();
    imageStarted_ = ttfStarted_ = sdlStarted_ = false;
}

// --- running --------------------------------------------------------------------------------

int SdlWindowRunner::play() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter() - static_cast<Uint64>(frequency * targetFrameTime);
    while (world_ && pumpEvents()) {
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = std::min(static_cast<float>(static_cast<double>(now - last) / frequency), maxFrameTime);
        last = now;
        frame(dt);
        if (world_->quitRequested()) break;
        // Without vertical sync a frame would spin; sleep away what is left of a 60 Hz frame.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < targetFrameTime) SDL_Delay(static_cast<Uint32>((targetFrameTime - spent) * 1000.0));
    }
    stopGame();
    return 0;
}

int SdlWindowRunner::runScript(const headless::Script& script, const std::string& screenshotPath) {
    input_.setDevicesIgnored(true);
    headless::Transcript transcript(nullptr);
    headless::ScriptDriver driver(*this, transcript);
    int status = driver.run(script) ? 0 : 1;
    if (!screenshotPath.empty() && world_) {
        std::string error;
        if (!saveScreenshot(screenshotPath, error)) {
            std::cerr << "holdout play: " << error << "\n";
            status = 1;
        }
    }
    stopGame();
    return status;
}

bool SdlWindowRunner::stepFrame() {
    if (!world_ || world_->quitRequested()) return false;
    if (!pumpEvents()) {
        world_->quit();
        return false;
    }
    frame(options_.scriptDt);
    return !world_->quitRequested();
}

bool SdlWindowRunner::restartApplication() {
    if (!world_) return false;
    world_->shutdown();
    // A memory store lives on in the process; a file store is closed and opened again.
    std::unique_ptr<platform::PreferenceStore> keep;
    if (options_.prefs == ":memory:") keep = world_->releasePrefs();
    world_.reset();
    ++runIndex_;
    std::string error;
    if (!boot(std::move(keep), error)) {
        std::cerr << "holdout play: " << error << "\n";
        return false;
    }
    return true;
}

void SdlWindowRunner::frame(float dt) {
    world_->step(dt);
    if (world_->quitRequested()) return;
    drawer_->draw(*world_);
    SDL_RenderPresent(renderer_.get());
}

bool SdlWindowRunner::pumpEvents() {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScreenSize();
        if (input_.handle(event, world_->input())) open = false;
    }
    return open;
}

void SdlWindowRunner::updateScreenSize() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    if (SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph) != 0) pw = w, ph = h;
    input_.setViewport(w, h, pw, ph);
    if (world_) world_->input().setScreenSize(pw, ph);
}

// --- picture --------------------------------------------------------------------------------

bool SdlWindowRunner::saveScreenshot(const std::string& path, std::string& error) {
    // Read back before presenting: after a present the back buffer's content is undefined.
    drawer_->draw(*world_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface{
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)};
    bool ok = surface &&
              SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
    if (!ok) error = std::string("the window could not be read: ") + SDL_GetError();
    else if (IMG_SavePNG(surface.get(), path.c_str()) != 0)
        ok = false, error = "cannot write the screenshot to '" + path + "': " + IMG_GetError();
    SDL_RenderPresent(renderer_.get());
    return ok;
}

} // namespace holdout::sdl
