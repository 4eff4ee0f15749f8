// Writing the bound component's fields as the report and handing it to the service.
#include "services/AnalyticsReport.hpp"

#include "platform/data/ComponentType.hpp"
#include "platform/log/Log.hpp"
#include "platform/world/World.hpp"
#include "services/AnalyticsChannel.hpp"

namespace holdout {

// Turns the fields of a bound component into a JSON report and passes it to the World's analytics
// service. start() may launch a task that waits some frames and then calls send(), the same
// operation that designers can bind.
void AnalyticsReport::describe(platform::TypeBuilder<AnalyticsReport>& t) {
    t.field("eventName", &AnalyticsReport::eventName)
        .field("values", &AnalyticsReport::values)
        .field("sendOnStart", &AnalyticsReport::sendOnStart)
        .field("framesAfterStart", &AnalyticsReport::framesAfterStart);
    t.op("send", &AnalyticsReport::send);
}

void AnalyticsReport::start() {
    if (sendOnStart) startTask(sendTask());
}

platform::Task AnalyticsReport::sendTask() {
    // With zero or a negative count the loop is skipped and the report goes out without waiting.
    for (int i = 0; i < framesAfterStart; ++i) co_await platform::nextFrame();
    send();
}

void AnalyticsReport::send() {
    platform::World* w = world();
    const platform::Component* source = values.get();
    if (!w || !source || !source->type()) return;
    platform::Json report = source->type()->write(*source);
    if (!w->state<AnalyticsChannel>().service(*w).report(eventName, report.dump()))
        log::warning("analytics report '" + eventName + "' could not be written");
    // Traced even when the service reported failure. The report is moved here, so dump() has to
    // come first.
    if (w->tracing()) w->trace("analytics", platform::Json{{"event", eventName}, {"report", std::move(report)}});
}

} // namespace holdout
