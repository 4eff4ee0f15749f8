// What an audio file says about itself, read from its bytes without decoding a sample: the
// format (WAV with PCM or float samples, Ogg Vorbis), the sample rate, the channels and the length
// in seconds, and whether the file is whole. The music player needs each clip's length to hand
// over before its end, in the window and headless alike, and `holdout check` reports audio files
// that cannot be played.
#pragma once

#include <string>
#include <string_view>

namespace holdout::platform {

class AudioInfo {
public:
    enum class Format { unknown, wav, oggVorbis };

    Format format = Format::unknown;
    int sampleRate = 0;
    int channels = 0;
    double seconds = 0;
    // Empty when the clip can be played; otherwise what is wrong, to follow the file's name
    // ("is truncated", "is not a WAV or Ogg Vorbis file").
    std::string problem;

    bool playable() const { return problem.empty(); }

    static AudioInfo ofBytes(std::string_view bytes);
    // The file at `path`; "cannot be read" when it cannot be opened.
    static AudioInfo ofFile(const std::string& path);
};

} // namespace holdout::platform
