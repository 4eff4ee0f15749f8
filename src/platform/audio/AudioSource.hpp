// A sound player on a scene object: one clip, played from its start, once or in a loop, as
// streamed music or as an effect. What it plays and for how long is kept here from the clip's
// length (AudioInfo), so `isPlaying` answers the same with a device, muted or headless. A
// disabled source plays nothing; disabling one stops it. Plays are traced as "audio" lines.
#pragma once

#include "platform/audio/AudioOutput.hpp"
#include "platform/data/AudioClip.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"

namespace holdout::platform {

class AudioSource final : public Component {
public:
    AudioClip clip;
    bool playOnAwake = false;
    bool loop = false;
    bool music = false; // streamed from its file, one music at a time on the device
    float volume = 1.0f;

    static void describe(TypeBuilder<AudioSource>& t);

    void start() override;
    void onDisable() override;
    void onDestroy() override;

    // --- bindable operations
    void play();
    void stop();
    void setLoop(bool on);
    void setVolume(float v);

    // --- queries
    bool isPlaying() const;
    // The clip's length in seconds, 0 for a clip that cannot play.
    float clipLength() const;

private:
    void trace(const char* action) const;
    AudioOutput::Voice voice_ = 0;
    bool playing_ = false;
    float startedAt_ = 0; // real time of the last start
};

} // namespace holdout::platform
