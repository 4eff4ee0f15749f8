// Frame tasks: C++20 coroutines owned by a component, so per-frame algorithms read as written.
// A task starts running at once (its first step runs inside the call), then suspends on one of
// the awaitables below; the World's TaskScheduler resumes it after all update() calls of a
// frame once its wait is over. Tasks end with their component or when stopped by handle.
#pragma once

#include <coroutine> // coroutine_handle, suspend_always / suspend_never
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace holdout::platform {

enum class TaskWait { None, NextFrame, GameSeconds, RealSeconds, Until, Task };

class Task {
public:
    struct promise_type {
        TaskWait wait = TaskWait::None;
        std::int64_t waitFrame = 0; // frame in which the wait began
        float waitUntil = 0;        // game or real time at which the wait ends
        std::function<bool()> predicate;
        std::coroutine_handle<promise_type> awaitedChild; // a nested task this one waits for
        std::coroutine_handle<promise_type> parent;       // the task waiting for this one
        bool stopped = false;

        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    // Gives up ownership of the coroutine frame (to the scheduler).
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a task from inside another task waits until it has finished.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        void await_suspend(Handle parent) noexcept {
            parent.promise().wait = TaskWait::Task;
            parent.promise().awaitedChild = child;
            child.promise().parent = parent;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{handle_}; }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// --- awaitables

struct WaitAwaiter {
    TaskWait kind;
    float seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept {
        return kind == TaskWait::Until && predicate && predicate();
    }
    void await_suspend(Task::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
WaitAwaiter nextFrame();
// Resumes once `t` seconds of game time (scaled) have passed.
WaitAwaiter seconds(float t);
// Resumes once `t` seconds of real time have passed.
WaitAwaiter realSeconds(float t);
// Resumes in the first frame in which the predicate holds (at once when it already holds).
WaitAwaiter until(std::function<bool()> predicate);

} // namespace holdout::platform
