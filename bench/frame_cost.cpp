// Benchmarks of one frame of the default game as the window runs it: the game logic while a drag
// sways the card from side to side (swipe, previews and value displays at work), the drawing of
// that scene at 540x960 into SDL's software renderer on a plain surface (no display needed), and
// the start-up from building the World to the first drawn frame. Builds on the window front end.
#include <benchmark/benchmark.h>

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "flow/CardStack.hpp"
#include "flow/GameStateManager.hpp"
#include "frontends/sdl/SdlRenderer.hpp"
#include "frontends/sdl/SdlTextureCache.hpp"
#include "platform/input/Input.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "scene/GameTypes.hpp"

using namespace holdout;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int screenWidth = 540, screenHeight = 960;
constexpr float dt = 1.0f / 60.0f;

double seconds(Clock::time_point begin, Clock::time_point end) {
    return std::chrono::duration<double>(end - begin).count();
}

platform::WorldOptions defaultGame() {
    GameTypes::registerAll();
    platform::WorldOptions o;
    o.contentDir = HOLDOUT_DEFAULT_CONTENT; // no store given: a memory store
    o.consoleLog = false;
    return o;
}

bool cardReady() {
    CardStack* deck = CardStack::instance();
    GameStateManager* gs = GameStateManager::instance();
    return deck && gs && gs->gamestate == GameStateManager::Gamestate::gameActive &&
           deck->acceptsInput() && deck->spawnedCard;
}

bool cardShown(platform::World& world) {
    CardStack* deck = world.instance<CardStack>();
    return deck && deck->spawnedCard && deck->spawnedCard->activeInHierarchy();
}

// The pointer of a held drag, swaying to each side of the centre and back every two seconds,
// 0.4 of the screen's width: past the swipe threshold (0.3), so the previews of both sides fire
// and reset, and since the pointer is never released no choice is made.
platform::Vector2 swayAt(int frame) {
    float phase = static_cast<float>(frame % 120) / 120.0f;
    float triangle = phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase; // -1 .. 1 .. -1
    return {screenWidth * (0.5f + 0.4f * triangle), screenHeight * 0.5f};
}

// The game scene with its first card out and the pointer pressed on it.
class SwayedGame {
public:
    SwayedGame() : world_(defaultGame()), scope_(world_) {
        world_.log().setCaptureLimit(64);
        world_.loadScene(world_.project().firstScene);
        world_.input().setScreenSize(screenWidth, screenHeight);
        for (int i = 0; i < 600 && !cardReady(); ++i)
            world_.step(dt);
        world_.input().pointerPress(swayAt(0));
        world_.step(dt);
    }
    platform::World& world() { return world_; }
    // Moves the pointer on by one frame of the sway (the step is the caller's).
    void movePointer() { world_.input().pointerMove(swayAt(++frame_)); }

private:
    platform::World world_;
    platform::World::Scope scope_;
    int frame_ = 0;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// SDL_ttf and SDL_image for the whole program, as the window runner starts them once.
struct Libraries {
    Libraries() {
        TTF_Init();
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    }
};
void startLibraries() {
    static Libraries libraries;
}

// A software renderer drawing into a surface of the format X11 windows present (32-bit RGB, no
// alpha): the window's drawing path without a window.
class SoftwareTarget {
public:
    SoftwareTarget()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, screenWidth, screenHeight, 32,
                                                  SDL_PIXELFORMAT_RGB888)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr) {
        if (!renderer_) return;
        cache_ = std::make_unique<sdl::SdlTextureCache>(renderer_.get());
        drawer_ = std::make_unique<sdl::SdlRenderer>(renderer_.get(), *cache_);
    }
    ~SoftwareTarget() {
        // Textures belong to the renderer: they go first.
        drawer_.reset();
        cache_.reset();
    }
    sdl::SdlRenderer* drawer() { return drawer_.get(); }

private:
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    std::unique_ptr<sdl::SdlTextureCache> cache_;
    std::unique_ptr<sdl::SdlRenderer> drawer_;
};

void GameLogicFrame(benchmark::State& state) {
    SwayedGame game;
    for (auto _ : state) {
        game.movePointer();
        auto begin = Clock::now();
        game.world().step(dt);
        state.SetIterationTime(seconds(begin, Clock::now()));
    }
}
BENCHMARK(GameLogicFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One software-rendered frame per iteration, the card swaying with the pointer or lying still
// (what the turned card costs shows as the difference).
void renderFrames(benchmark::State& state, bool sway) {
    startLibraries();
    SwayedGame game;
    SoftwareTarget target;
    if (!target.drawer()) return state.SkipWithError(SDL_GetError());
    if (!sway)
        for (int i = 0; i < 60; ++i) game.world().step(dt); // the card's entry and the meters settle
    target.drawer()->draw(game.world()); // textures of the first frame are loaded outside the loop
    for (auto _ : state) {
        if (sway) game.movePointer();
        game.world().step(dt);
        auto begin = Clock::now();
        target.drawer()->draw(game.world());
        state.SetIterationTime(seconds(begin, Clock::now()));
    }
}

void RenderFrameSoftware(benchmark::State& state) { renderFrames(state, true); }
BENCHMARK(RenderFrameSoftware)->UseManualTime()->Unit(benchmark::kMillisecond);

void RenderFrameSoftwareAtRest(benchmark::State& state) { renderFrames(state, false); }
BENCHMARK(RenderFrameSoftwareAtRest)->UseManualTime()->Unit(benchmark::kMillisecond);

// Per iteration: the World on the default content, its first scene, one step and one draw with
// a fresh texture cache (sprites, fonts and texts loaded anew). Tearing down is not counted.
void StartUpToFirstFrame(benchmark::State& state) {
    startLibraries();
    double shown = 0;
    for (auto _ : state) {
        auto begin = Clock::now();
        auto world = std::make_unique<platform::World>(defaultGame());
        platform::World::Scope scope(*world);
        world->loadScene(world->project().firstScene);
        world->input().setScreenSize(screenWidth, screenHeight);
        SoftwareTarget target;
        if (!target.drawer()) return state.SkipWithError(SDL_GetError());
        world->step(dt);
        target.drawer()->draw(*world);
        state.SetIterationTime(seconds(begin, Clock::now()));
        shown += cardShown(*world) ? 1 : 0;
    }
    state.counters["card_in_first_frame"] =
        benchmark::Counter(shown, benchmark::Counter::kAvgIterations);
}
BENCHMARK(StartUpToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
