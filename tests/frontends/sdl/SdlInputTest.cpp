// SdlInput: SDL keys reach the rules under the platform's key names (Android's back key as
// Escape), the left button is the primary pointer in drawable pixels with y upward, the wheel
// in physical steps, typed text as it comes, repeats (but the editing keys' while typing) and
// other buttons are dropped, the first finger on a touch screen drives the pointer while SDL's
// mouse copies of touches are dropped, and a script's run leaves the real devices out (but its
// own fingers) and still hears the close request.
#if HOLDOUT_HAVE_SDL
#include <gtest/gtest.h>

#include "frontends/sdl/SdlInput.hpp"
#include "platform/input/Input.hpp"

using holdout::platform::Input;
using holdout::sdl::SdlInput;

namespace {

SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

} // namespace

TEST(SdlInput, KeysMapToThePlatformNames) {
    struct Case {
        SDL_Keycode key;
        const char* name;
    };
    const Case cases[] = {{SDLK_LEFT, "LeftArrow"}, {SDLK_RIGHT, "RightArrow"}, {SDLK_UP, "UpArrow"},
                          {SDLK_DOWN, "DownArrow"}, {SDLK_ESCAPE, "Escape"},    {SDLK_AC_BACK, "Escape"}, {SDLK_RETURN, "Return"},
                          {SDLK_KP_ENTER, "Return"}, {SDLK_SPACE, "Space"},      {SDLK_a, "A"},
                          {SDLK_z, "Z"},             {SDLK_0, "Alpha0"},         {SDLK_9, "Alpha9"},
                          {SDLK_F1, "F1"},           {SDLK_F9, "F9"},            {SDLK_F12, "F12"},
                          {SDLK_F13, ""},            {SDLK_LSHIFT, "LeftShift"}, {SDLK_RSHIFT, "RightShift"}};
    for (const Case& c : cases) EXPECT_EQ(SdlInput::keyName(c.key), c.name) << SDL_GetKeyName(c.key);
}

TEST(SdlInput, PointerIsInDrawablePixelsWithYUp) {
    SdlInput plain, highDpi;
    plain.setViewport(540, 960, 540, 960);
    highDpi.setViewport(540, 960, 1080, 1920);
    EXPECT_EQ(plain.toPointer(0, 0), (holdout::platform::Vector2{0, 960}));
    EXPECT_EQ(plain.toPointer(100, 960), (holdout::platform::Vector2{100, 0}));
    EXPECT_EQ(highDpi.toPointer(100, 60), (holdout::platform::Vector2{200, 1800}));
}

TEST(SdlInput, LeftButtonPressesAndReleasesThePointer) {
    SdlInput sdlInput;
    sdlInput.setViewport(540, 960, 540, 960);
    Input input;
    sdlInput.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10), input);
    EXPECT_FALSE(input.pointerHeld());
    sdlInput.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 900), input);
    EXPECT_TRUE(input.pointerWentDown());
    EXPECT_EQ(input.pointerPosition(), (holdout::platform::Vector2{10, 60}));
    input.endFrame();
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 300;
    move.motion.y = 800;
    sdlInput.handle(move, input);
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), (holdout::platform::Vector2{300, 160}));
    sdlInput.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 310, 790), input);
    EXPECT_TRUE(input.pointerWentUp());
    EXPECT_FALSE(input.pointerHeld());
}

TEST(SdlInput, WheelAndTextReachTheFrame) {
    SdlInput sdlInput;
    Input input;
    struct Case {
        float x, y;
        Uint32 direction;
        holdout::platform::Vector2 steps;
    };
    const Case cases[] = {{0, 1, SDL_MOUSEWHEEL_NORMAL, {0, 1}},
                          {0, 1, SDL_MOUSEWHEEL_FLIPPED, {0, -1}}, // natural scrolling, same physical turn
                          {-1.5f, 0, SDL_MOUSEWHEEL_NORMAL, {-1.5f, 0}}};
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.x = static_cast<Sint32>(c.x);
        e.wheel.y = static_cast<Sint32>(c.y);
        e.wheel.preciseX = c.x;
        e.wheel.preciseY = c.y;
        e.wheel.direction = c.direction;
        sdlInput.handle(e, input);
        EXPECT_EQ(input.wheelDelta(), c.steps) << c.x << " " << c.y << " " << c.direction;
        input.endFrame();
    }
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "\xc3\xa9t\xc3\xa9", sizeof text.text.text);
    sdlInput.handle(text, input);
    EXPECT_EQ(input.typedText(), "\xc3\xa9t\xc3\xa9");
}

TEST(SdlInput, KeyRepeatsDoNotGoDownAgain) {
    SdlInput sdlInput;
    Input input;
    sdlInput.handle(keyEvent(SDL_KEYDOWN, SDLK_LEFT), input);
    EXPECT_TRUE(input.keyDown("LeftArrow"));
    input.endFrame();
    sdlInput.handle(keyEvent(SDL_KEYDOWN, SDLK_LEFT, true), input);
    EXPECT_FALSE(input.keyDown("LeftArrow"));
    EXPECT_TRUE(input.key("LeftArrow"));
    sdlInput.handle(keyEvent(SDL_KEYUP, SDLK_LEFT), input);
    EXPECT_TRUE(input.keyUp("LeftArrow"));
    EXPECT_FALSE(input.key("LeftArrow"));
}

TEST(SdlInput, ScriptedRunIgnoresDevicesButHearsTheCloseRequest) {
    SdlInput sdlInput;
    sdlInput.setDevicesIgnored(true);
    Input input;
    EXPECT_FALSE(sdlInput.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5), input));
    EXPECT_FALSE(sdlInput.handle(keyEvent(SDL_KEYDOWN, SDLK_SPACE), input));
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_FALSE(input.anyKeyDown());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(sdlInput.handle(quit, input));
}
namespace {
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
} // namespace

TEST(SdlInput, TheFirstFingerDrivesThePointerAndTouchMadeMouseEventsAreLeftOut) {
    SdlInput sdlInput;
    sdlInput.setViewport(540, 960, 1080, 1920); // fingers map through the window as the mouse does
    Input input;
    sdlInput.handle(finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f), input);
    EXPECT_TRUE(input.pointerWentDown());
    EXPECT_EQ(input.pointerPosition(), (holdout::platform::Vector2{270, 480}));
    // SDL's copy of the same touch as the mouse, and a second finger, change nothing.
    SDL_Event copy = button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10);
    copy.button.which = SDL_TOUCH_MOUSEID;
    sdlInput.handle(copy, input);
    SDL_Event copiedMove{};
    copiedMove.type = SDL_MOUSEMOTION;
    copiedMove.motion.which = SDL_TOUCH_MOUSEID;
    sdlInput.handle(copiedMove, input);
    sdlInput.handle(finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f), input);
    sdlInput.handle(finger(SDL_FINGERUP, 8, 0.9f, 0.1f), input);
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), (holdout::platform::Vector2{270, 480}));
    sdlInput.handle(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), input);
    EXPECT_EQ(input.pointerPosition(), (holdout::platform::Vector2{540, 960}));
    input.endFrame();
    sdlInput.handle(finger(SDL_FINGERUP, 7, 0.5f, 0.5f), input);
    EXPECT_TRUE(input.pointerWentUp());
    EXPECT_FALSE(input.pointerHeld());
    // Lifted: the next finger down takes over.
    input.endFrame();
    sdlInput.handle(finger(SDL_FINGERDOWN, 8, 1.0f, 0.0f), input);
    EXPECT_TRUE(input.pointerWentDown());
    EXPECT_EQ(input.pointerPosition(), (holdout::platform::Vector2{1080, 1920}));
}

TEST(SdlInput, AScriptedFingerLandsWhereTheScriptPointsThroughTheTouchPath) {
    SdlInput sdlInput;
    sdlInput.setViewport(540, 960, 1080, 1920);
    sdlInput.setDevicesIgnored(true); // a script's finger is fed even while real devices are left out
    Input input;
    sdlInput.touch(sdlInput.fingerAt(SDL_FINGERDOWN, {300, 1500}), input);
    EXPECT_TRUE(input.pointerWentDown());
    EXPECT_NEAR(input.pointerPosition().x, 300, 0.01);
    EXPECT_NEAR(input.pointerPosition().y, 1500, 0.01);
    sdlInput.touch(sdlInput.fingerAt(SDL_FINGERUP, {310, 1490}), input);
    EXPECT_TRUE(input.pointerWentUp());
    EXPECT_NEAR(input.pointerPosition().x, 310, 0.01);
    EXPECT_NEAR(input.pointerPosition().y, 1490, 0.01);
}
#endif

TEST(SdlInput, EditingKeysRepeatWhileTextIsTyped) {
    SdlInput sdlInput;
    Input input;
    input.setTextEntryActive(true);
    for (SDL_Keycode key : {SDLK_BACKSPACE, SDLK_ESCAPE}) {
        sdlInput.handle(keyEvent(SDL_KEYDOWN, key), input);
        input.endFrame();
        sdlInput.handle(keyEvent(SDL_KEYDOWN, key, true), input);
        EXPECT_EQ(input.keyDown(key == SDLK_BACKSPACE ? "Backspace" : "Escape"), key == SDLK_BACKSPACE)
            << "only the editing keys repeat";
    }
    input.endFrame();
    input.setTextEntryActive(false);
    sdlInput.handle(keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, true), input);
    EXPECT_FALSE(input.keyDown("Backspace")) << "no repeats outside typing";
}
