// The window's decoder on the fixture clip (half a second red, half a second blue, 64x48): the
// picture due at a time, forward and after a seek back, the last picture kept at the end, and
// files that are no clip refused with a reason; a clip cut anywhere never gives a picture whose
// pixels do not match its size.
#if HOLDOUT_HAVE_SDL
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "../../support/Process.hpp"
#include "frontends/sdl/FfmpegVideoDecoder.hpp"

using holdout::sdl::FfmpegVideoDecoder;

namespace {

const std::string videos = HOLDOUT_TEST_FIXTURES "/game/video/";

// The colour of the picture's middle is near (r, g, b): the clip is flat colours.
bool middleIs(const holdout::platform::VideoDecoder::Frame& f, int r, int g, int b) {
    const std::size_t at = (static_cast<std::size_t>(f.height / 2) * f.width + f.width / 2) * 4;
    return std::abs(f.rgba[at] - r) < 16 && std::abs(f.rgba[at + 1] - g) < 16 &&
           std::abs(f.rgba[at + 2] - b) < 16;
}

} // namespace

TEST(FfmpegVideoDecoder, GivesThePictureDueAtEachTimeForwardAndAfterASeek) {
    FfmpegVideoDecoder d;
    std::string error;
    ASSERT_TRUE(d.open(videos + "clip.mp4", error)) << error;
    EXPECT_EQ(d.frame(), nullptr) << "no picture before the first advance";
    struct Step {
        double seconds;
        bool seekFirst;
        bool red; // else blue
    };
    const Step steps[] = {{0, false, true},    {0.25, false, true}, {0.45, false, true},
                          {0.5, false, false}, {0.7, false, false}, {0.1, true, true},
                          {0.95, true, false}, {30, false, false}};
    std::uint64_t serial = 0;
    for (const Step& s : steps) {
        if (s.seekFirst) {
            ASSERT_TRUE(d.seek(s.seconds, error)) << error;
        }
        ASSERT_TRUE(d.advanceTo(s.seconds, error)) << s.seconds << ": " << error;
        const auto* f = d.frame();
        ASSERT_NE(f, nullptr) << s.seconds;
        EXPECT_EQ(f->width, 64);
        EXPECT_EQ(f->height, 48);
        ASSERT_EQ(f->rgba.size(), 64u * 48u * 4u);
        EXPECT_TRUE(s.red ? middleIs(*f, 0xd0, 0x20, 0x20) : middleIs(*f, 0x20, 0x40, 0xd0))
            << s.seconds;
        EXPECT_LE(f->time, s.seconds + 1e-6) << "never a picture before its time";
        // Ten pictures a second, the last one at 0.9 s and kept past the end.
        EXPECT_GT(f->time, std::min(s.seconds, 0.9) - 0.1 - 1e-6) << s.seconds;
        EXPECT_GE(f->serial, serial);
        serial = f->serial;
    }
}

TEST(FfmpegVideoDecoder, RefusesFilesThatAreNoClipAndSurvivesCutOnes) {
    struct Case {
        const char* file;
        const char* error;
    };
    const Case cases[] = {{"notvideo.mp4", "cannot be opened: "},
                          {"absent.mp4", "cannot be opened: "}};
    for (const Case& c : cases) {
        FfmpegVideoDecoder d;
        std::string error;
        EXPECT_FALSE(d.open(videos + c.file, error)) << c.file;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.file << ": " << error;
        EXPECT_FALSE(d.advanceTo(0.5, error)) << "a decoder that did not open decodes nothing";
    }
    const std::string whole = holdout::test::readAll(videos + "clip.mp4");
    holdout::test::TempDir dir;
    for (std::size_t length = 0; length < whole.size(); length += 97) {
        FfmpegVideoDecoder d;
        std::string error;
        const std::string file = dir.write("cut.mp4", whole.substr(0, length));
        if (!d.open(file, error)) continue;
        for (double t = 0; t <= 1.2; t += 0.1)
            if (!d.advanceTo(t, error)) break;
        if (const auto* f = d.frame()) {
            EXPECT_EQ(f->rgba.size(), static_cast<std::size_t>(f->width) * f->height * 4) << length;
        }
    }
}

#endif
