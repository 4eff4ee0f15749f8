// The video player on game time: its notifications in order at the times the clip reaches them
// (with and without a decoder, looping, scaled time, stalls, seeks, a skip), and every fault of a
// clip (missing, truncated, not a video, no clip set, a decoder that fails to open or mid-clip)
// reported once with the file and what is wrong, never a crash or a clock running on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../support/GameWorld.hpp"
#include "platform/media/VideoDecoder.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/VideoPlayer.hpp"

using namespace holdout;
using platform::VideoPlayer;

namespace {

constexpr float step = 0.125f; // exact in binary, so the clip's one second is eight steps

// Every notification of a player as "name@clip time", with the frame it came in.
struct Recorder {
    std::vector<std::string> events;
    std::vector<std::int64_t> frames;
    void listen(VideoPlayer& p, platform::World& world) {
        auto note = [this, &world](const std::string& what, const VideoPlayer& v) {
            char at[32];
            std::snprintf(at, sizeof at, "@%g", v.time());
            events.push_back(what + at);
            frames.push_back(world.frame());
        };
        p.prepareCompleted.subscribe([note](VideoPlayer& v) { note("prepared", v); });
        p.started.subscribe([note](VideoPlayer& v) { note("started", v); });
        p.loopPointReached.subscribe([note](VideoPlayer& v) { note("end", v); });
        p.seekCompleted.subscribe([note](VideoPlayer& v) { note("seek", v); });
        p.clockResyncOccurred.subscribe([note](VideoPlayer& v, double) { note("resync", v); });
        p.errorReceived.subscribe(
            [note](VideoPlayer& v, const std::string& m) { note("error " + m, v); });
    }
};

VideoPlayer* buildPlayer(test::GameWorld& g, const std::string& fields, Recorder* recorder) {
    platform::GameObject* go = g.build(R"({"name": "Intro", "components": [{"type": "Image"},
        {"type": "VideoPlayer", )" + fields +
                                       "}]}");
    VideoPlayer* player = go ? go->getComponent<VideoPlayer>() : nullptr;
    if (player && recorder) recorder->listen(*player, *g.world);
    return player;
}

// A decoder that keeps a journal of what the player asked, with a picture per call, and fails
// to open or from a given clip time on when told to.
struct FakeDecoder final : platform::VideoDecoder {
    std::vector<std::string>* journal;
    bool failOpen = false;
    double failFrom = 1e9;
    Frame picture;

    explicit FakeDecoder(std::vector<std::string>* j) : journal(j) {}
    bool open(const std::string& file, std::string& error) override {
        journal->push_back("open " + file.substr(file.rfind('/') + 1));
        if (failOpen) error = "cannot be opened by the decoder";
        return !failOpen;
    }
    bool advanceTo(double seconds, std::string& error) override {
        return move("advance", seconds, error);
    }
    bool seek(double seconds, std::string& error) override { return move("seek", seconds, error); }
    const Frame* frame() const override { return picture.serial ? &picture : nullptr; }

    bool move(const char* what, double seconds, std::string& error) {
        char line[48];
        std::snprintf(line, sizeof line, "%s %g", what, seconds);
        journal->push_back(line);
        if (seconds >= failFrom) {
            error = "cannot be decoded: damaged picture data";
            return false;
        }
        picture = {1, 1, {0, 0, 0, 255}, seconds, picture.serial + 1};
        return true;
    }
};

} // namespace

TEST(VideoPlayer, ReportsPreparationStartAndEndOnGameTime) {
    struct Case {
        const char* what;
        float timeScale;
        float speed;
        int endFrame; // the frame (counted from 1) whose step reaches the clip's end
    };
    const Case cases[] = {
        {"plain", 1, 1, 8},
        {"half game speed", 0.5f, 1, 16},
        {"double playback speed", 1, 2, 4},
    };
    for (const Case& c : cases) {
        test::GameWorld g;
        g.world->time().setTimeScale(c.timeScale);
        Recorder r;
        char fields[96];
        std::snprintf(fields, sizeof fields, R"("clip": "video/clip.mp4", "playbackSpeed": %g)",
                      c.speed);
        VideoPlayer* player = buildPlayer(g, fields, &r);
        ASSERT_NE(player, nullptr);
        for (int frame = 1; frame < c.endFrame; ++frame) {
            g.frames(1, step);
            EXPECT_TRUE(player->isPlaying()) << c.what << " frame " << frame;
        }
        g.frames(1, step);
        EXPECT_FALSE(player->isPlaying()) << c.what;
        g.frames(10, step); // nothing more after the end
        EXPECT_EQ(r.events, (std::vector<std::string>{"prepared@0", "started@0", "end@1"}))
            << c.what;
        ASSERT_EQ(r.frames.size(), 3u);
        EXPECT_EQ(r.frames[2] - r.frames[0], c.endFrame - 1) << c.what;
        EXPECT_DOUBLE_EQ(player->length(), 1.0);
        EXPECT_EQ(player->frame(), nullptr) << "headless, there are no pictures";
        EXPECT_EQ(player->target(), player->gameObject()->getComponent<platform::Image>());
    }
}

TEST(VideoPlayer, LoopsSeeksSkipsAndResynchronisesAfterAStall) {
    test::GameWorld g;
    Recorder r;
    VideoPlayer* looping = buildPlayer(g, R"("clip": "video/clip.mp4", "isLooping": true)", &r);
    ASSERT_NE(looping, nullptr);
    g.frames(20, step); // 2.5 s: two loop points, half a clip into the third pass
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_DOUBLE_EQ(looping->time(), 0.5);
    EXPECT_EQ(r.events, (std::vector<std::string>{"prepared@0", "started@0", "end@0", "end@0"}));

    test::GameWorld h;
    Recorder s;
    VideoPlayer* player = buildPlayer(h, R"("clip": "video/clip.mp4", "playOnAwake": false)", &s);
    h.frames(2, step);
    EXPECT_TRUE(s.events.empty()) << "not played on awake";
    player->Play();
    h.frames(1, 0.5f);      // a stall: the clock jumps and says so
    player->setTime(0.25f); // a seek
    player->setTime(9.0f);  // clamped to the end of the clip
    player->setTime(0.75f);
    player->skipToEnd(); // a skipped clip ends at once, once
    player->skipToEnd();
    h.frames(3, step);
    player->Play(); // a played-out clip starts over
    h.frames(1, step);
    EXPECT_EQ(s.events,
              (std::vector<std::string>{"prepared@0", "started@0", "resync@0.5", "seek@0.25",
                                        "seek@1", "seek@0.75", "end@1", "started@0"}));
    EXPECT_DOUBLE_EQ(player->time(), 0.125);
}

TEST(VideoPlayer, BrokenClipsAreReportedOnceAndNeverPlay) {
    struct Case {
        const char* url;
        const char* message;
    };
    const Case cases[] = {
        {"video/absent.mp4", "video/absent.mp4 is missing"},
        {"video/truncated.mp4",
         "video/truncated.mp4 is truncated: its 'mdat' box ends past the end of the file"},
        {"video/notvideo.mp4",
         "video/notvideo.mp4 is not an MP4 video (it does not begin with an 'ftyp' box)"},
        {"", "no clip to play: the clip is not set"},
    };
    for (const Case& c : cases) {
        test::GameWorld g;
        Recorder r;
        VideoPlayer* player = buildPlayer(g, std::string(R"("clip": ")") + c.url + "\"", &r);
        ASSERT_NE(player, nullptr);
        g.frames(3, step);
        player->Play();
        player->setTime(0.5f);
        player->skipToEnd();
        g.frames(3, step);
        EXPECT_EQ(r.events, std::vector<std::string>{std::string("error ") + c.message + "@0"})
            << c.url;
        EXPECT_FALSE(player->isPlaying());
        EXPECT_FALSE(player->isPrepared());
        // The load already told the designer, with where the clip is named; the fault itself
        // is the listener's to report.
        std::size_t located = 0;
        for (const platform::LogEntry& e : g.log().entries())
            located += e.text.find(std::string("video file '") + c.url + "'") != std::string::npos;
        EXPECT_EQ(located, *c.url ? 1u : 0u) << c.url;
        EXPECT_EQ(g.log().count(platform::LogLevel::error), located) << c.url;

        // Nobody listening: the fault still reaches the log, with the object it is on.
        test::GameWorld quiet;
        buildPlayer(quiet, std::string(R"("clip": ")") + c.url + "\"", nullptr);
        quiet.frames(2, step);
        EXPECT_EQ(quiet.log().countOf(std::string("VideoPlayer on '/Intro': ") + c.message), 1u)
            << c.url;
    }
}

TEST(VideoPlayer, DrivesTheFrontEndsDecoderAndStopsWhenItFails) {
    std::vector<std::string> journal;
    struct Case {
        const char* what;
        bool failOpen;
        double failFrom;
        std::vector<std::string> events;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"whole clip",
         false,
         1e9,
         {"prepared@0", "started@0", "resync@0.625", "end@1"},
         {"open clip.mp4", "advance 0", "advance 0.125", "seek 0.625", "advance 0.625",
          "advance 0.75", "advance 0.875"}},
        {"fails to open",
         true,
         1e9,
         {"error video/clip.mp4 cannot be opened by the decoder@0"},
         {"open clip.mp4"}},
        {"fails mid-clip",
         false,
         0.7,
         {"prepared@0", "started@0", "resync@0.625",
          "error video/clip.mp4 cannot be decoded: damaged picture data@0.75"},
         {"open clip.mp4", "advance 0", "advance 0.125", "seek 0.625", "advance 0.625",
          "advance 0.75"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        test::GameWorld g;
        VideoPlayer::setDecoderFactory(*g.world, [&journal, &c] {
            auto d = std::make_unique<FakeDecoder>(&journal);
            d->failOpen = c.failOpen;
            d->failFrom = c.failFrom;
            return d;
        });
        Recorder r;
        VideoPlayer* player = buildPlayer(g, R"("clip": "video/clip.mp4")", &r);
        ASSERT_NE(player, nullptr);
        g.frames(1, step);
        g.frames(1, 0.5f); // a stall: the decoder is moved, not run through every picture
        g.frames(10, step);
        EXPECT_EQ(r.events, c.events) << c.what;
        EXPECT_EQ(journal, c.calls) << c.what;
        EXPECT_FALSE(player->isPlaying()) << c.what;
        if (c.failOpen) {
            EXPECT_EQ(player->frame(), nullptr) << c.what;
        } else {
            EXPECT_NE(player->frame(), nullptr) << c.what << ": the last good picture stays";
        }
    }
}
