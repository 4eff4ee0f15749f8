// The window's sound device through SDL_mixer: music streamed from its file (one at a time),
// effects read whole once per file and mixed on channels. A file that cannot be played is
// named once in the log and left out. The runner polls it every frame so that a loop switched
// on while a clip plays takes effect at the clip's end.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioOutput.hpp"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace holdout::sdl {

class SdlAudioOutput final : public platform::AudioOutput {
public:
    // The opened device, or nullptr with `error` when there is none.
    static std::shared_ptr<SdlAudioOutput> open(std::string& error);
    ~SdlAudioOutput() override;

    void play(Voice voice, const std::string& file, bool music, bool loop, float volume) override;
    void stop(Voice voice) override;
    void setLoop(Voice voice, bool loop) override;
    void setVoiceVolume(Voice voice, float volume) override;
    void setMasterVolume(float volume) override;

    // Once per frame: restarts the clips whose loop was switched on after they started.
    void poll();

private:
    SdlAudioOutput() = default;
    struct Playing {
        bool music = false;
        int channel = -1;
        bool loop = false;
        bool loopingOnDevice = false; // started with endless repeats
        float volume = 1;
        std::string file;
    };
    Mix_Music* musicOf(const std::string& file);
    Mix_Chunk* chunkOf(const std::string& file);
    void start(Voice voice, Playing& p);
    void applyVolume(const Playing& p) const;
    bool sounding(const Playing& p) const;

    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<Voice, Playing> voices_;
    Voice musicVoice_ = 0;
    float master_ = 1;
};

} // namespace holdout::sdl
