// A video clip played on game time into an image widget: `clip` names it in the content
// ("video/intro.mp4"), read with VideoInfo for its length; its pictures come from the
// World's VideoDecoder when a front end plugged one in (the window), and the clock runs without
// pictures otherwise (headless), so both report the same notifications at the same game times:
// preparation completed, started, the end of the clip (its loop point), seek completed, clock
// resynchronised after a stall, and errors with a message naming the file and what is wrong;
// each is also a "video" line of the run's trace.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/data/VideoClip.hpp"
#include "platform/event/Notifier.hpp"
#include "platform/media/VideoDecoder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout::platform {

class Image;
class World;

class VideoPlayer final : public Component {
public:
    // How a front end makes decoders; none (headless) keeps the clock from the container.
    using DecoderFactory = std::function<std::unique_ptr<VideoDecoder>()>;

    // A step of game time longer than this is a stall (a hitch, a window being dragged): the
    // player jumps to the new time instead of decoding every picture in between, and reports a
    // clock resynchronisation.
    static constexpr double stallSeconds = 0.25;

    // --- designer fields
    VideoClip clip;            // the clip, a path under the content folder
    bool playOnAwake = true;   // plays from the first frame
    bool isLooping = false;    // starts over at the end
    float playbackSpeed = 1;   // clip seconds per second of game time
    Handle<Image> targetImage; // where the pictures show; empty: the Image on this object

    static void describe(TypeBuilder<VideoPlayer>& t);

    // --- notifications (the player, and for the clock the clip time it moved to)
    Notifier<VideoPlayer&> prepareCompleted;
    Notifier<VideoPlayer&> started;
    Notifier<VideoPlayer&> loopPointReached;
    Notifier<VideoPlayer&> seekCompleted;
    Notifier<VideoPlayer&, double> clockResyncOccurred;
    Notifier<VideoPlayer&, const std::string&> errorReceived;

    // --- lifecycle
    void start() override;
    void update() override;
    void onDestroy() override;

    // --- bindable operations
    // Reads the clip and opens its decoder; reports preparation or an error. Done once.
    void Prepare();
    // Prepares when needed and plays from the current time.
    void Play();
    void Pause();
    // Stops and goes back to the start.
    void Stop();
    // Moves to `seconds` (clamped to the clip) and reports the seek.
    void setTime(float seconds);
    // Jumps to the end of the clip as if it had played out (a skipped intro): the end is
    // reported and playback stops.
    void skipToEnd();

    // --- queries
    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    double time() const { return time_; }
    double length() const { return length_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The picture shown now; nullptr headless, before the first picture and after an error.
    const VideoDecoder::Frame* frame() const { return decoder_ ? decoder_->frame() : nullptr; }
    // The image the pictures go to: targetImage, or the Image on this object.
    Image* target() const;

    // --- front end
    // Decoders of the players of `world` from now on (the window's); an empty factory, the
    // default, plays without pictures.
    static void setDecoderFactory(World& world, DecoderFactory factory);

private:
    void fail(const std::string& problem);
    // A notification in the run's trace (transcripts), with the clip time it came at.
    void traceEvent(const char* event);
    void reachEnd();
    void decodeTo(double seconds, bool jump);

    bool prepared_ = false, failed_ = false, playing_ = false;
    double time_ = 0, length_ = 0;
    int width_ = 0, height_ = 0;
    std::unique_ptr<VideoDecoder> decoder_;
};

} // namespace holdout::platform
