// The layer rules over the real source tree, and over small planted trees that show the check
// finds each kind of forbidden include (and passes the allowed ones) with its file and line.
#include "support/IncludeLayers.hpp"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h> // getpid: one folder per test process

namespace fs = std::filesystem;
using holdout::testing::findIncludeViolations;
using holdout::testing::IncludeViolation;

namespace {

std::string listed(const std::vector<IncludeViolation>& violations) {
    std::string text;
    for (const auto& v : violations)
        text += v.describe() + "\n";
    return text;
}

// A throwaway src/ folder with the files it is given, each a list of lines.
struct PlantedTree {
    static inline int planted = 0;
    fs::path root = fs::temp_directory_path() / ("holdout-layers-" + std::to_string(::getpid()) +
                                                 "-" + std::to_string(planted++));
    PlantedTree() { fs::create_directories(root); }
    ~PlantedTree() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
};

} // namespace

TEST(LayerIncludes, SourceTreeKeepsEveryLayerRule) {
    auto violations = findIncludeViolations(HOLDOUT_SOURCE_TREE);
    EXPECT_TRUE(violations.empty()) << listed(violations);
}

TEST(LayerIncludes, PlantedIncludesAreFoundWithFileLineAndRule) {
    struct Case {
        const char* file;
        const char* include; // the included file, planted too
        const char* rule;    // a part of the rule's words; empty when the include is allowed
    };
    const Case cases[] = {
        {"platform/data/Fields.hpp", "flow/CardStack.hpp", "the platform includes nothing outside"},
        {"platform/ui/Text.hpp", "frontends/sdl/SdlRenderer.hpp",
         "the platform includes nothing outside"},
        {"rules/EventScript.cpp", "frontends/headless/Transcript.hpp",
         "game code includes no front end"},
        {"tools/CardTextColumns.cpp", "app/CheckCommand.hpp", "game code includes no front end"},
        {"frontends/headless/GameBoot.cpp", "app/CommandLine.hpp",
         "a front end includes no command"},
        {"frontends/headless/HeadlessRunner.cpp", "frontends/sdl/SdlRenderer.hpp",
         "only the window front end"},
        {"app/PlayCommand.cpp", "frontends/sdl/SdlWindowRunner.hpp", "only the window front end"},
        {"platform/data/FieldCodec.hpp", "platform/ui/Sprite.hpp",
         "platform/data (layer 3) includes platform/ui (layer 4)"},
        {"platform/math/Vector2.hpp", "platform/world/World.hpp",
         "platform/math (layer 0) includes platform/world"},
        {"platform/log/Log.hpp", "platform/text/Utf.hpp",
         "platform/log (layer 1) includes platform/text (layer 1)"},
        {"platform/widgets/Dial.hpp", "platform/ui/Text.hpp",
         "'widgets' has no place in the layer order"},
        // allowed: downward, inside the object model, game code on the platform, front ends on both
        {"platform/ui/Text.hpp", "platform/world/Component.hpp", ""},
        {"platform/world/World.hpp", "platform/data/AssetDatabase.hpp", ""},
        {"platform/data/TypeBuilder.hpp", "platform/world/Component.hpp", ""},
        {"platform/PlatformTypes.cpp", "platform/anim/Animator.hpp", ""},
        {"platform/PlatformTypes.cpp", "platform/PlatformTypes.hpp", ""},
        {"flow/CardStack.cpp", "platform/world/World.hpp", ""},
        {"frontends/sdl/SdlRenderer.cpp", "rules/EventScript.hpp", ""},
        {"app/PlayCommand.cpp", "frontends/headless/GameBoot.hpp", ""},
        {"app/window/main.cpp", "frontends/sdl/SdlWindowRunner.hpp", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " -> " + c.include);
        PlantedTree tree;
        tree.write(c.include, "#pragma once\n");
        tree.write(c.file,
                   "// planted\n#include <vector>\n#include \"" + std::string(c.include) + "\"\n");
        auto violations = findIncludeViolations(tree.root);
        if (*c.rule == '\0') {
            EXPECT_TRUE(violations.empty()) << listed(violations);
            continue;
        }
        ASSERT_EQ(violations.size(), 1u) << listed(violations);
        EXPECT_EQ(violations[0].file, c.file);
        EXPECT_EQ(violations[0].line, 3);
        EXPECT_EQ(violations[0].include, c.include);
        EXPECT_NE(violations[0].describe().find(c.rule), std::string::npos)
            << violations[0].describe();
    }
}

TEST(LayerIncludes, IncludesAreResolvedBesideTheFileFirstAndOutsideNamesPassBy) {
    PlantedTree tree;
    tree.write("platform/ui/Local.hpp", "#pragma once\n");
    tree.write("flow/Local.hpp", "#pragma once\n");
    // "Local.hpp" beside the widget is its own folder's; <nlohmann/json.hpp> is no file of the
    // tree.
    tree.write("platform/ui/Text.cpp", "#include \"Local.hpp\"\n#include <nlohmann/json.hpp>\n");
    // A relative path out of the platform is still game code.
    tree.write("platform/ui/Image.cpp", "  #  include \"../../flow/Local.hpp\"\n");
    auto violations = findIncludeViolations(tree.root);
    ASSERT_EQ(violations.size(), 1u) << listed(violations);
    EXPECT_EQ(violations[0].describe(),
              "platform/ui/Image.cpp:1: includes \"../../flow/Local.hpp\": "
              "the platform includes nothing outside src/platform");
}
