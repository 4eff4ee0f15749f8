// The music player and the sound settings over a content folder of test clips: the playlist's
// order and the stored index across runs, the hand-over before a clip's end, looping, the sound
// switch's first run and its stored off state, the debounced slider save, the remembered switch.
#include <gtest/gtest.h>

#include <memory>

#include "../support/GameWorld.hpp"
#include "../support/Process.hpp"
#include "../support/Sound.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"
#include "services/AudioVolume.hpp"
#include "services/MusicPlayer.hpp"
#include "services/SecurePlayerPrefs.hpp"
#include "services/UniToggle.hpp"
#include "services/saveSlider.hpp"
#include "services/sliderToVolume.hpp"

using namespace holdout;
using namespace holdout::test;

namespace {

// A game folder with clips a.wav, b.wav, c.wav of the given lengths.
struct ClipFolder {
    TempDir dir;
    // Lengths are in seconds. The project lists no scenes, so a world on this folder holds just
    // what a test builds. Declare the folder before the GameWorld that uses it, so that it
    // outlives the world reading its clips.
    explicit ClipFolder(double a = 10, double b = 10, double c = 10) {
        dir.write("project.json", R"({"gameId": "holdout-audio-test", "scenes": [], "firstScene": ""})");
        dir.write("a.wav", wavOfSeconds(a));
        dir.write("b.wav", wavOfSeconds(b));
        dir.write("c.wav", wavOfSeconds(c));
    }
    std::string path() const { return dir.path().string(); }
};

// Both arguments are raw JSON pasted in unescaped. `extra` holds further fields without a leading
// comma, because the comma is added here only when there is something to follow it.
std::string musicObject(const std::string& extra, const std::string& clips = R"(["a.wav", "b.wav", "c.wav"])") {
    return R"({"name": "Music", "components": [
        {"type": "AudioSource", "music": true},
        {"type": "MusicPlayer", "mainAudio": "/Music#AudioSource", "_audioClips": )" +
           clips + (extra.empty() ? "" : ", " + extra) + "}]}";
}

// Gives null when the object could not be built, so a mistake in the pasted JSON shows up as a
// null player.
MusicPlayer* musicOf(GameWorld& game, const std::string& extra = "",
                     const std::string& clips = R"(["a.wav", "b.wav", "c.wav"])") {
    platform::GameObject* go = game.build(musicObject(extra, clips));
    return go ? go->getComponent<MusicPlayer>() : nullptr;
}

} // namespace

// The playlist has indices 0 to 2, so four calls from 0 give 1, 2, 0, 1, with the third one
// wrapping round. Ending on 1 rather than 0 matters: a second run that ignored the stored index
// would start at 0 and fail.
TEST(MusicPlayer, PlaysThePlaylistInOrderAndTheNextRunStartsAtTheStoredClip) {
    ClipFolder clips;
    std::unique_ptr<platform::PreferenceStore> store;
    {
        GameWorld game(clips.path());
        MusicPlayer* music = musicOf(game);
        ASSERT_NE(music, nullptr);
        // The player picks and starts its clip within the first frame, so nothing about it is
        // checked before that.
        game.frames(1);
        EXPECT_EQ(music->actualIndex, 0);
        EXPECT_EQ(music->actualSource.path, "a.wav");
        EXPECT_TRUE(music->mainAudio->isPlaying());
        EXPECT_FLOAT_EQ(music->songDuration, 10.0f);
        for (int expected : {1, 2, 0, 1}) {
            music->nextSong();
            EXPECT_EQ(music->actualIndex, expected);
            EXPECT_EQ(SecurePlayerPrefs::GetInt("MusicIndex"), expected);
        }
        // The store has to be taken out before the closing brace destroys the world. The next
        // world is built on it, as a second run of the game would be.
        store = game.world->releasePrefs();
    }
    GameWorld again(clips.path(), std::move(store));
    MusicPlayer* music = musicOf(again);
    again.frames(1);
    EXPECT_EQ(music->actualIndex, 1);
    EXPECT_EQ(music->mainAudio->clip.path, "b.wav");
}

// The index is held at the last clip, not wrapped: 7 with three clips gives 2, where wrapping
// would give 7 % 3 = 1.
TEST(MusicPlayer, AStoredIndexBeyondThePlaylistStartsAtItsLastClip) {
    ClipFolder clips;
    GameWorld game(clips.path());
    // Stored before the player is built, since it reads the index when it starts.
    SecurePlayerPrefs::SetInt("MusicIndex", 7);
    MusicPlayer* music = musicOf(game);
    game.frames(1);
    EXPECT_EQ(music->actualIndex, 2);
}

// With 5 s clips and a 1 s fade the hand-over is due at about 4 s. The two checks sit on either
// side of it: at 3.8 s some 1.2 s are left and the clip stays, at 4.2 s only 0.8 s are left and
// the next one plays.
TEST(MusicPlayer, HandsOverFadeDurationBeforeTheEndOfTheClip) {
    ClipFolder clips(5, 5, 5);
    GameWorld game(clips.path());
    MusicPlayer* music = musicOf(game, R"("fadeDuration": 1)");
    game.frames(1);
    game.frames(38, 0.1f); // 3.8 s
    EXPECT_EQ(music->actualIndex, 0);
    game.frames(4, 0.1f); // 4.2 s: less than one second of the clip was left
    EXPECT_EQ(music->actualIndex, 1);
    EXPECT_TRUE(music->mainAudio->isPlaying());
    EXPECT_EQ(SecurePlayerPrefs::GetInt("MusicIndex"), 1);
    // A 5 s clip is longer than the 1 s fade, so the warning for short clips must stay out of the
    // log.
    EXPECT_FALSE(game.log().contains("shorter than the fading time"));
}

// Fifty frames of 0.1 s are 5 s, five lengths of the 1 s clip, and the index still does not move.
// nextSong() also switches looping off, so clip 1 then ends by itself: 1.2 s is enough to pass its
// end once and reach clip 2.
TEST(MusicPlayer, ALoopedClipNeverMovesOnUntilNextSongClearsTheLoop) {
    ClipFolder clips(1, 1, 1);
    GameWorld game(clips.path());
    MusicPlayer* music = musicOf(game, R"("loopSong": true)");
    game.frames(1);
    game.frames(50, 0.1f);
    EXPECT_EQ(music->actualIndex, 0);
    EXPECT_TRUE(music->mainAudio->loop);
    music->nextSong();
    EXPECT_FALSE(music->loopSong);
    EXPECT_EQ(music->actualIndex, 1);
    game.frames(12, 0.1f);
    EXPECT_EQ(music->actualIndex, 2);
}

// Only 1.5 s are left when the clip begins, already less than the 2 s fade, so the hand-over is
// due at once. The same holds for the clips after it, so the player may move on more than once in
// these frames and the test asks for at least 1, not exactly 1.
TEST(MusicPlayer, AClipShorterThanTheFadeIsLeftAtOnceWithAWarning) {
    ClipFolder clips(1.5, 1.5, 1.5);
    GameWorld game(clips.path());
    MusicPlayer* music = musicOf(game, R"("fadeDuration": 2)");
    game.frames(1);
    game.frames(2, 0.1f);
    EXPECT_GE(music->actualIndex, 1);
    EXPECT_TRUE(game.log().contains(
        "An audioclip  is shorter than the fading time, this can cause strange sound behaviour."));
}

// Three seconds of the 10 s clip are played before the object is switched off. Afterwards
// songDuration is expected near the full 10 s again, not near the 7 s that were left.
TEST(MusicPlayer, DeactivationStopsAndReactivationStartsTheClipAgain) {
    ClipFolder clips;
    GameWorld game(clips.path());
    MusicPlayer* music = musicOf(game);
    game.frames(1);
    game.frames(30, 0.1f);
    music->gameObject()->setActive(false);
    game.frames(1);
    EXPECT_FALSE(music->audioShouldPlay);
    EXPECT_FALSE(music->mainAudio->isPlaying());
    music->gameObject()->setActive(true);
    game.frames(1);
    EXPECT_TRUE(music->mainAudio->isPlaying());
    EXPECT_NEAR(music->songDuration, 10.0f, 0.2f);
}

// With no clips there is no index to move or wrap to, so both the start and nextSong() must pass
// without playing and without logging an error.
TEST(MusicPlayer, AnEmptyPlaylistPlaysNothing) {
    ClipFolder clips;
    GameWorld game(clips.path());
    MusicPlayer* music = musicOf(game, "", "[]");
    game.frames(1);
    music->nextSong();
    game.frames(20, 0.1f);
    EXPECT_FALSE(music->mainAudio->isPlaying());
    EXPECT_EQ(game.log().count(platform::LogLevel::error), 0u);
}

// The setting is stored as 1 for on and -1 for off. With nothing stored, the first frame writes 1,
// turns the toggle on and raises the volume from 0 to 1.
TEST(SoundSettings, TheSwitchIsOnAtTheFirstRunAndAStoredOffStartsSilent) {
    ClipFolder clips;
    std::unique_ptr<platform::PreferenceStore> store;
    {
        GameWorld game(clips.path());
        platform::GameObject* go = game.build(R"({"name": "Sound", "components": [
            {"type": "Toggle"}, {"type": "AudioVolume", "Sound_toggle": "/Sound#Toggle"}]})");
        auto* volume = go->getComponent<AudioVolume>();
        EXPECT_FLOAT_EQ(game.world->state<platform::AudioSystem>().masterVolume(), 0.0f); // silent until read
        game.frames(1);
        EXPECT_EQ(game.prefs().getInt("sound_onOff"), 1);
        EXPECT_TRUE(volume->soundActivated);
        EXPECT_TRUE(go->getComponent<platform::Toggle>()->isOn());
        EXPECT_FLOAT_EQ(game.world->state<platform::AudioSystem>().masterVolume(), 1.0f);
        // The toggle is changed without telling its listeners, so the stored -1 and the silence
        // can come only from the explicit changeVolumeSetting() below, which reads the toggle's
        // state.
        go->getComponent<platform::Toggle>()->setIsOnWithoutNotify(false);
        volume->changeVolumeSetting();
        EXPECT_EQ(game.prefs().getInt("sound_onOff"), -1);
        EXPECT_FLOAT_EQ(game.world->state<platform::AudioSystem>().masterVolume(), 0.0f);
        store = game.world->releasePrefs();
    }
    GameWorld again(clips.path(), std::move(store));
    // This object has no toggle, so the off state can come only from the store carried over.
    platform::GameObject* go = again.build(R"({"name": "Sound", "components": [{"type": "AudioVolume"}]})");
    again.frames(1);
    EXPECT_FALSE(go->getComponent<AudioVolume>()->soundActivated);
    EXPECT_FLOAT_EQ(again.world->state<platform::AudioSystem>().masterVolume(), 0.0f);
}

// The value is divided by the slider's maximum: 3 of 4 gives 0.75.
TEST(SoundSettings, AVolumeSliderSetsTheGlobalVolumeAsAShareOfItsMaximum) {
    ClipFolder clips;
    GameWorld game(clips.path());
    platform::GameObject* go = game.build(R"({"name": "Volume", "components": [
        {"type": "Slider", "maxValue": 4},
        {"type": "sliderToVolume", "volumeSlider": "/Volume#Slider"}]})");
    game.frames(1);
    go->getComponent<sliderToVolume>()->setVolume(3);
    EXPECT_FLOAT_EQ(game.world->state<platform::AudioSystem>().masterVolume(), 0.75f);
}

// Each change restarts the waiting time, and only the last value is written. The text follows at
// once, while the store keeps 1.0 until the wait is over. The last change is still unsaved after
// 14 frames of 0.02 s, 0.28 s, and saved after 17, 0.34 s, so the delay must stay between those
// two.
TEST(SoundSettings, ABurstOfSliderChangesIsSavedOnceAfterTheLast) {
    ClipFolder clips;
    GameWorld game(clips.path());
    platform::GameObject* go = game.build(R"({"name": "Slider", "components": [
        {"type": "Text"},
        {"type": "saveSlider", "showDebugInformation": true, "optTextSliderValuetext": "/Slider#Text"}]})");
    auto* slider = go->getComponent<saveSlider>();
    game.frames(1);
    EXPECT_FLOAT_EQ(game.prefs().getFloat("slider_0"), 1.0f); // the first start's value, saved at once
    // Drops what the first start logged, so that the count at the end covers the burst alone.
    game.log().clear();
    for (int i = 1; i <= 10; ++i) {
        slider->setSliderValue(i * 0.05f);
        game.frames(1, 0.02f); // ten changes within 0.2 s
    }
    EXPECT_EQ(go->getComponent<platform::Text>()->text, "0.50");
    EXPECT_FLOAT_EQ(game.prefs().getFloat("slider_0"), 1.0f);
    game.frames(13, 0.02f); // 0.28 s after the last change (its own frame included)
    EXPECT_FLOAT_EQ(game.prefs().getFloat("slider_0"), 1.0f);
    game.frames(3, 0.02f);
    EXPECT_FLOAT_EQ(game.prefs().getFloat("slider_0"), 0.5f);
    // One message for the whole burst proves a single write; its number counts all ten calls, the
    // last one included.
    EXPECT_EQ(game.log().countOf("save slider to slider_0. 10 calls ignored."), 1u);
}

// The first-run state is off, so the running audio source is disabled and 0 is stored under the
// default key. Inverting then enables it and stores 1.
TEST(SoundSettings, ARememberedSwitchAppliesItsFirstRunStateAndWarnsOfARunningTarget) {
    ClipFolder clips;
    GameWorld game(clips.path());
    platform::GameObject* go = game.build(R"({"name": "Switch", "components": [
        {"type": "AudioSource"},
        {"type": "UniToggle", "targetBehaviour": "/Switch#AudioSource"}]})");
    game.frames(1);
    EXPECT_FALSE(go->getComponent<platform::AudioSource>()->enabled());
    // The default of -5 tells a stored 0 from a missing entry.
    EXPECT_EQ(game.prefs().getInt("onButtonScript", -5), 0);
    EXPECT_TRUE(game.log().contains(
        "Linked Behavior 'AudioSource' at 'Switch' is enabled at startup. This can cause Runtime and start problems."));
    go->getComponent<UniToggle>()->btnOnly_invertScriptState();
    EXPECT_TRUE(go->getComponent<platform::AudioSource>()->enabled());
    EXPECT_EQ(game.prefs().getInt("onButtonScript"), 1);

    // Has no target to switch, which must give a warning. Its own key keeps it apart from the
    // entry the first switch wrote.
    platform::GameObject* lone = game.build(R"({"name": "Lone", "components": [{"type": "UniToggle", "prefsKey": "lone"}]})");
    (void)lone;
    game.frames(1);
    EXPECT_TRUE(game.log().contains("Script or Behaviour for Enable/Disable not settable on Lone object."));
}
