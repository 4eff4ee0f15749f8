// Content files parsed once for many Worlds: Worlds given one cache share each file's parse,
// each still reports the file's problems as its own, and a file whose text changed is read anew.
#include <gtest/gtest.h>

#include <memory>

#include "../../support/Process.hpp"
#include "platform/data/ParsedFileCache.hpp"
#include "platform/world/World.hpp"

using namespace holdout::platform;
using holdout::test::TempDir;

namespace {

std::unique_ptr<World> worldOver(const TempDir& content, std::shared_ptr<ParsedFileCache> cache) {
    WorldOptions options;
    options.contentDir = content.path().string();
    options.consoleLog = false;
    options.parsedFiles = std::move(cache);
    return std::make_unique<World>(std::move(options));
}

// The scene's JSON and the errors its World logged while reading it.
struct Read {
    const Json* scene;
    std::string error;
    std::size_t duplicatesTold;
};

Read readScene(World& world) {
    World::Scope scope(world);
    Read read{nullptr, {}, 0};
    read.scene = world.assets().sceneData("Main", &read.error);
    for (const LogEntry& entry : world.log().entries())
        if (entry.text.find("key written twice") != std::string::npos) ++read.duplicatesTold;
    return read;
}

} // namespace

TEST(ParsedFileCache, WorldsShareOneParseAndEachReportsTheFileItself) {
    TempDir content;
    content.write("project.json", "{}");
    std::filesystem::create_directories(content.path() / "scenes");
    content.write("scenes/Main.json", R"({"objects": [{"name": "A", "name": "B"}]})");
    auto cache = std::make_shared<ParsedFileCache>();
    auto first = worldOver(content, cache), second = worldOver(content, cache);

    Read a = readScene(*first), b = readScene(*second);
    ASSERT_TRUE(a.scene && b.scene);
    EXPECT_EQ(a.scene, b.scene) << "one parse for both Worlds";
    EXPECT_EQ((*a.scene)["objects"][0]["name"], "B");
    EXPECT_EQ(a.duplicatesTold, 1u);
    EXPECT_EQ(b.duplicatesTold, 1u) << "the second World is told of the file's problem too";

    // The file changes: a World that reads it now gets what it says now.
    content.write("scenes/Main.json", R"({"objects": [{"name": "C"}]})");
    auto third = worldOver(content, cache);
    Read c = readScene(*third);
    ASSERT_TRUE(c.scene);
    EXPECT_EQ((*c.scene)["objects"][0]["name"], "C");
    EXPECT_EQ((*a.scene)["objects"][0]["name"], "B") << "a World keeps what it read";
}

TEST(ParsedFileCache, AFileThatDoesNotParseIsReportedAsWithoutTheCache) {
    TempDir content;
    content.write("project.json", "{}");
    std::filesystem::create_directories(content.path() / "scenes");
    content.write("scenes/Main.json", R"({"objects": [)");
    auto shared = worldOver(content, std::make_shared<ParsedFileCache>());
    auto alone = worldOver(content, nullptr);
    Read withCache = readScene(*shared), without = readScene(*alone);
    EXPECT_FALSE(withCache.scene);
    EXPECT_FALSE(without.scene);
    EXPECT_FALSE(without.error.empty());
    EXPECT_EQ(withCache.error, without.error);
}
