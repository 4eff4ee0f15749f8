// Sound in whole runs: a scene's missing or broken audio file is a located warning in
// `holdout check` and the game runs on without it; the default game's music starts with the
// reign, its effects follow the swipes, and none of it needs a sound device.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/Process.hpp"
#include "../support/Sound.hpp"

using namespace holdout::test;

TEST(SoundRun, MissingAndBrokenAudioFilesAreLocatedWarningsAndTheGamePlaysOn) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "scenes");
    dir.write("project.json", R"({"gameId": "holdout-sound-test", "scenes": ["Main"], "firstScene": "Main"})");
    dir.write("good.wav", wavOfSeconds(0.5));
    dir.write("broken.wav", wavOfSeconds(0.5).substr(0, 60));
    dir.write("scenes/Main.json", R"({"objects": [
        {"name": "Good", "components": [{"type": "AudioSource", "clip": "good.wav", "playOnAwake": true}]},
        {"name": "Broken", "components": [{"type": "AudioSource", "clip": "broken.wav", "playOnAwake": true}]},
        {"name": "Gone", "components": [{"type": "AudioSource", "clip": "gone.ogg", "playOnAwake": true}]}]})");
    RunResult check = runHoldout("check --content '" + dir.path().string() + "'");
    EXPECT_EQ(check.status, 0) << check.output; // warnings only
    EXPECT_NE(check.output.find("Main.json: /objects/1/components/0/clip: audio file 'broken.wav' is truncated"),
              std::string::npos)
        << check.output;
    EXPECT_NE(check.output.find("Main.json: /objects/2/components/0/clip: audio file 'gone.ogg' does not exist"),
              std::string::npos)
        << check.output;

    auto lines = runScript(dir, "quiet", "wait 3\n", "--prefs :memory: --content '" + dir.path().string() + "'");
    std::vector<std::string> played;
    for (const auto& line : ofType(lines, "audio"))
        if (line["action"] == "play") played.push_back(line["source"].get<std::string>());
    EXPECT_EQ(played, std::vector<std::string>{"/Good#AudioSource"}); // only the playable clip sounds
}

TEST(SoundRun, TheDefaultGamesMusicStartsAndEachSwipeSoundsThenTheNextCardArrives) {
    TempDir dir;
    auto audio = ofType(runScript(dir, "reign", "wait 4\ndrag 270 480 480 470 10\nwait 45\ndrag 270 480 60 490 10\nwait 45\n",
                                  "--prefs :memory:"),
                        "audio");
    std::vector<std::string> sources;
    for (const auto& line : audio)
        if (line["action"] == "play") sources.push_back(line["source"].get<std::string>());
    ASSERT_FALSE(sources.empty());
    EXPECT_EQ(sources.front(), "/Music#AudioSource");
    EXPECT_EQ(std::count(sources.begin(), sources.end(), "/Sounds/Swipe#AudioSource"), 2);
    EXPECT_EQ(std::count(sources.begin(), sources.end(), "/Sounds/Card#AudioSource"), 2);
    auto swipe = std::find(sources.begin(), sources.end(), "/Sounds/Swipe#AudioSource");
    auto card = std::find(sources.begin(), sources.end(), "/Sounds/Card#AudioSource");
    EXPECT_LT(swipe, card);
}

#if HOLDOUT_HAVE_SDL
#include "../support/Desktop.hpp"

// The window mixes the music through SDL_mixer: SDL's "disk" driver records the mix to a file,
// which holds sound; --mute opens no device; a driver that does not exist leaves the game
// running silent with one notice.
TEST(SoundRun, TheWindowMixesTheMusicAndMuteOrAMissingDeviceLeavesItSilent) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const std::string script = dir.write("wait.txt", "wait 240\n");
    auto play = [&](const std::string& env, const std::string& options) {
        int base = 100 + static_cast<int>(getpid() % 800);
        return runShell(env + " xvfb-run -a -n " + std::to_string(base) + " -s '-screen 0 1280x1024x24' '" +
                        HOLDOUT_BINARY + "' play --software --prefs :memory: --window 270x480 --script '" + script +
                        "' " + options);
    };
    const std::string recorded = dir.file("mix.raw");
    RunResult sounding = play("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + recorded + "'", "");
    ASSERT_EQ(sounding.status, 0) << sounding.output;
    const std::string mix = readAll(recorded);
    ASSERT_GE(mix.size(), 4096u) << "the disk driver wrote no mix";
    int peak = 0; // signed 16-bit samples
    for (std::size_t i = 0; i + 1 < mix.size(); i += 2)
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(
                                  static_cast<unsigned char>(mix[i]) | static_cast<unsigned char>(mix[i + 1]) << 8))));
    EXPECT_GT(peak, 1000) << "the mix is silent";

    const std::string mutedFile = dir.file("muted.raw");
    RunResult muted = play("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + mutedFile + "'", "--mute");
    EXPECT_EQ(muted.status, 0) << muted.output;
    EXPECT_FALSE(std::filesystem::exists(mutedFile));

    RunResult noDevice = play("SDL_AUDIODRIVER=nosuchdriver", "");
    EXPECT_EQ(noDevice.status, 0) << noDevice.output;
    EXPECT_NE(noDevice.output.find("holdout play: no audio device ("), std::string::npos) << noDevice.output;
    EXPECT_NE(noDevice.output.find("); playing without sound"), std::string::npos) << noDevice.output;
}
#endif

// The committed music and effects: every file has a length, is neither near silent nor clipping
// (tools/check-audio.sh asks sox for each file's length, peak and RMS level).
TEST(SoundRun, TheShippedAudioFilesHaveLengthLevelAndNoClipping) {
    if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
    RunResult r = runShell("'" HOLDOUT_DEFAULT_CONTENT "/../tools/check-audio.sh'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("content/audio/music/embers.ogg"), std::string::npos) << r.output;
}
