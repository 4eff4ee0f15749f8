// A designer's analytics report: the declared fields of one component (a getValuesForAnalytics
// snapshot, or any other) sent as one report under an event name to the World's analytics
// service, a given number of frames after the scene starts or when `send` is called. Each report
// is also an "analytics" transcript line.
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class AnalyticsReport final : public platform::Component {
public:
    std::string eventName = "snapshot";
    platform::Handle<platform::Component> values; // the component whose fields are reported
    bool sendOnStart = true;
    int framesAfterStart = 2; // the snapshot is taken one frame after the start

    static void describe(platform::TypeBuilder<AnalyticsReport>& t);

    void start() override;

    // --- bindable operations
    void send();

private:
    platform::Task sendTask();
};

} // namespace holdout
