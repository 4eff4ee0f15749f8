// Sound files judged from their bytes: the length of WAV and Ogg Vorbis clips (what the music
// hand-over counts down from), and every way a file that cannot play is told apart.
#include <gtest/gtest.h>

#include "../../support/Sound.hpp"
#include "platform/media/AudioInfo.hpp"

using namespace holdout::platform;
using namespace holdout::test;

TEST(AudioInfo, LengthOfWavAndOggVorbisClips) {
    AudioInfo wav = AudioInfo::ofBytes(wavOfSeconds(1.5));
    EXPECT_TRUE(wav.playable()) << wav.problem;
    EXPECT_EQ(wav.format, AudioInfo::Format::wav);
    EXPECT_DOUBLE_EQ(wav.seconds, 1.5);
    EXPECT_EQ(wav.sampleRate, 8000);

    // The length is the sample position divided by the rate, 132300 / 44100 = 3 s. Samples count
    // per channel, so two channels do not halve it.
    AudioInfo ogg = AudioInfo::ofBytes(oggVorbis(44100 * 3, 44100));
    EXPECT_TRUE(ogg.playable()) << ogg.problem;
    EXPECT_EQ(ogg.format, AudioInfo::Format::oggVorbis);
    EXPECT_DOUBLE_EQ(ogg.seconds, 3.0);
    EXPECT_EQ(ogg.channels, 2);
}

TEST(AudioInfo, FilesThatCannotPlaySayWhy) {
    std::string wav = wavOfSeconds(1);
    std::string compressed = wav;
    // The format tag starts at byte 20: 12 bytes of RIFF header, then 8 of chunk id and size. It
    // is little-endian, so changing its low byte is enough to replace PCM.
    compressed[20] = 2; // ADPCM
    std::string ogg = oggVorbis(1000, 8000);
    std::string notVorbis = ogg;
    // A page header of 27 bytes and a one-entry segment table put the first packet at byte 28. Its
    // type byte comes first, so byte 29 is the v of "vorbis".
    notVorbis[29] = 'X';
    // Problems are compared as whole texts, so rewording a message means changing it here too. The
    // cut at 30 bytes ends inside the format chunk, whose body starts at 20.
    struct Case {
        const char* what;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"empty file", "", "is not a WAV or Ogg Vorbis file"},
        {"a PNG", "\x89PNG\r\n\x1a\n....", "is not a WAV or Ogg Vorbis file"},
        {"WAV cut inside its samples", wav.substr(0, wav.size() / 2), "is truncated"},
        {"WAV cut inside its format", wav.substr(0, 30), "is truncated"},
        {"WAV with compressed samples", compressed, "is a WAV file with compressed samples (only PCM and float play)"},
        {"Ogg cut inside a page", ogg.substr(0, ogg.size() - 10), "is truncated"},
        {"Ogg without its last page", oggVorbis(1000, 8000, false), "is truncated"},
        {"Ogg of another codec", notVorbis, "is an Ogg file without a Vorbis stream"},
    };
    for (const Case& c : cases) {
        AudioInfo info = AudioInfo::ofBytes(c.bytes);
        EXPECT_FALSE(info.playable()) << c.what;
        EXPECT_EQ(info.problem, c.problem) << c.what;
    }
    EXPECT_EQ(AudioInfo::ofFile("/nonexistent/clip.ogg").problem, "cannot be read");
}

TEST(AudioInfo, TheShippedMusicAndEffectsAreWholeClips) {
    // The list is kept by hand, so a newly shipped clip is checked once its path is added here.
    for (const char* file : {"audio/music/embers.ogg", "audio/music/watch.ogg", "audio/music/road.ogg",
                             "audio/sfx/swipe.wav", "audio/sfx/fallen.wav"}) {
        AudioInfo info = AudioInfo::ofFile(std::string(HOLDOUT_DEFAULT_CONTENT) + "/" + file);
        EXPECT_TRUE(info.playable()) << file << " " << info.problem;
        EXPECT_GT(info.seconds, 0.01) << file;
    }
}
