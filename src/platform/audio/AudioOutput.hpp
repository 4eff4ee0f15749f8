// Where sounds go: the front end's audio device (SDL_mixer in the window) or nothing at all
// (headless, muted, or no device). A voice is one audio source's sound; music is streamed from
// its file, effects are read whole and mixed on channels. Every call names files by their full
// path; an output that cannot play a file says so once in the log and goes on without it.
#pragma once

#include <cstdint>
#include <string>

namespace holdout::platform {

class AudioOutput {
public:
    using Voice = std::uint64_t;

    virtual ~AudioOutput() = default;

    // Starts `file` on `voice` from its beginning, replacing what the voice played.
    virtual void play(Voice voice, const std::string& file, bool music, bool loop, float volume) = 0;
    virtual void stop(Voice voice) = 0;
    // Whether the voice starts again at the end of its clip (takes effect at that end).
    virtual void setLoop(Voice voice, bool loop) = 0;
    virtual void setVoiceVolume(Voice voice, float volume) = 0;
    // The global volume over every voice, 0 to 1.
    virtual void setMasterVolume(float volume) = 0;
};

// The output of a run without sound: it keeps nothing and plays nothing. Clip lengths, what is
// playing and the global volume are kept by the AudioSystem above it, so music hands over at the
// same moments with and without a device.
class SilentAudioOutput final : public AudioOutput {
public:
    void play(Voice, const std::string&, bool, bool, float) override {}
    void stop(Voice) override {}
    void setLoop(Voice, bool) override {}
    void setVoiceVolume(Voice, float) override {}
    void setMasterVolume(float) override {}
};

} // namespace holdout::platform
