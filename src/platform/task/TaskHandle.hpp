// Handle of a running frame task: lets its starter stop it or ask whether it still runs.
#pragma once

#include <cstdint>

namespace holdout::platform {

class TaskScheduler;

class TaskHandle {
public:
    TaskHandle() = default;
    TaskHandle(TaskScheduler* scheduler, std::uint64_t id) : scheduler_(scheduler), id_(id) {}

    bool running() const;
    void stop();
    explicit operator bool() const { return running(); }
    std::uint64_t id() const { return id_; }

private:
    TaskScheduler* scheduler_ = nullptr;
    std::uint64_t id_ = 0;
};

} // namespace holdout::platform
