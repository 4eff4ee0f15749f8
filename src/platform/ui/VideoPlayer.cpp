// The clip's clock on game time, its end and loop point, seeks and stalls, and the pictures of
// a decoder when the front end has one. Faults never stop the game: they are reported once, and
// the player stays still afterwards.
#include "platform/ui/VideoPlayer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.hpp"
#include "platform/media/VideoInfo.hpp"
#include "platform/ui/Image.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {
namespace {

// The decoders a front end plugged into a World (state that lives as long as the World).
struct DecoderChoice {
    VideoPlayer::DecoderFactory make;
};

} // namespace

void VideoPlayer::describe(TypeBuilder<VideoPlayer>& t) {
    t.field("clip", &VideoPlayer::clip)
        .field("playOnAwake", &VideoPlayer::playOnAwake)
        .field("isLooping", &VideoPlayer::isLooping)
        .field("playbackSpeed", &VideoPlayer::playbackSpeed)
        .field("targetImage", &VideoPlayer::targetImage);
    t.op("Prepare", &VideoPlayer::Prepare)
        .op("Play", &VideoPlayer::Play)
        .op("Pause", &VideoPlayer::Pause)
        .op("Stop", &VideoPlayer::Stop)
        .op("setTime", &VideoPlayer::setTime)
        .op("skipToEnd", &VideoPlayer::skipToEnd);
}

void VideoPlayer::setDecoderFactory(World& world, DecoderFactory factory) {
    // Only Prepare() reads the factory, so a player that is already prepared keeps the decoder it
    // has.
    world.state<DecoderChoice>().make = std::move(factory);
}

Image* VideoPlayer::target() const {
    if (Image* image = targetImage.get()) return image;
    return gameObject() ? gameObject()->getComponent<Image>() : nullptr;
}

// --- lifecycle

void VideoPlayer::start() {
    if (playOnAwake) Play();
}

void VideoPlayer::update() {
    if (!playing_) return;
    const double step = static_cast<double>(world()->time().deltaTime()) * playbackSpeed;
    // A zero or negative speed holds the clip where it is while isPlaying() stays true.
    if (step <= 0) return;
    const double next = time_ + step;
    if (next >= length_) {
        if (!isLooping) return reachEnd();
        // The overshoot carries into the next round: in a 10 s clip at 9.95, a step of 0.1 gives
        // 10.05 and resumes at 0.05. A step spanning several rounds still reports one loop point.
        time_ = std::fmod(next, length_);
        decodeTo(time_, true);
        // decodeTo() has already reported the error through fail(), so no loop point follows it.
        if (failed_) return;
        traceEvent("loopPoint");
        loopPointReached.notify(*this);
        return;
    }
    time_ = next;
    // The step includes playbackSpeed: at speed 2, a frame of 0.2 s makes a step of 0.4, which is
    // over the limit.
    const bool stall = step > stallSeconds;
    decodeTo(time_, stall);
    if (stall && !failed_) {
        traceEvent("clockResync");
        clockResyncOccurred.notify(*this, time_);
    }
}

void VideoPlayer::onDestroy() {
    playing_ = false;
    decoder_.reset();
}

// --- bindable operations

void VideoPlayer::Prepare() {
    // Nothing clears failed_, so a clip that could not be prepared is not tried again and its
    // error is not repeated.
    if (prepared_ || failed_) return;
    if (clip.empty()) return fail("no clip to play: the clip is not set");
    AssetDatabase& assets = world()->assets();
    if (!assets.fileExists(clip.path)) return fail(clip.path + " is missing");
    const std::string file = assets.resolve(clip.path);
    const VideoInfo info = VideoInfo::ofFile(file);
    if (!info.playable()) return fail(clip.path + " " + info.problem);
    length_ = info.durationSeconds;
    width_ = info.width;
    height_ = info.height;
    if (const DecoderFactory& make = world()->state<DecoderChoice>().make) {
        std::unique_ptr<VideoDecoder> decoder = make();
        std::string error;
        // A factory may return null; the player then runs without pictures, and that is no error.
        if (decoder && !decoder->open(file, error)) return fail(clip.path + " " + error);
        decoder_ = std::move(decoder);
        // Advancing to 0 before the notification lets prepareCompleted listeners find the decoder
        // already at the start of the clip.
        if (decoder_ && !decoder_->advanceTo(0, error)) return fail(clip.path + " " + error);
    }
    // Set before listeners run, so one that calls Play() gets straight through the nested
    // Prepare().
    prepared_ = true;
    traceEvent("prepared");
    prepareCompleted.notify(*this);
}

void VideoPlayer::Play() {
    Prepare();
    // A prepareCompleted listener may have started playback already; checking playing_ here keeps
    // started from being reported twice.
    if (!prepared_ || playing_) return;
    if (time_ >= length_) {
        // Played out: a new start from the beginning, as a player's play button does.
        time_ = 0;
        decodeTo(0, true);
        if (failed_) return;
    }
    playing_ = true;
    traceEvent("started");
    started.notify(*this);
}

void VideoPlayer::Pause() {
    playing_ = false;
}

void VideoPlayer::Stop() {
    playing_ = false;
    if (!prepared_ || failed_) return;
    time_ = 0;
    decodeTo(0, true);
}

void VideoPlayer::setTime(float seconds) {
    Prepare();
    if (!prepared_) return;
    // Seeking neither starts nor stops playback. At length_, a playing clip reports its end on the
    // next update that advances the clock.
    time_ = std::clamp(static_cast<double>(seconds), 0.0, length_);
    decodeTo(time_, true);
    if (failed_) return;
    traceEvent("seekCompleted");
    seekCompleted.notify(*this);
}

void VideoPlayer::skipToEnd() {
    Prepare();
    // A player already resting at its end does not report it again. Skipping ends a looping clip
    // too, since reachEnd() does not look at isLooping.
    if (!prepared_ || failed_ || (!playing_ && time_ >= length_)) return;
    reachEnd();
}

// --- playback

void VideoPlayer::reachEnd() {
    // Exactly length_, the value Play() tests to start over. Nothing is decoded here, so the
    // decoder stays where it last was.
    time_ = length_;
    playing_ = false;
    traceEvent("end");
    loopPointReached.notify(*this);
}

void VideoPlayer::decodeTo(double seconds, bool jump) {
    if (!decoder_ || failed_) return;
    std::string error;
    // A failed seek skips the advance, so its own message is the one reported.
    const bool ok = jump ? decoder_->seek(seconds, error) && decoder_->advanceTo(seconds, error)
                         : decoder_->advanceTo(seconds, error);
    if (!ok) fail(clip.path + " " + error);
}

void VideoPlayer::traceEvent(const char* event) {
    if (world()->tracing())
        world()->trace("video",
                       Json{{"object", gameObject()->path()}, {"event", event}, {"time", time_}});
}

void VideoPlayer::fail(const std::string& problem) {
    // Both flags change before errorReceived is notified, so its listeners see a player that has
    // stopped.
    failed_ = true;
    playing_ = false;
    // Whoever listens reports the fault; without a listener it must still reach the log.
    if (errorReceived.empty())
        log::error("VideoPlayer on '" + gameObject()->path() + "': " + problem);
    if (world()->tracing())
        world()->trace(
            "video",
            Json{{"object", gameObject()->path()}, {"event", "error"}, {"message", problem}});
    errorReceived.notify(*this, problem);
}

} // namespace holdout::platform
