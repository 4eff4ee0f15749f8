// Object nesting: a template that contains an instance of itself (directly, through another
// template's children or through its base) is reported as a cycle with its path, and objects
// nest at most maxObjectDepth levels; the rest of the object is still built.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "../../support/Process.hpp"
#include "../world/Probe.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

using namespace holdout::platform;
using holdout::test::TempDir;

namespace {

// Writes small template and scene files into a temporary folder, opens a World over it and builds
// objects that would nest without end or too deep. Two things are checked after a build: the log
// holds one more error with the expected path, and the objects outside the refused one are there.
// Most builds are repeated, because the first works from the description and later ones from a
// compiled plan, and both have to report alike. This constant has to agree with the limit the
// World applies.
constexpr std::size_t maxObjectDepth = 256;

std::unique_ptr<World> worldOver(const TempDir& dir) {
    holdout::test::Probe::registerType();
    WorldOptions options;
    options.contentDir = dir.path().string();
    options.consoleLog = false;
    return std::make_unique<World>(std::move(options));
}

// Counts errors since the log was last cleared. The fragment may stand anywhere in the text, so
// the expected messages can leave out the folder in front.
std::size_t count(World& world, std::string_view fragment) {
    const auto& entries = world.log().entries();
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) {
            return e.level == LogLevel::error && e.text.find(fragment) != std::string::npos;
        }));
}

// An object without children has depth 1; otherwise it is one more than its deepest child.
std::size_t depthOf(const GameObject& go) {
    std::size_t deepest = 0;
    for (const auto& child : go.children())
        deepest = std::max(deepest, depthOf(*child));
    return deepest + 1;
}

} // namespace

TEST(ObjectNesting, ATemplateContainingItselfIsACycleReportedWithItsPath) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "templates");
    std::filesystem::create_directories(dir.path() / "scenes");
    dir.write("project.json", R"({"firstScene": "Main"})");
    // Keep stands beside the refused child, to show that only the instance closing the cycle is
    // dropped.
    dir.write("templates/Self.json",
              R"({"name": "Self", "children": [{"name": "Keep"}, {"template": "Self"}]})");
    // The cycle runs through two files and an extra level: A holds x, x holds B, and B holds A
    // again.
    dir.write("templates/A.json",
              R"({"name": "A", "children": [{"name": "x", "children": [{"template": "B"}]}]})");
    dir.write("templates/B.json", R"({"children": [{"name": "Keep"}, {"template": "A"}]})");
    // C is not part of the cycle itself. It takes over the children of Self, so one Self is built
    // inside it, and only the Self within that one is refused: hence /children/1/Self/children/1
    // and the kept path Self/Keep.
    dir.write("templates/C.json", R"({"extends": "Self"})");
    dir.write("scenes/Main.json",
              R"({"objects": [{"name": "Root", "children": [{"template": "A"}]}]})");
    auto world = worldOver(dir);
    World::Scope scope(*world);

    using Build = std::function<GameObject*()>;
    struct Case {
        const char* what;
        // A callable and not a finished object, so that the loop below can build the same case
        // again.
        Build build;
        std::string message;
        const char* kept; // a child that is still built
    } cases[] = {
        {"instance of Self", [&] { return world->instantiate("Self", nullptr); },
         "templates/Self.json: /children/1: template 'Self' contains an instance of itself (Self > "
         "Self)",
         "Keep"},
        {"prototype of Self", [&] { return world->prototype("Self"); },
         "templates/Self.json: /children/1: template 'Self' contains an instance of itself (Self > "
         "Self)",
         "Keep"},
        {"instance of A", [&] { return world->instantiate("A", nullptr); },
         "templates/A.json: /children/0/children/0/B/children/1: template 'A' contains an instance "
         "of itself (A > B > A)",
         "x/B/Keep"},
        {"instance of C", [&] { return world->instantiate("C", nullptr); },
         "templates/C.json: /children/1/Self/children/1: template 'Self' contains an instance of "
         "itself (Self > Self)",
         "Self/Keep"},
        {"scene", [&] { return world->loadScene("Main") ? world->find("/Root") : nullptr; },
         "scenes/Main.json: /objects/0/children/0/A/children/0/children/0/B/children/1: template "
         "'A' contains an "
         "instance of itself (A > B > A)",
         "A/x/B/Keep"},
    };
    for (const Case& c : cases) {
        // The instance and the prototype of Self expect the same message, so counts left over from
        // one would spoil the other.
        world->log().clear();
        // Built twice: from the description, then from its compiled plan.
        for (std::size_t build = 1; build <= 2; ++build) {
            GameObject* go = c.build();
            ASSERT_TRUE(go) << c.what;
            // One message a build: 1 after the first, 2 after the second. A plan that forgot the
            // error would leave the count at 1.
            EXPECT_EQ(count(*world, c.message), build) << c.what;
            EXPECT_TRUE(go->find(c.kept)) << c.what;
            // A second call would log nothing new, and the count would stay at 1 where 2 is
            // expected.
            if (std::string(c.what) == "prototype of Self") break; // built once per scene
        }
    }
}

TEST(ObjectNesting, ObjectsNestAtMostTheLimitAndTheLevelsAboveAreBuilt) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "templates");
    dir.write("project.json", "{}");
    // A chain of 300 templates, each holding the next: no cycle, but too deep.
    for (int i = 0; i < 300; ++i)
        dir.write("templates/L" + std::to_string(i) + ".json",
                  R"({"children": [{"template": "L)" + std::to_string(i + 1) + R"("}]})");
    // Ends the chain: L0 to L300 would be 301 levels, 45 more than the limit.
    dir.write("templates/L300.json", R"({"name": "Leaf"})");
    auto world = worldOver(dir);
    World::Scope scope(*world);
    const std::string message =
        ": objects nested deeper than " + std::to_string(maxObjectDepth) + " levels";
    // The first two are alike on purpose, for the description and then the plan; the others reach
    // the same chain through a prototype and through JSON given in place.
    std::function<GameObject*()> builds[] = {
        [&] { return world->instantiate("L0", nullptr); },
        [&] { return world->instantiate("L0", nullptr); },
        [&] { return world->prototype("L0"); },
        [&] { return world->instantiate(*parseJson(R"({"template": "L0"})"), nullptr, "inline"); },
    };
    std::size_t expected = 0;
    for (auto& build : builds) {
        GameObject* go = build();
        ASSERT_TRUE(go);
        // The log is not cleared between builds, so the total has to grow by exactly one each
        // time, from 1 to 4.
        EXPECT_EQ(count(*world, message), ++expected);
        // L0 is level 1, so L255 is level 256 and the last one built.
        EXPECT_EQ(depthOf(*go), maxObjectDepth);
    }
    const LogEntry& first =
        *std::find_if(world->log().entries().begin(), world->log().entries().end(),
                      [](const LogEntry& e) { return e.level == LogLevel::error; });
    // Position 0 means that the text begins with this: the file is that of the outermost template,
    // and the path goes down from there.
    EXPECT_EQ(first.text.find(dir.file("templates/L0.json") +
                              ": /children/0/L1/children/0/L2/children/0/"),
              0u)
        << first.text;
    // The refused child of L255 would be L256, at level 257.
    EXPECT_NE(first.text.find("/L255/children/0: objects nested"), std::string::npos) << first.text;
}
