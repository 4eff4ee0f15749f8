// Task handle forwarding to its scheduler.
#include "platform/task/TaskHandle.hpp"

#include "platform/task/TaskScheduler.hpp"

namespace holdout::platform {

bool TaskHandle::running() const { return scheduler_ && scheduler_->running(id_); }

void TaskHandle::stop() {
    if (scheduler_) scheduler_->stop(id_);
}

} // namespace holdout::platform
