// Test component that records its lifecycle calls and bound operations into a shared journal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/data/TypeRegistry.hpp"
#include "platform/event/EventList.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "platform/world/World.hpp"

namespace holdout::test {

// Writes a line of the form "label.callback" for each lifecycle callback into one list, so a test
// can compare the order of calls across objects. Bound operations write to the same list through
// record, add up in a counter through count, or pass through ping to whatever onPing holds.
// makeProbeWorld registers the type before it constructs the World.
class Probe : public platform::Component {
public:
    std::string label;
    platform::Handle<Probe> target;
    platform::EventList onPing;
    int counted = 0;

    // One list serves every Probe of every World in the process, and nothing here empties it, so a
    // test clears it before the steps it checks.
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    // The lookup keeps a second World in the same process from adding the type twice.
    static void registerType() {
        if (!platform::TypeRegistry::global().find("Probe"))
            platform::TypeRegistry::global().add<Probe>("Probe");
    }
    static void describe(platform::TypeBuilder<Probe>& t) {
        t.field("label", &Probe::label).field("target", &Probe::target).field("onPing", &Probe::onPing);
        t.op("record", &Probe::record).op("count", &Probe::count).op("ping", &Probe::ping);
    }

    void record(const std::string& text) { journal().push_back(label + ":" + text); }
    void count(int n) { counted += n; }
    void ping() { onPing.invoke(); }

    void awake() override { journal().push_back(label + ".awake"); }
    void onEnable() override { journal().push_back(label + ".onEnable"); }
    void start() override { journal().push_back(label + ".start"); }
    void update() override { journal().push_back(label + ".update"); }
    void lateUpdate() override { journal().push_back(label + ".lateUpdate"); }
    void onDisable() override { journal().push_back(label + ".onDisable"); }
    void onDestroy() override { journal().push_back(label + ".onDestroy"); }
};

// A World over the small world test project, with the Probe registered.
inline std::unique_ptr<platform::World> makeProbeWorld() {
    Probe::registerType();
    platform::WorldOptions options;
    options.contentDir = HOLDOUT_TEST_FIXTURES "/world";
    options.consoleLog = false;
    return std::make_unique<platform::World>(std::move(options));
}

} // namespace holdout::test
