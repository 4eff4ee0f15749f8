// The six notifications of the video player mapped to their event lists.
#include "services/VideoPlayerEvents.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/VideoPlayer.hpp"
#include "platform/world/GameObject.hpp"

namespace holdout {

// Connects the video player's signals to lists filled in by a designer. awake finds the player and
// subscribes one lambda per signal; each forwards to a handler method, which invokes the matching
// list in events. onDestroy ends the subscriptions with the ids kept in subscriptions_. The array
// index is the only link between the two, so both must use the same index for the same signal.
void VideoPlayerEvents::mDescribedEvent::Invoke() {
    // A list may change the component that holds it: it runs from a copy.
    platform::EventList list = mEvent;
    list.invoke();
}

void VideoPlayerEvents::mDescribedEvent::describe(platform::Fields<mDescribedEvent>& f) {
    f.field("mEvent", &mDescribedEvent::mEvent);
}

void VideoPlayerEvents::C_videoEvents::describe(platform::Fields<C_videoEvents>& f) {
    f.field("OnClockResyncOccured", &C_videoEvents::OnClockResyncOccured)
        .field("OnErrorReceived", &C_videoEvents::OnErrorReceived)
        .field("OnEndReached", &C_videoEvents::OnEndReached)
        .field("OnPrepareCompleted", &C_videoEvents::OnPrepareCompleted)
        .field("OnSeekCompleted", &C_videoEvents::OnSeekCompleted)
        .field("OnStarted", &C_videoEvents::OnStarted);
}

void VideoPlayerEvents::describe(platform::TypeBuilder<VideoPlayerEvents>& t) {
    t.field("events", &VideoPlayerEvents::events)
        .field("ErrorMessage", &VideoPlayerEvents::ErrorMessage);
}

// --- lifecycle

void VideoPlayerEvents::awake() {
    platform::VideoPlayer* player = gameObject()->getComponent<platform::VideoPlayer>();
    videoPlayer = player;
    if (!player) {
        log::warning("VideoPlayerEvents on '" + gameObject()->path() +
                     "' finds no VideoPlayer on its object");
        // Leaves videoPlayer empty, which onDestroy takes as the sign that there is nothing to
        // unsubscribe.
        return;
    }
    using P = platform::VideoPlayer;
    // The lambdas hold a bare this pointer, so none of them may stay subscribed once the component
    // is gone. A signal added here needs its own slot and a matching line in onDestroy.
    subscriptions_[0] = player->clockResyncOccurred.subscribe(
        [this](P& p, double s) { ClockResyncOccurred(p, s); });
    subscriptions_[1] = player->errorReceived.subscribe(
        [this](P& p, const std::string& m) { ErrorReceived(p, m); });
    subscriptions_[2] = player->loopPointReached.subscribe([this](P& p) { EndReached(p); });
    subscriptions_[3] = player->prepareCompleted.subscribe([this](P& p) { PrepareCompleted(p); });
    subscriptions_[4] = player->seekCompleted.subscribe([this](P& p) { SeekCompleted(p); });
    subscriptions_[5] = player->started.subscribe([this](P& p) { Started(p); });
}

void VideoPlayerEvents::onDestroy() {
    platform::VideoPlayer* player = videoPlayer.get();
    if (!player) return;
    player->clockResyncOccurred.unsubscribe(subscriptions_[0]);
    player->errorReceived.unsubscribe(subscriptions_[1]);
    player->loopPointReached.unsubscribe(subscriptions_[2]);
    player->prepareCompleted.unsubscribe(subscriptions_[3]);
    player->seekCompleted.unsubscribe(subscriptions_[4]);
    player->started.unsubscribe(subscriptions_[5]);
}

// --- notifications

void VideoPlayerEvents::ClockResyncOccurred(platform::VideoPlayer&, double) {
    // The time goes no further, since Invoke takes no arguments.
    events.OnClockResyncOccured.Invoke();
}

// The text is filled before the list runs, so an operation in the list that reveals an error panel
// finds the message already in place. Without a bound text the message still reaches the log and
// the list still runs.
void VideoPlayerEvents::ErrorReceived(platform::VideoPlayer&, const std::string& message) {
    log::error("VideoPlayer error: " + message);
    if (platform::Text* text = ErrorMessage.get()) text->text = message;
    events.OnErrorReceived.Invoke();
}

void VideoPlayerEvents::EndReached(platform::VideoPlayer&) {
    events.OnEndReached.Invoke();
}

// Runs the list and nothing more: playback is not started here, so a scene that wants it after
// preparing has to bind it in the list.
void VideoPlayerEvents::PrepareCompleted(platform::VideoPlayer&) {
    events.OnPrepareCompleted.Invoke();
}

void VideoPlayerEvents::SeekCompleted(platform::VideoPlayer&) {
    events.OnSeekCompleted.Invoke();
}

// There is no once-only guard: the list runs again each time the player sends the signal.
void VideoPlayerEvents::Started(platform::VideoPlayer&) {
    events.OnStarted.Invoke();
}

} // namespace holdout
