// Turns pointer drags and arrow keys into the four choice directions. Every frame the drag (or
// the keyboard's slide toward a side) becomes an offset in screen fractions; preview lists fire
// when the direction it points into changes, a choice list when the pointer is released (or a
// key press is confirmed) beyond the threshold. Before the first touch an idle curve may wiggle
// the offset. Reads the World's input and game time; the card stack reads the scaled offset.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/anim/AnimationCurve.hpp"
#include "platform/data/EnumTraits.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/input/Input.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class Swipe final : public platform::Component {
public:
    enum class SwipeDirections : int { none = 0, up = 1, down = 2, left = 3, right = 4 };

    struct normSwipe {
        float swipeDetectionLimit_UD = 0.3f;
        float swipeDetectionLimit_LR = 0.3f;
        platform::EventList swipeUp;
        platform::EventList swipeDown;
        platform::EventList swipeLeft;
        platform::EventList swipeRight;
        platform::EventList swipeUpPreview;
        platform::EventList swipeDownPreview;
        platform::EventList swipeLeftPreview;
        platform::EventList swipeRightPreview;
        platform::EventList swipePreviewReset;
        static void describe(platform::Fields<normSwipe>& f);
    };

    struct C_IdleConfig {
        platform::AnimationCurve idleCurve; // seconds -> horizontal offset in screen fractions
        bool idleActive = false;
        bool startIdle = false;
        int touchCount = 0; // frames with the pointer held or keyboard positioning active
        float idleTime = 0;
        float evaluation = 0;
        static void describe(platform::Fields<C_IdleConfig>& f);
    };

    struct C_ScreenPosition {
        float timeToMoveToCenter = 3;
        float lerpSpeed = 5;
        platform::Vector3 center, left, right, up, down;
        platform::Vector3 lerpedPosition;
        platform::Vector3 targetPosition;
        float movementActiveTime = 0;
        platform::Vector3 lerpStart;
        SwipeDirections lastSetDirection = SwipeDirections::none;

        bool GetPositioningActive() const { return movementActiveTime <= timeToMoveToCenter; }
        void Reset();
        static void describe(platform::Fields<C_ScreenPosition>& f);
    };

    struct C_KeyConfiguration {
        platform::KeyCode key = platform::KeyCode::None;
        std::string keyCode; // the name of a further key, when not empty

        bool GetKey(const platform::Input& input) const;
        bool GetKeyDown(const platform::Input& input) const;
        bool GetKeyUp(const platform::Input& input) const;
        static void describe(platform::Fields<C_KeyConfiguration>& f);
    };

    struct C_KeyMovements {
        C_KeyConfiguration left{platform::KeyCode::LeftArrow, {}};
        C_KeyConfiguration right{platform::KeyCode::RightArrow, {}};
        C_KeyConfiguration up{platform::KeyCode::UpArrow, {}};
        C_KeyConfiguration down{platform::KeyCode::DownArrow, {}};
        C_KeyConfiguration escape{platform::KeyCode::Space, {}};
        static void describe(platform::Fields<C_KeyMovements>& f);
    };

    // --- designer fields, in declaration order
    platform::Vector3 startPosition;
    normSwipe usualSwipes;
    SwipeDirections direction = SwipeDirections::none;
    SwipeDirections old_direction = SwipeDirections::none;
    platform::Vector3 swipeVector;
    platform::Vector3 mouseSwipeVector;
    platform::Vector2 swipeScale;
    C_IdleConfig idleConfig;
    C_ScreenPosition screenPositions;
    C_KeyMovements keyMovements;
    bool pressed = false;
    bool mousePressed = false;
    bool oldMousePressed = false;

    static void describe(platform::TypeBuilder<Swipe>& t);

    // --- lifecycle
    void start() override;
    void update() override;
    void lateUpdate() override;

    // --- bindable operations
    void setIdleSwipeActive(bool active) { idleConfig.idleActive = active; }
    void SetScreenTargetPosition(SwipeDirections d);

    // --- queries
    platform::Vector2 getSwipeVector() const { return {swipeVector.x, swipeVector.y}; }
    platform::Vector2 getScaledSwipeVector() const;
    bool getIdleSwipeActive() const { return idleConfig.idleActive; }
    platform::Vector3 directionToTargetPosition(SwipeDirections d) const;
    // The direction an offset points into when it lies beyond its axis' threshold, else none.
    SwipeDirections directionOf(platform::Vector3 v) const;

    // --- the steps of a frame
    void initScreenPositions();
    void checkKeyActions();
    void screenTargetPositionUpdate();
    void processSwipePreview();
    void processSwipe();
    void swipeIdleMovement();

private:
    platform::Vector3 pointerPosition() const;
    void updateSwipeVector();
    void trace(std::string_view type, SwipeDirections d) const;
};

} // namespace holdout

template <> struct holdout::platform::EnumTraits<holdout::Swipe::SwipeDirections> {
    static std::string_view typeName() { return "Swipe.SwipeDirections"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {
            {0, "none"}, {1, "up"}, {2, "down"}, {3, "left"}, {4, "right"}};
        return e;
    }
};
