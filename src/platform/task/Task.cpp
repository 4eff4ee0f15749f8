// Awaitables: each records its wait on the suspending coroutine's promise, read by the scheduler.
#include "platform/task/Task.hpp"

#include "platform/task/TaskScheduler.hpp"
#include "platform/world/Time.hpp"

namespace holdout::platform {

// Moves the predicate out of the awaiter, so ready() can test it on the promise at each pass.
void WaitAwaiter::await_suspend(Task::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = kind;
    p.predicate = std::move(predicate);
    TaskScheduler* scheduler = TaskScheduler::current();
    p.waitFrame = scheduler ? scheduler->time().frameCount() : 0;
    if (scheduler) {
        const Time& t = scheduler->time();
        // Deadlines are absolute: seconds(2) begun at game time 5 stores 7, and ready() compares
        // with >=.
        if (kind == TaskWait::GameSeconds) p.waitUntil = t.time() + seconds;
        if (kind == TaskWait::RealSeconds) p.waitUntil = t.realtimeSinceStartup() + seconds;
    } else {
        // With no current scheduler there is no clock to add, so the wait counts from time zero.
        p.waitUntil = seconds;
    }
}

WaitAwaiter nextFrame() { return WaitAwaiter{TaskWait::NextFrame, 0, {}}; }
WaitAwaiter seconds(float t) { return WaitAwaiter{TaskWait::GameSeconds, t, {}}; }
WaitAwaiter realSeconds(float t) { return WaitAwaiter{TaskWait::RealSeconds, t, {}}; }
// An empty predicate still suspends, but ready() then lets it resume at the next pass.
WaitAwaiter until(std::function<bool()> predicate) {
    return WaitAwaiter{TaskWait::Until, 0, std::move(predicate)};
}

} // namespace holdout::platform
