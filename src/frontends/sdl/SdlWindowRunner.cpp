// Window run: SDL start-up and shut-down, store, World and first scene, the frame loop at
// measured time, scripted frames at a fixed time, restarts over the same store and the
// screenshot. Every frame handles window events first, so input lands in the frame it
// belongs to and a close request is seen even while a script runs. Frame times are taken with
// the steady clock around each part of the frame and summarised only after the run.
#include "frontends/sdl/SdlWindowRunner.hpp"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <sys/resource.h> // getrusage: the peak resident memory

#include <algorithm>
#include <iostream>

#include "flow/CardStack.hpp" // the shown card ends the measured start-up
#include "frontends/headless/GameBoot.hpp"
#include "frontends/sdl/FfmpegVideoDecoder.hpp"
#include "frontends/headless/ScriptDriver.hpp"
#include "frontends/headless/Transcript.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/input/Input.hpp"
#include "platform/log/Log.hpp"
#include "platform/ui/VideoPlayer.hpp"
#include "platform/world/GameObject.hpp"

namespace holdout::sdl {

namespace {

// A stalled frame (a dragged window, a debugger) is not replayed as one huge step.
constexpr float maxFrameTime = 0.1f;
constexpr double targetFrameTime = 1.0 / 60.0;
// About 18 minutes at 60 Hz. A longer run grows the vector now and then, never every frame.
constexpr std::size_t sampleCapacity = std::size_t{1} << 16;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

double milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Mean, median, 95th percentile (nearest rank) and maximum of one column of the samples.
template <class Sample> SdlWindowRunner::Spread spreadOf(const std::vector<Sample>& samples, float Sample::*column) {
    SdlWindowRunner::Spread s;
    if (samples.empty()) return s;
    std::vector<double> v;
    v.reserve(samples.size());
    for (const Sample& sample : samples) v.push_back(sample.*column);
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    double sum = 0;
    for (double x : v) sum += x;
    s.mean = sum / static_cast<double>(n);
    s.median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    s.p95 = v[(95 * n + 99) / 100 - 1];
    s.max = v.back();
    return s;
}

} // namespace

SdlWindowRunner::SdlWindowRunner(PlayOptions options) : options_(std::move(options)) {
    if (options_.measure) samples_.reserve(sampleCapacity);
}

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
    // Left to itself, the software renderer's window surface goes through an OpenGL texture
    // where SDL judges the GL driver fast, and on Linux SDL opens a GL context just to judge:
    // that loads the whole GL driver (about 80 MB resident and 70 ms of start-up under Mesa).
    // Drawn in software, the pixels go straight to the window system instead.
    if (options_.softwareRenderer) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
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
    if (!options_.softwareRenderer) {
        // Sprites are drawn smaller or larger than their files; filtered, they stay smooth. (The
        // software renderer draws most sprites from copies scaled once, see SdlTextureCache.)
        SDL_SetHintWithPriority(SDL_HINT_RENDER_SCALE_QUALITY, "linear", SDL_HINT_DEFAULT);
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
    }
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) return error = SDL_GetError(), false;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
        rendererName_ = info.name;
        rendererAccelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    }
    cache_ = std::make_unique<SdlTextureCache>(renderer_.get());
    drawer_ = std::make_unique<SdlRenderer>(renderer_.get(), *cache_);
    return true;
}

bool SdlWindowRunner::startGame(std::string& error) {
    if (options_.sound && !audio_) {
        std::string why;
        audio_ = SdlAudioOutput::open(why);
        if (!audio_) std::cerr << "holdout play: no audio device (" << why << "); playing without sound\n";
    }
    return boot(nullptr, error);
}

bool SdlWindowRunner::boot(std::unique_ptr<platform::PreferenceStore> store, std::string& error) {
    headless::GameBoot::Settings settings{options_.contentDir, options_.prefs, options_.language,
                                          options_.seed + static_cast<std::uint64_t>(runIndex_), options_.consoleLog};
    world_ = headless::GameBoot::createWorld(settings, std::move(store), error, startNotice_);
    if (!world_) return false;
    if (audio_) world_->state<platform::AudioSystem>().setOutput(audio_);
    if (!startNotice_.empty())
        headless::GameBoot::tellAboutSave(*world_, platform::LogLevel::warning, startNotice_);
    startNoticeUntil_ = world_->time().realtimeSinceStartup() + 8.0;
    updateScreenSize();
    SDL_SetWindowTitle(window_.get(), world_->project().title.c_str());
    // Pictures of video players come from FFmpeg here; headless runs keep only their clocks.
    platform::VideoPlayer::setDecoderFactory(*world_, [] { return std::make_unique<FfmpegVideoDecoder>(); });
    if (!headless::GameBoot::loadFirstScene(*world_, "", error)) return false;
    // The menu first: the intro over it takes the back key while it plays.
    if (options_.menu) headless::GameBoot::startMenu(*world_);
    if (options_.intro && runIndex_ == 0) headless::GameBoot::startIntro(*world_);
    if (options_.watch) {
        reloader_ = std::make_unique<headless::ContentReloader>(*world_);
        changesWaitedFor_ = 0;
    }
    return true;
}

// --- shut-down ------------------------------------------------------------------------------

void SdlWindowRunner::stopGame() {
    if (!world_) return;
    quitGame();
    reloader_.reset();
    world_.reset();
}

bool SdlWindowRunner::quitGame() {
    if (headless::GameBoot::shutDown(*world_)) return true;
    progressLost_ = true;
    return false;
}

void SdlWindowRunner::closeWindow() {
    // Textures and fonts belong to the renderer and SDL_ttf: they go first.
    audio_.reset();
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
        if (!world_ || world_->quitRequested()) break;
        // Without vertical sync a frame would spin; sleep away what is left of a 60 Hz frame.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < targetFrameTime) SDL_Delay(static_cast<Uint32>((targetFrameTime - spent) * 1000.0));
    }
    stopGame();
    return progressLost_ ? 1 : 0;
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
    return progressLost_ ? 1 : status;
}

bool SdlWindowRunner::stepFrame() {
    if (!world_ || world_->quitRequested()) return false;
    if (!pumpEvents()) {
        world_->quit();
        return false;
    }
    frame(options_.scriptDt);
    return world_ && !world_->quitRequested();
}

bool SdlWindowRunner::touch(Finger finger, float x, float y) {
    if (!world_) return false;
    const Uint32 type = finger == Finger::Down ? SDL_FINGERDOWN
                        : finger == Finger::Move ? SDL_FINGERMOTION
                                                 : SDL_FINGERUP;
    input_.touch(input_.fingerAt(type, {x, y}), world_->input());
    return true;
}

bool SdlWindowRunner::restartApplication() { return restart(false); }

bool SdlWindowRunner::restart(bool eraseStore) {
    if (!world_) return false;
    quitGame();
    if (eraseStore && !headless::GameBoot::eraseStoreForRestart(*world_)) progressLost_ = true;
    std::unique_ptr<platform::PreferenceStore> keep = headless::GameBoot::storeKeptOverRestart(*world_, options_.prefs);
    reloader_.reset();
    world_.reset();
    ++runIndex_;
    std::string error;
    if (!boot(std::move(keep), error)) {
        std::cerr << "holdout play: " << error << "\n";
        return false;
    }
    return true;
}

bool SdlWindowRunner::waitForContentChange(std::string& error) {
    if (!reloader_) return headless::ScriptHost::waitForContentChange(error);
    // Frames at about the display's pace, so that the wait is one of real time. A change
    // answered since the last wait (while other commands ran) ends the wait at once.
    constexpr auto patience = std::chrono::seconds(60);
    const Clock::time_point until = Clock::now() + patience;
    while (reloader_ && reloader_->answered() <= changesWaitedFor_) {
        if (Clock::now() > until) {
            error = "no content change came within 60 seconds";
            return false;
        }
        if (!stepFrame()) return true; // the window was closed: the script ends
        SDL_Delay(static_cast<Uint32>(targetFrameTime * 1000.0));
    }
    if (reloader_) ++changesWaitedFor_;
    return true;
}

void SdlWindowRunner::frame(float dt) {
    Clock::time_point begin = Clock::now();
    if (reloader_) reloader_->poll(*world_); // a reload runs at the end of this step
    world_->step(dt);
    if (audio_) audio_->poll();
    if (world_->quitRequested()) return;
    // The game asked to start again (a reset of its progress): the next World draws this frame.
    if (world_->restartRequested() && (!restart(world_->restartErasesStore()) || !world_)) return;
    // The on-screen keyboard / text input follows the focused input field.
    input_.followTextEntry(world_->input());
    Clock::time_point stepped = Clock::now();
    drawWorld();
    // SDL queues draw calls until the present; flushed here, the drawing is done (and timed)
    // before the present, which is left with handing the picture over.
    SDL_RenderFlush(renderer_.get());
    Clock::time_point drawn = Clock::now();
    SDL_RenderPresent(renderer_.get());
    if (options_.measure) record(begin, stepped, drawn, Clock::now());
}

void SdlWindowRunner::drawWorld() {
    drawer_->draw(*world_);
    std::string notice = noticeText();
    if (!notice.empty()) drawer_->drawNotice(notice);
}

std::string SdlWindowRunner::noticeText() const {
    std::string problem = world_->prefs().saveProblem();
    if (!problem.empty())
        return "Progress cannot be saved now (" + problem + "). The game goes on and saves as soon as it can.";
    if (reloader_ && !reloader_->notice().empty()) return reloader_->notice();
    if (!startNotice_.empty() && world_->time().realtimeSinceStartup() < startNoticeUntil_) return startNotice_;
    return {};
}

// --- measurements ---------------------------------------------------------------------------

void SdlWindowRunner::record(Clock::time_point begin, Clock::time_point stepped, Clock::time_point drawn,
                             Clock::time_point presented) {
    auto ms = [](Clock::duration d) { return static_cast<float>(milliseconds(d)); };
    samples_.push_back({ms(stepped - begin), ms(drawn - stepped), ms(presented - drawn)});
    if (!firstFrame_) firstFrame_ = presented - options_.startedAt;
    if (!firstCard_ && cardShown()) firstCard_ = presented - options_.startedAt;
}

bool SdlWindowRunner::cardShown() const {
    const CardStack* deck = world_->instance<CardStack>();
    const platform::GameObject* card = deck ? deck->spawnedCard.get() : nullptr;
    return card && card->activeInHierarchy();
}

SdlWindowRunner::Stats SdlWindowRunner::stats() const {
    Stats s;
    s.frames = samples_.size();
    s.update = spreadOf(samples_, &FrameSample::update);
    s.render = spreadOf(samples_, &FrameSample::render);
    s.present = spreadOf(samples_, &FrameSample::present);
    if (firstFrame_) s.firstFrameMs = milliseconds(*firstFrame_);
    if (firstCard_) s.firstCardMs = milliseconds(*firstCard_);
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0) s.peakResidentMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // KiB
    s.renderer = rendererName_;
    s.accelerated = rendererAccelerated_;
    return s;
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
    drawWorld();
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
