// Background music: a designer playlist sounded by one audio source, one clip after the other
// (or one clip in a loop). The index of the clip playing is kept in the scrambled store, so the
// next run starts where this one stopped, and the next clip starts `fadeDuration` seconds before
// the current one ends (the hand-over moves forward; nothing fades the volume).
#pragma once

#include <vector>

#include "platform/audio/AudioSource.hpp"
#include "platform/data/AudioClip.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/task/TaskHandle.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class MusicPlayer final : public platform::Component {
public:
    std::vector<platform::AudioClip> _audioClips;
    platform::Handle<platform::AudioSource> mainAudio;
    bool playRandomAtStart = false;
    bool loopSong = false;
    int nrOfSources = 0;
    platform::AudioClip actualSource;
    int actualIndex = 0;
    std::string songIndexKey = "MusicIndex";
    bool testNext = false;
    float songDuration = 0;
    bool randomizeNextSong = false;
    float fadeDuration = 0;
    bool audioShouldPlay = false;
    bool oldAudiosourceEnabled = false;

    static void describe(platform::TypeBuilder<MusicPlayer>& t);

    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

    // --- bindable operations
    void nextSong();
    void setSong(int index);
    void nextListedSong();

private:
    void playSong(int index);
    void play();
    void stop();
    void storeIndex();
    void setSourceLoop(bool on);
    bool sourceEnabled() const;
    platform::Task musicTimer();
    bool chosen_ = false; // a clip has been chosen since start-up
};

} // namespace holdout
