// SDL_mixer calls for the audio output: device start and stop, the per-file caches of streamed
// music and loaded effects, channels handed out per play, volumes as voice x global.
#include "frontends/sdl/SdlAudioOutput.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.hpp"

namespace holdout::sdl {

namespace {
// Upper bound on effects sounding at once; music plays outside these channels.
constexpr int mixChannels = 16;
// Clamping comes after the factors are multiplied, so a voice at 2.0 under a master of 0.5 still
// gives full volume. With MIX_MAX_VOLUME at 128, 0.5 x 0.5 becomes 32.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
} // namespace

std::shared_ptr<SdlAudioOutput> SdlAudioOutput::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(mixChannels);
    return std::shared_ptr<SdlAudioOutput>(new SdlAudioOutput());
}

// Playback halts before the caches are freed, and both caches are freed while the device is still
// open. Null entries stand for files that failed to load.
SdlAudioOutput::~SdlAudioOutput() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [file, m] : music_)
        if (m) Mix_FreeMusic(m);
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A failed load is cached as null too, so the file is neither tried nor logged again.
Mix_Music* SdlAudioOutput::musicOf(const std::string& file) {
    auto it = music_.find(file);
    if (it != music_.end()) return it->second;
    Mix_Music* m = Mix_LoadMUS(file.c_str());
    if (!m) log::warning("audio file '" + file + "' cannot be played: " + Mix_GetError());
    return music_.emplace(file, m).first->second;
}

Mix_Chunk* SdlAudioOutput::chunkOf(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) log::warning("audio file '" + file + "' cannot be played: " + Mix_GetError());
    return chunks_.emplace(file, c).first->second;
}

void SdlAudioOutput::play(Voice voice, const std::string& file, bool music, bool loop, float volume) {
    // Erases any earlier entry of this voice, silencing it before the new clip takes its place.
    stop(voice);
    Playing& p = voices_[voice];
    p = Playing{music, -1, loop, false, volume, file};
    start(voice, p);
}

void SdlAudioOutput::start(Voice voice, Playing& p) {
    // Set before the load, so a looping clip that cannot be loaded or finds no channel is not
    // retried by poll every frame.
    p.loopingOnDevice = p.loop;
    if (p.music) {
        Mix_Music* m = musicOf(p.file);
        if (!m) return;
        // An earlier music voice keeps its entry, but it no longer owns the device's single music
        // stream.
        musicVoice_ = voice;
        Mix_VolumeMusic(mixVolume(p.volume * master_));
        Mix_PlayMusic(m, p.loop ? -1 : 0);
        return;
    }
    Mix_Chunk* c = chunkOf(p.file);
    if (!c) return;
    p.channel = Mix_PlayChannel(-1, c, p.loop ? -1 : 0);
    if (p.channel < 0) return; // every channel busy: the effect is dropped
    // A channel now playing this voice no longer plays the voice it had before.
    for (auto& [v, other] : voices_)
        if (v != voice && !other.music && other.channel == p.channel) other.channel = -1;
    // The channel is known only after playback starts, and it still carries the volume of its
    // previous effect.
    applyVolume(p);
}

bool SdlAudioOutput::sounding(const Playing& p) const {
    // The device reports music as a whole, so the caller must first check that musicVoice_ is this
    // voice.
    if (p.music) return Mix_PlayingMusic() != 0;
    return p.channel >= 0 && Mix_Playing(p.channel) != 0;
}

void SdlAudioOutput::stop(Voice voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    const Playing& p = it->second;
    // A voice whose music was replaced by another's is just forgotten; halting here would cut off
    // the newer music.
    if (p.music && musicVoice_ == voice) {
        Mix_HaltMusic();
        musicVoice_ = 0;
    } else if (!p.music && p.channel >= 0) {
        Mix_HaltChannel(p.channel);
    }
    voices_.erase(it);
}

void SdlAudioOutput::setLoop(Voice voice, bool loop) {
    // Takes effect in poll, once the current clip has ended.
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.loop = loop;
}

void SdlAudioOutput::setVoiceVolume(Voice voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.volume = volume;
        applyVolume(it->second);
    }
}

void SdlAudioOutput::applyVolume(const Playing& p) const {
    if (p.music) Mix_VolumeMusic(mixVolume(p.volume * master_));
    else if (p.channel >= 0) Mix_Volume(p.channel, mixVolume(p.volume * master_));
}

void SdlAudioOutput::setMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    for (const auto& [voice, p] : voices_) applyVolume(p);
}

void SdlAudioOutput::poll() {
    for (auto& [voice, p] : voices_) {
        // Without this, a replaced music voice would start again over its successor when that one
        // ends. Calling start inside the loop is fine because it changes entries but never adds or
        // removes them.
        if (p.music && musicVoice_ != voice) continue;
        // Ended while its loop was wanted (switched on after the start): start it again.
        if (p.loop && !p.loopingOnDevice && !sounding(p)) start(voice, p);
    }
}

} // namespace holdout::sdl
