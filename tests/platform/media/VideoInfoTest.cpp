// Video files read from their container: length and picture size from the MP4 boxes of a
// real clip and of built ones (both header versions), and every kind of broken file (cut at
// any byte, not MP4 at all, boxes that lie about their size, no video track) refused with
// what is wrong.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/media/VideoInfo.hpp"
#include "platform/text/TextFile.hpp"

using namespace holdout::platform;

namespace {

const std::string clipFile = HOLDOUT_TEST_FIXTURES "/game/video/clip.mp4";

// Writes the low bytes of v, most significant first, and drops anything above them: be(512, 4) is
// 00 00 02 00. At most 8 bytes make sense, since a 64-bit value cannot be shifted further.
std::string be(std::uint64_t v, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i)
        out += char(v >> (8 * i));
    return out;
}
// The size includes the 8 bytes of size and type, so an empty body gives 8, the smallest size a
// plain box can have.
std::string box(const std::string& type, const std::string& body) {
    return be(body.size() + 8, 4) + type + body;
}
// Version 1 widens both times and the duration to 8 bytes, but the scale stays at 4. The expected
// length is duration / scale: 2700 / 600 = 4.5 seconds.
std::string mvhd(int version, std::uint64_t scale, std::uint64_t duration) {
    std::string body = be(version, 1) + be(0, 3);
    if (version == 1)
        body += be(0, 8) + be(0, 8) + be(scale, 4) + be(duration, 8);
    else
        body += be(0, 4) + be(0, 4) + be(scale, 4) + be(duration, 4);
    return box("mvhd", body + std::string(80, '\0'));
}
std::string tkhd(int version, std::uint32_t width, std::uint32_t height) {
    // Version 1 is 12 bytes longer because its two times and its duration each grow from 4 to 8
    // bytes. The version byte is written separately, hence the fixed - 1 zeros after it.
    const std::size_t fixed = version == 1 ? 88 : 76; // everything before width and height
    std::string body = be(version, 1) + std::string(fixed - 1, '\0');
    // Width and height are 16.16 fixed-point numbers, so the pixels go in the upper half: 320 is
    // stored as 0x01400000.
    return box("tkhd",
               body + be(std::uint64_t{width} << 16, 4) + be(std::uint64_t{height} << 16, 4));
}
// The handler tells a video track from a sound track. The header is passed in as a finished box,
// so an empty string builds a track without one.
std::string trak(const std::string& handler, std::string header) {
    std::string hdlr = box("hdlr", be(0, 4) + be(0, 4) + handler + std::string(12, '\0') + "name");
    return box("trak", header + box("mdia", box("mdhd", std::string(24, '\0')) + hdlr));
}
// The movie box comes before the media by default. Passing an empty string leaves the media out,
// and cases that need the reverse order join their boxes by hand.
std::string mp4(const std::string& movie, const std::string& media = box("mdat", "coded")) {
    return box("ftyp", "isom" + be(512, 4) + "isomavc1") + box("moov", movie) + media;
}
// Its 320x240 is the size that each built clip in the first test is expected to report.
std::string videoTrack(int version = 0) {
    return trak("vide", tkhd(version, 320, 240));
}

} // namespace

TEST(VideoInfo, ReadsLengthAndSizeOfRealAndBuiltClips) {
    // The fixture clip is one second of 64x48 at ten pictures a second (from ffmpeg).
    VideoInfo clip = VideoInfo::ofFile(clipFile);
    ASSERT_TRUE(clip.playable()) << clip.problem;
    EXPECT_DOUBLE_EQ(clip.durationSeconds, 1.0);
    EXPECT_EQ(clip.width, 64);
    EXPECT_EQ(clip.height, 48);

    struct Case {
        const char* what;
        std::string bytes;
        double seconds;
    };
    // The version 1 duration of 5,000,000,000 does not fit in 32 bits, so reading only four bytes
    // of it would fail. The sound track comes first with size 0x0, which the reader must pass
    // over. A box size of 1 means that the real size follows in 8 bytes, here 16 bytes of header
    // plus 4 of data; a size of 0 means that the box runs to the end of the file.
    const Case cases[] = {
        {"version 0 headers", mp4(mvhd(0, 600, 2700) + videoTrack(0)), 4.5},
        {"version 1 headers", mp4(mvhd(1, 1000, 5'000'000'000ull) + videoTrack(1)), 5'000'000.0},
        {"sound track before the video track",
         mp4(mvhd(0, 10, 25) + trak("soun", tkhd(0, 0, 0)) + videoTrack()), 2.5},
        {"media before the index",
         box("ftyp", "isom") + box("mdat", "x") + box("moov", mvhd(0, 1, 3) + videoTrack()), 3},
        {"64-bit box size",
         box("ftyp", "isom") + box("moov", mvhd(0, 2, 3) + videoTrack()) + be(1, 4) + "mdat" +
             be(16 + 4, 8) + "data",
         1.5},
        {"last box to the end of the file",
         mp4(mvhd(0, 4, 2) + videoTrack(), be(0, 4) + "mdatcoded"), 0.5},
    };
    for (const Case& c : cases) {
        VideoInfo info = VideoInfo::ofBytes(c.bytes);
        EXPECT_TRUE(info.playable()) << c.what << ": " << info.problem;
        EXPECT_DOUBLE_EQ(info.durationSeconds, c.seconds) << c.what;
        EXPECT_EQ(info.width, 320) << c.what;
        EXPECT_EQ(info.height, 240) << c.what;
    }
}

TEST(VideoInfo, EveryCutOfARealClipIsRefused) {
    std::string bytes;
    ASSERT_TRUE(readTextFile(clipFile, bytes));
    // Starts at the empty file and stops one byte short of the whole clip, which is the only
    // length that may play.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        VideoInfo info = VideoInfo::ofBytes(std::string_view(bytes).substr(0, length));
        // Stops at the first length that is wrongly accepted, since a fault here would probably
        // repeat for thousands of lengths.
        ASSERT_FALSE(info.playable()) << "cut at " << length;
        // Past the first box header the file is recognised, so the fault is the cut; a cut
        // exactly between two boxes leaves whole boxes without the index or the media.
        if (length >= 8) {
            EXPECT_TRUE(info.problem.find("truncated") != std::string::npos ||
                        info.problem.find("has no 'moov' box") != std::string::npos ||
                        info.problem.find("holds no media data") != std::string::npos)
                << length << ": " << info.problem;
        }
    }
}

TEST(VideoInfo, BrokenFilesSayWhatIsWrong) {
    const std::string track = videoTrack();
    struct Case {
        const char* what;
        std::string bytes;
        const char* problem;
    };
    // Apart from the first three, which are no MP4 at all, the cases break one thing in an
    // otherwise sound layout. A duration of 0xffffffff is the version 0 mark for an unknown
    // length, so it must not be divided by the scale. The nested mvhd claims 400 bytes where only
    // 204 remain in its parent. The last case would be playable but for an extra box with an
    // unprintable type.
    const Case cases[] = {
        {"empty", "", "is not an MP4 video"},
        {"a text", "This is a note about the intro, not a video.\n", "is not an MP4 video"},
        {"a PNG", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", "is not an MP4 video"},
        {"no index", box("ftyp", "isom") + box("mdat", "x"), "has no 'moov' box"},
        {"no media", mp4(mvhd(0, 1, 1) + track, ""), "holds no media data"},
        {"empty media", mp4(mvhd(0, 1, 1) + track, box("mdat", "")), "holds no media data"},
        {"no movie header", mp4(track), "has no movie header"},
        {"short movie header", mp4(box("mvhd", std::string(10, '\0')) + track),
         "movie header is cut short"},
        {"time scale 0", mp4(mvhd(0, 0, 10) + track), "time scale of 0"},
        {"no duration", mp4(mvhd(0, 600, 0) + track), "gives no length"},
        {"unknown duration", mp4(mvhd(0, 600, 0xffffffffu) + track), "gives no length"},
        {"sound only", mp4(mvhd(0, 1, 1) + trak("soun", tkhd(0, 0, 0))), "holds no video track"},
        {"video without track header", mp4(mvhd(0, 1, 1) + trak("vide", "")),
         "has no track header"},
        {"picture of 0 pixels", mp4(mvhd(0, 1, 1) + trak("vide", tkhd(0, 0, 240))), "0x240 pixels"},
        {"huge picture", mp4(mvhd(0, 1, 1) + trak("vide", tkhd(0, 60000, 60000))),
         "60000x60000 pixels"},
        {"box shorter than its header", box("ftyp", "isom") + be(4, 4) + "moov",
         "shorter than its own header"},
        {"box longer than the file", box("ftyp", "isom") + be(4000, 4) + "moov" + mvhd(0, 1, 1),
         "'moov' box ends past"},
        {"nested box longer than its parent",
         mp4(be(400, 4) + "mvhd" + std::string(20, '\0') + track),
         "'mvhd' box ends past the end of the box"},
        {"64-bit size cut off", box("ftyp", "isom") + be(1, 4) + "mdat" + be(0, 3),
         "header is cut off"},
        {"binary box type",
         mp4(mvhd(0, 1, 1) + track) + box(std::string("\x01\x02\x03\x04", 4), "x"),
         "no known kind"},
    };
    for (const Case& c : cases) {
        VideoInfo info = VideoInfo::ofBytes(c.bytes);
        EXPECT_FALSE(info.playable()) << c.what;
        // Only a part of each message is compared, so the wording around it can change without
        // breaking the table.
        EXPECT_NE(info.problem.find(c.problem), std::string::npos)
            << c.what << ": " << info.problem;
    }
    EXPECT_EQ(VideoInfo::ofFile(HOLDOUT_TEST_FIXTURES "/game/video/absent.mp4").problem,
              "cannot be read");
}
