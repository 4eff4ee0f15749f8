// Runs the frame tasks of one World: resumes each waiting task, in start order, once its wait
// is over, after all update() calls of a frame. Tasks belong to a component and are destroyed
// (never resumed again) when it is disabled or destroyed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/task/Task.hpp"
#include "platform/task/TaskHandle.hpp"
#include "platform/world/Handle.hpp"

namespace holdout::platform {

class Component;
class Time;

class TaskScheduler {
public:
    explicit TaskScheduler(const Time& time) : time_(time) {}
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // --- starting and stopping
    TaskHandle start(Task task, Component* owner);
    void stop(std::uint64_t id);
    void stopAllOf(const Component* owner);
    void stopAll();
    bool running(std::uint64_t id) const;

    // --- the frame loop's step
    void resumeAll();

    // --- queries
    std::size_t count() const { return tasks_.size(); }
    const Time& time() const { return time_; }

    // The scheduler that the awaitables of the running coroutine report to; the World sets it
    // while it runs on this thread.
    static TaskScheduler* current();
    static void setCurrent(TaskScheduler* scheduler);

private:
    struct Entry {
        std::uint64_t id;
        Task::Handle handle;
        Handle<Component> owner;
        const Component* ownerKey;
        bool hasOwner;
    };
    bool ready(Task::Handle h) const;
    void destroyEntry(Entry& e);
    void removeFinished();

    const Time& time_;
    std::vector<Entry> tasks_;
    std::uint64_t nextId_ = 1;
    int resumeDepth_ = 0;
    // The root frames of the tasks whose step is running (innermost last), and those of them
    // stopped from inside that step: a frame still executing is destroyed when its step returns.
    std::vector<Task::Handle> running_;
    std::vector<Task::Handle> stoppedWhileRunning_;
};

} // namespace holdout::platform
