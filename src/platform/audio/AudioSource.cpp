// Starting and stopping a source's clip on the World's audio output.
#include "platform/audio/AudioSource.hpp"

#include <algorithm>

#include "platform/audio/AudioSystem.hpp"
#include "platform/log/Log.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {

// Plays one clip on a voice of the World's AudioSystem and tracks whether it is still sounding.
// play records the real start time, and isPlaying compares the time since then with the clip's
// length instead of asking the output. stop, setLoop and setVolume reach the output only while
// playing_ is set.
void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("loop", &AudioSource::loop)
        .field("music", &AudioSource::music)
        .field("volume", &AudioSource::volume);
    t.op("play", &AudioSource::play)
        .op("stop", &AudioSource::stop)
        .op("setLoop", &AudioSource::setLoop)
        .op("setVolume", &AudioSource::setVolume);
}

void AudioSource::start() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

float AudioSource::clipLength() const {
    if (clip.empty() || !world()) return 0;
    const AudioInfo& info = world()->assets().audioInfo(clip.path);
    return info.playable() ? static_cast<float>(info.seconds) : 0.0f;
}

void AudioSource::play() {
    World* w = world();
    if (!w || !isActiveAndEnabled() || clip.empty()) return;
    const AudioInfo& info = w->assets().audioInfo(clip.path);
    if (!info.playable()) return; // reported once when the content was read
    AudioSystem& audio = w->state<AudioSystem>();
    // 0 means no voice yet, as newVoice counts from 1. The source keeps its voice, so playing
    // again replaces its own sound.
    if (voice_ == 0) voice_ = audio.newVoice();
    // Clamped here too, because the volume field can be set without going through setVolume.
    audio.output().play(voice_, w->assets().resolve(clip.path), music, loop, std::clamp(volume, 0.0f, 1.0f));
    playing_ = true;
    startedAt_ = w->time().realtimeSinceStartup();
    trace("play");
}

void AudioSource::stop() {
    // A second stop, as when onDestroy follows onDisable, ends here without another trace. A clip
    // that ran out still passes, since only stop clears playing_.
    if (!playing_) return;
    playing_ = false;
    if (World* w = world()) w->state<AudioSystem>().output().stop(voice_);
    trace("stop");
}

void AudioSource::setLoop(bool on) {
    // Kept even when nothing plays, for the next play to use.
    loop = on;
    if (playing_)
        if (World* w = world()) w->state<AudioSystem>().output().setLoop(voice_, on);
}

void AudioSource::setVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    if (playing_)
        if (World* w = world()) w->state<AudioSystem>().output().setVoiceVolume(voice_, volume);
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (loop) return true;
    World* w = world();
    // A 2 second clip started at 10 counts as playing at 11.5 and no longer at 12.
    return w && w->time().realtimeSinceStartup() - startedAt_ < clipLength();
}

void AudioSource::trace(const char* action) const {
    World* w = world();
    if (!w || !w->tracing()) return;
    w->trace("audio", Json{{"source", path()}, {"action", action}, {"clip", clip.path}, {"music", music}});
}

} // namespace holdout::platform
