// Designer event lists for the video player on the same scene object: a clip starting, ending
// (its loop point), failing, prepared, sought or its clock resynchronised runs the matching
// list, so a scene leaves its intro when the clip ends without code. An error is also logged
// and shown in an optional text widget. Builds on the platform VideoPlayer's notifications.
#pragma once

#include <string>

#include "platform/data/Fields.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class Text;
class VideoPlayer;
} // namespace platform

class VideoPlayerEvents final : public platform::Component {
public:
    struct mDescribedEvent {
        platform::EventList mEvent;
        void Invoke();
        static void describe(platform::Fields<mDescribedEvent>& f);
    };

    struct C_videoEvents {
        mDescribedEvent OnClockResyncOccured;
        mDescribedEvent OnErrorReceived;
        mDescribedEvent OnEndReached;
        mDescribedEvent OnPrepareCompleted;
        mDescribedEvent OnSeekCompleted;
        mDescribedEvent OnStarted;
        static void describe(platform::Fields<C_videoEvents>& f);
    };

    // --- designer fields
    C_videoEvents events;
    platform::Handle<platform::Text> ErrorMessage; // optional
    // The video player on this object, found when the component wakes.
    platform::Handle<platform::VideoPlayer> videoPlayer;

    static void describe(platform::TypeBuilder<VideoPlayerEvents>& t);

    // --- lifecycle
    void awake() override;
    void onDestroy() override;

    // --- the player's notifications (the player and time arguments are not used)
    void ClockResyncOccurred(platform::VideoPlayer& source, double seconds);
    void ErrorReceived(platform::VideoPlayer& source, const std::string& message);
    void EndReached(platform::VideoPlayer& source);
    void PrepareCompleted(platform::VideoPlayer& source);
    void SeekCompleted(platform::VideoPlayer& source);
    void Started(platform::VideoPlayer& source);

private:
    int subscriptions_[6] = {};
};

} // namespace holdout
