// Compiled templates and scenes: instances built from a plan get their own copies of the values
// decoded once and their own references, and content messages come again at every build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h> // getpid: a folder of this run's own

#include "../world/Probe.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

using namespace holdout::platform;
using holdout::test::Probe;

namespace {

std::unique_ptr<World> makeWorld() { return holdout::test::makeProbeWorld(); }

std::size_t count(const World& world, std::string_view fragment) {
    const auto& entries = const_cast<World&>(world).log().entries();
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) {
            return e.text.find(fragment) != std::string::npos;
        }));
}

} // namespace

TEST(ObjectPlan, InstancesOwnTheirDecodedValuesAndReferences) {
    auto world = makeWorld();
    World::Scope scope(*world);
    GameObject* first = world->instantiate("Derived", nullptr);
    GameObject* second = world->instantiate("Derived", nullptr);
    ASSERT_TRUE(first && second);
    auto* a = first->getComponent<Probe>();
    auto* b = second->getComponent<Probe>();
    a->label = "changed";
    EXPECT_EQ(b->label, "derived");
    EXPECT_EQ(second->find("Inner")->getComponent<Probe>()->label, "inner");
    ASSERT_TRUE(a->target && b->target);
    EXPECT_EQ(a->target->gameObject(), first->find("Inner"));
    EXPECT_EQ(b->target->gameObject(), second->find("Inner"));
}

TEST(ObjectPlan, ContentMessagesComeAtEveryBuildWithTheirPath) {
    // A value of the wrong kind beside a good one, in a template of its own content folder.
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("holdout-plan-" + std::to_string(::getpid()));
    fs::create_directories(dir / "templates");
    std::ofstream(dir / "project.json") << "{}";
    std::ofstream(dir / "templates" / "Bad.json")
        << R"({"components": [{"type": "Probe", "target": null, "label": 5}, {"type": "Probe", "label": "ok"}]})";
    // Event lists are compiled too: each instance binds its own objects, and a binding whose
    // object is missing is reported, with its path, at each build.
    std::ofstream(dir / "templates" / "Pinger.json")
        << R"({"components": [{"type": "Probe", "onPing": [{"call": "./Inner#Probe.count", "arg": 2},
                                                           {"call": "./Gone#Probe.count", "arg": 1}]}],
               "children": [{"name": "Inner", "components": [{"type": "Probe"}]}]})";
    // A reference that finds nothing is only known when the instance's references resolve.
    std::ofstream(dir / "templates" / "BadReference.json")
        << R"({"children": [{"name": "Inner", "components": [{"type": "Probe", "target": "./Nowhere#Probe"}]}]})";
    Probe::registerType();
    WorldOptions options;
    options.contentDir = dir.string();
    options.consoleLog = false;
    World world(std::move(options));
    World::Scope scope(world);
    const std::string message = "Bad.json: /components/0/label: expected a string, got 5";
    for (std::size_t build = 1; build <= 3; ++build) {
        GameObject* go = world.instantiate("Bad", nullptr);
        ASSERT_TRUE(go);
        EXPECT_EQ(count(world, message), build);
        EXPECT_EQ(go->getComponents<Probe>().at(1)->label, "ok");
        GameObject* first = world.instantiate("Pinger", nullptr);
        GameObject* second = world.instantiate("Pinger", nullptr);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(count(world, "Pinger.json: /components/0/onPing/1: binding './Gone#Probe.count': no object at path './Gone'"),
                  2 * build);
        first->getComponent<Probe>()->ping();
        EXPECT_EQ(first->find("Inner")->getComponent<Probe>()->counted, 2);
        EXPECT_EQ(second->find("Inner")->getComponent<Probe>()->counted, 0);
        ASSERT_TRUE(world.instantiate("BadReference", nullptr));
        EXPECT_EQ(count(world, "BadReference.json: /children/0/components/0/target: no object at path './Nowhere'"),
                  build);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(ObjectPlan, SceneMessagesComeAtEveryLoad) {
    auto world = makeWorld();
    const std::string badValue =
        "scenes/Broken.json: /objects/0/components/0/label: expected a string, got 5";
    const std::string badType =
        "scenes/Broken.json: /objects/0/components/1: unknown component type 'Nope'";
    for (std::size_t load = 1; load <= 3; ++load) {
        ASSERT_TRUE(world->loadScene("Broken"));
        EXPECT_EQ(count(*world, badValue), load);
        EXPECT_EQ(count(*world, badType), load);
    }
}
