// Frame task scheduling. A nested task (co_await of a Task) is owned by its parent's frame; the
// scheduler resumes the innermost waiting coroutine and, when it finishes, its parent.
#include "platform/task/TaskScheduler.hpp"

#include <algorithm>

#include "platform/world/Component.hpp"
#include "platform/world/Time.hpp"

namespace holdout::platform {
namespace {
thread_local TaskScheduler* currentScheduler = nullptr;

struct CurrentScope {
    TaskScheduler* previous;
    explicit CurrentScope(TaskScheduler* s) : previous(currentScheduler) { currentScheduler = s; }
    ~CurrentScope() { currentScheduler = previous; }
};

// The innermost coroutine in a chain of awaited tasks.
Task::Handle innermost(Task::Handle h) {
    while (h.promise().wait == TaskWait::Task && h.promise().awaitedChild &&
           !h.promise().awaitedChild.done())
        h = h.promise().awaitedChild;
    return h;
}

void destroyChain(Task::Handle h) {
    // Children are separate frames owned by the Task objects inside their parents' frames;
    // destroying the root frame destroys those Task objects and with them the children.
    if (h) h.destroy();
}
} // namespace

TaskScheduler* TaskScheduler::current() { return currentScheduler; }

void TaskScheduler::setCurrent(TaskScheduler* scheduler) { currentScheduler = scheduler; }

TaskScheduler::~TaskScheduler() { stopAll(); }

TaskHandle TaskScheduler::start(Task task, Component* owner) {
    if (task.done()) return {}; // finished within its first step
    Entry e{nextId_++, task.release(), Handle<Component>(owner), owner, owner != nullptr};
    if (owner) ++owner->ownedTasks_;
    tasks_.push_back(std::move(e));
    return TaskHandle(this, tasks_.back().id);
}

bool TaskScheduler::running(std::uint64_t id) const {
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [id](const Entry& e) { return e.id == id && e.handle; });
}

void TaskScheduler::destroyEntry(Entry& e) {
    if (!e.handle) return;
    // A task stopped by what its own step called (the step switched its component off) is
    // never resumed again, but its frame is still executing: it goes when the step returns.
    if (std::find(running_.begin(), running_.end(), e.handle) != running_.end())
        stoppedWhileRunning_.push_back(e.handle);
    else
        destroyChain(e.handle);
    e.handle = {};
    if (Component* owner = e.owner.get(); owner && owner->ownedTasks_ > 0) --owner->ownedTasks_;
}

void TaskScheduler::stop(std::uint64_t id) {
    for (auto& e : tasks_)
        if (e.id == id) destroyEntry(e);
    removeFinished();
}

void TaskScheduler::stopAllOf(const Component* owner) {
    if (owner && owner->ownedTasks_ == 0) return;
    for (auto& e : tasks_)
        if (e.hasOwner && e.ownerKey == owner) destroyEntry(e);
    removeFinished();
}

void TaskScheduler::stopAll() {
    for (auto& e : tasks_) destroyEntry(e);
    tasks_.clear();
}

bool TaskScheduler::ready(Task::Handle h) const {
    auto& p = h.promise();
    switch (p.wait) {
    case TaskWait::None: return true;
    case TaskWait::NextFrame: return time_.frameCount() > p.waitFrame;
    case TaskWait::GameSeconds: return time_.time() >= p.waitUntil;
    case TaskWait::RealSeconds: return time_.realtimeSinceStartup() >= p.waitUntil;
    case TaskWait::Until: return !p.predicate || p.predicate();
    case TaskWait::Task: return !p.awaitedChild || p.awaitedChild.done();
    }
    return true;
}

void TaskScheduler::resumeAll() {
    CurrentScope scope(this);
    ++resumeDepth_;
    // Tasks started during this pass are appended; they already ran their first step and wait
    // for a later frame, so only the tasks present now are visited.
    std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count && i < tasks_.size(); ++i) {
        Task::Handle root = tasks_[i].handle;
        if (!root) continue;
        if (tasks_[i].hasOwner && !tasks_[i].owner) { // owner destroyed without notice
            destroyEntry(tasks_[i]);
            continue;
        }
        Task::Handle h = innermost(root);
        while (h && !h.done() && ready(h)) {
            h.promise().wait = TaskWait::None;
            h.promise().predicate = nullptr;
            running_.push_back(root);
            h.resume();
            running_.pop_back();
            if (auto it = std::find(stoppedWhileRunning_.begin(), stoppedWhileRunning_.end(), root);
                it != stoppedWhileRunning_.end()) {
                stoppedWhileRunning_.erase(it);
                destroyChain(root);
            }
            if (!tasks_[i].handle) break; // stopped from inside its own step
            if (!h.done()) break;         // suspended on a new wait
            Task::Handle parent = h.promise().parent;
            if (!parent) break;           // the root finished
            h = parent;                   // a nested task finished: its parent goes on now
        }
    }
    --resumeDepth_;
    for (auto& e : tasks_)
        if (e.handle && e.handle.done()) destroyEntry(e);
    removeFinished();
}

void TaskScheduler::removeFinished() {
    if (resumeDepth_ > 0) return; // indices are in use by resumeAll
    std::erase_if(tasks_, [](const Entry& e) { return !e.handle; });
}

} // namespace holdout::platform
