// Start-up from the stored index, the clip changes, the hand-over timer (real time, checked every
// tenth of a game second) and the source's enable watch.
#include "services/MusicPlayer.hpp"

#include <algorithm>

#include "platform/log/Log.hpp"
#include "platform/world/World.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

void MusicPlayer::describe(platform::TypeBuilder<MusicPlayer>& t) {
    t.field("_audioClips", &MusicPlayer::_audioClips)
        .field("mainAudio", &MusicPlayer::mainAudio)
        .field("playRandomAtStart", &MusicPlayer::playRandomAtStart)
        .field("loopSong", &MusicPlayer::loopSong)
        .field("nrOfSources", &MusicPlayer::nrOfSources)
        .field("actualSource", &MusicPlayer::actualSource)
        .field("actualIndex", &MusicPlayer::actualIndex)
        .field("songIndexKey", &MusicPlayer::songIndexKey)
        .field("testNext", &MusicPlayer::testNext)
        .field("songDuration", &MusicPlayer::songDuration)
        .field("randomizeNextSong", &MusicPlayer::randomizeNextSong)
        .field("fadeDuration", &MusicPlayer::fadeDuration)
        .field("audioShouldPlay", &MusicPlayer::audioShouldPlay)
        .field("oldAudiosourceEnabled", &MusicPlayer::oldAudiosourceEnabled);
    t.op("nextSong", &MusicPlayer::nextSong)
        .op("setSong", &MusicPlayer::setSong)
        .op("nextListedSong", &MusicPlayer::nextListedSong);
}

// The stored index replaces the designer's, and a random start replaces both. The clip is chosen
// before the timer starts, because musicTimer() counts down the songDuration that playSong() sets.
void MusicPlayer::start() {
    nrOfSources = static_cast<int>(_audioClips.size());
    if (SecurePlayerPrefs::HasKey(songIndexKey)) actualIndex = SecurePlayerPrefs::GetInt(songIndexKey);
    // The playlist may have become shorter since the index was stored: 7 with five clips becomes
    // 4. An empty list gives 0, as the inner max keeps the upper bound from being -1.
    actualIndex = std::clamp(actualIndex, 0, std::max(0, nrOfSources - 1));
    if (playRandomAtStart && nrOfSources > 0) actualIndex = world()->random().range(0, nrOfSources);
    playSong(actualIndex);
    startTask(musicTimer());
    if (loopSong) setSourceLoop(true);
    // Taking the source's state now keeps the first update() from treating a source that was
    // already enabled as newly switched on.
    oldAudiosourceEnabled = sourceEnabled();
}

// The first enabling comes before start() and is left to it. The fresh timer takes its own
// starting time, so the time spent disabled is not counted against the clip.
void MusicPlayer::onEnable() {
    // Coming back after a deactivation: the chosen clip starts again from its beginning.
    if (!started() || !chosen_) return;
    songDuration = mainAudio ? mainAudio->clipLength() : 0;
    play();
    startTask(musicTimer());
}

void MusicPlayer::onDisable() { stop(); }

void MusicPlayer::update() {
    if (testNext) {
        nextSong();
        testNext = false;
    }
    const bool enabled = sourceEnabled();
    // play() and stop() skip a disabled source and only record the wish in audioShouldPlay; it is
    // carried out here once the source comes back on.
    if (enabled && !oldAudiosourceEnabled) {
        if (audioShouldPlay) play();
        else stop();
    }
    oldAudiosourceEnabled = enabled;
}

// Any index is accepted and clamped to the list. songDuration is set to the full length here and
// from then on holds the time remaining. Storing the index is left to the callers.
void MusicPlayer::playSong(int index) {
    nrOfSources = static_cast<int>(_audioClips.size());
    if (nrOfSources == 0) return; // an empty playlist plays nothing
    actualIndex = std::clamp(index, 0, nrOfSources - 1);
    actualSource = _audioClips[static_cast<std::size_t>(actualIndex)];
    chosen_ = true;
    if (mainAudio) {
        mainAudio->clip = actualSource;
        songDuration = mainAudio->clipLength();
    } else {
        songDuration = 0;
    }
    play();
}

void MusicPlayer::play() {
    audioShouldPlay = true;
    if (sourceEnabled()) mainAudio->play();
}

void MusicPlayer::stop() {
    audioShouldPlay = false;
    if (sourceEnabled()) mainAudio->stop();
}

// The next clip wraps round: with three clips, index 2 leads to 3 and so to 0. A random pick may
// repeat the current clip.
void MusicPlayer::nextSong() {
    setSourceLoop(false);
    const int count = static_cast<int>(_audioClips.size());
    int next = actualIndex + 1;
    if (randomizeNextSong && count > 0) next = world()->random().range(0, count);
    else if (next >= count) next = 0;
    playSong(next);
    // The source loops again so that sound continues if the hand-over comes late, while loopSong
    // is cleared so that the timer still moves on to the next clip.
    setSourceLoop(true);
    loopSong = false;
    storeIndex();
}

// Unlike nextSong(), this leaves loopSong as it was, so the chosen clip repeats or hands over
// according to the existing setting.
void MusicPlayer::setSong(int index) {
    setSourceLoop(false);
    playSong(index);
    setSourceLoop(true);
    storeIndex();
}

// With loopSong set, the same clip starts again from its beginning instead of moving on.
void MusicPlayer::nextListedSong() {
    if (loopSong) playSong(actualIndex);
    else nextSong();
    storeIndex();
}

void MusicPlayer::storeIndex() { SecurePlayerPrefs::SetInt(songIndexKey, actualIndex); }

void MusicPlayer::setSourceLoop(bool on) {
    if (mainAudio) mainAudio->setLoop(on);
}

bool MusicPlayer::sourceEnabled() const { return mainAudio && mainAudio->isActiveAndEnabled(); }

platform::Task MusicPlayer::musicTimer() {
    platform::World* w = world();
    float last = w->time().realtimeSinceStartup();
    for (;;) {
        co_await platform::seconds(0.1f);
        const float now = w->time().realtimeSinceStartup();
        // The real time since the last check is subtracted, not a fixed tenth. If game time stood
        // still for 5 seconds, the next check takes off all of them.
        songDuration -= now - last;
        last = now;
        // A 180-second clip with a fadeDuration of 2 hands over once less than 2 seconds remain,
        // so after about 178.
        if (!loopSong && songDuration < fadeDuration && !_audioClips.empty()) {
            nextListedSong();
            // songDuration already belongs to the new clip here. If it is no longer than
            // fadeDuration, the next check hands over again.
            if (songDuration <= fadeDuration)
                log::warning("An audioclip  is shorter than the fading time, this can cause strange sound behaviour.");
        }
    }
}

} // namespace holdout
