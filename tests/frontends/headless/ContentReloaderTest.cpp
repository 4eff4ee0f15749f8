// Live reload without a window: the small game that `holdout new` writes, copied to a folder of
// its own and edited while its World runs. A reload keeps the reign and rebuilds the shown card
// from its new template and terms; content with errors is refused while the old keeps running;
// the watcher reports an edit once it has settled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../support/GameWorld.hpp"
#include "../../support/Process.hpp"
#include "flow/CardStack.hpp"
#include "frontends/headless/ContentReloader.hpp"
#include "platform/data/ContentWatcher.hpp"
#include "platform/ui/Text.hpp"
#include "rules/valueManager.hpp"

namespace fs = std::filesystem;

namespace holdout {
namespace {

using headless::ContentReloader;
using Outcome = ContentReloader::Outcome;

// The new-game files with the game id and title filled in, as `holdout new` writes them.
void copyNewGame(const fs::path& to) {
    const fs::path from = fs::path(HOLDOUT_SOURCE_TREE) / ".." / "content-new";
    fs::copy(from, to, fs::copy_options::recursive);
    std::string project = test::readAll(to / "project.json");
    for (auto [what, with] :
         {std::pair{"{{gameId}}", "reload-test"}, std::pair{"{{title}}", "Reload"}})
        for (auto at = project.find(what); at != std::string::npos; at = project.find(what))
            project.replace(at, std::string(what).size(), with);
    std::ofstream(to / "project.json", std::ios::binary) << project;
}

void replaceIn(const fs::path& file, const std::string& what, const std::string& with) {
    std::string text = test::readAll(file);
    auto at = text.find(what);
    ASSERT_NE(at, std::string::npos) << what << " in " << file;
    text.replace(at, what.size(), with);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

class ContentReload : public ::testing::Test {
protected:
    void SetUp() override {
        copyNewGame(dir.path() / "game");
        game = std::make_unique<test::GameWorld>((dir.path() / "game").string());
        ASSERT_TRUE(game->world->loadScene("Table"));
        game->frames(6);
    }
    fs::path file(const std::string& relative) const { return dir.path() / "game" / relative; }
    CardStack& deck() { return *CardStack::instance(); }
    std::string shownTitle() {
        platform::GameObject* card = deck().spawnedCard.get();
        platform::GameObject* title = card ? card->findChild("Title") : nullptr;
        auto* text = title ? title->getComponent<platform::Text>() : nullptr;
        return text ? text->text : "(no title)";
    }
    static float value(valueDefinitions::values type) {
        const ValueScript* v = valueManager::instance()->getFirstFittingValue(type);
        return v ? v->value : -1;
    }

    test::TempDir dir;
    std::unique_ptr<test::GameWorld> game;
};

TEST_F(ContentReload, KeepsTheReignAndBuildsTheShownCardFromItsNewTemplateAndTerms) {
    ASSERT_EQ(deck().shownCardName(), "card_storm");
    deck().leftSwipe();
    game->frames(60);
    ASSERT_EQ(deck().shownCardName(), "card_stranger");
    ASSERT_EQ(shownTitle(), "A stranger");
    const float followers = value(valueDefinitions::values::followers);
    platform::Handle<platform::GameObject> before = deck().spawnedCard;

    replaceIn(file("lang/terms.csv"), "stranger_title,A stranger",
              "stranger_title,A stranger at dusk");
    replaceIn(file("templates/card_stranger.json"), R"("valueAdd": -10)", R"("valueAdd": -3)");
    ContentReloader reloader(*game->world);
    EXPECT_EQ(reloader.reloadNow(*game->world), Outcome::Reloaded);
    EXPECT_TRUE(reloader.problems().empty());
    // Saved again, broken, before the frame ends that builds the scene: the game goes on with
    // the files as they were checked, not with what the disk holds by then.
    const std::string scene = test::readAll(file("scenes/Table.json"));
    std::ofstream(file("scenes/Table.json"), std::ios::binary | std::ios::trunc)
        << "{\"objects\": [";
    game->frames(6);
    std::ofstream(file("scenes/Table.json"), std::ios::binary | std::ios::trunc) << scene;
    ASSERT_NE(CardStack::instance(), nullptr) << "the scene was built again";

    EXPECT_FALSE(before.get()) << "the shown card was built again";
    EXPECT_EQ(deck().shownCardName(), "card_stranger") << "the reign goes on at its card";
    EXPECT_EQ(shownTitle(), "A stranger at dusk");
    EXPECT_EQ(value(valueDefinitions::values::followers), followers) << "the store stays";
    // The draw rules and results are read from the new template too.
    deck().leftSwipe();
    game->frames(60);
    EXPECT_EQ(value(valueDefinitions::values::followers), followers - 3);
    EXPECT_EQ(game->log().count(platform::LogLevel::error), 0u);
}

TEST_F(ContentReload, ContentWithErrorsIsRefusedAndTheOldKeepsRunningUntilItIsMended) {
    struct Case {
        const char* file;
        const char* what;
        const char* with;
        const char* problem; // a part of the first error
        std::size_t count;   // of the errors, each once (0: not counted)
    };
    const Case cases[] = {
        {"templates/card_storm.json", R"("name": "card_storm",)", R"("name": "card_storm")",
         "card_storm.json", 0},
        // Once in the template's file, not again through the scene's instance of it.
        {"templates/card_storm.json", R"("valueAdd": 10)", R"("valueAd": 10)",
         "did you mean valueAdd", 1},
        {"scenes/Table.json", R"("objects": [)", R"("objects": [[)", "Table.json", 0},
        {"lang/terms.csv", "storm_title,The storm", "storm_title,\"The storm", "terms.csv", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.with);
        const std::string original = test::readAll(file(c.file));
        const std::string title = shownTitle();
        platform::Handle<platform::GameObject> shown = deck().spawnedCard;
        ContentReloader reloader(*game->world);

        replaceIn(file(c.file), c.what, c.with);
        EXPECT_EQ(reloader.reloadNow(*game->world), Outcome::Refused);
        ASSERT_FALSE(reloader.problems().empty());
        EXPECT_NE(reloader.problems().front().find(c.problem), std::string::npos)
            << reloader.problems().front();
        EXPECT_NE(reloader.notice().find(c.problem), std::string::npos) << reloader.notice();
        if (c.count) {
            EXPECT_EQ(reloader.problems().size(), c.count)
                << ::testing::PrintToString(reloader.problems());
        }
        EXPECT_NE(reloader.problems().front().find(c.file), std::string::npos)
            << "named where it is written";
        game->frames(6);
        EXPECT_EQ(shown.get(), deck().spawnedCard.get()) << "the running card stays as it was";
        EXPECT_EQ(shownTitle(), title);

        std::ofstream(file(c.file), std::ios::binary | std::ios::trunc) << original;
        EXPECT_EQ(reloader.reloadNow(*game->world), Outcome::Reloaded);
        EXPECT_TRUE(reloader.notice().empty());
        game->frames(6);
        EXPECT_EQ(deck().shownCardName(), "card_storm");
        game->log().clear(); // the refusal's lines
    }
}

TEST(ContentWatcher, ReportsAnEditOnceItHasSettledWithTheFilesItChanged) {
    test::TempDir dir;
    fs::create_directories(dir.path() / "templates");
    fs::create_directories(dir.path() / "art");
    dir.write("templates/a.json", "{}");
    dir.write("templates/b.json", "{}");
    platform::ContentWatcher watcher(dir.path().string(), 1.0);
    double now = 0;
    auto poll = [&] { return watcher.poll(now += 1.0); };

    EXPECT_FALSE(poll()) << "nothing changed";
    dir.write("templates/a.json", "{\"name\": \"a\"}");
    EXPECT_FALSE(poll()) << "seen, but it may still be written";
    dir.write("templates/c.json", "{}"); // another file of the same save
    EXPECT_FALSE(poll());
    EXPECT_TRUE(poll()) << "settled";
    EXPECT_EQ(watcher.changed(),
              (std::vector<std::string>{"templates/a.json", "templates/c.json"}));
    EXPECT_FALSE(poll()) << "reported once";

    EXPECT_FALSE(watcher.poll(now + 0.5)) << "not before the interval";
    fs::remove(dir.path() / "templates/b.json");
    dir.write("art/picture.png", "not watched");
    EXPECT_FALSE(poll());
    EXPECT_TRUE(poll());
    EXPECT_EQ(watcher.changed(), std::vector<std::string>{"templates/b.json"});

    // An edit undone before it settled is no change.
    const std::string kept = test::readAll(dir.path() / "templates/a.json");
    auto stamp = fs::last_write_time(dir.path() / "templates/a.json");
    dir.write("templates/a.json", "{\"name\": \"A\"}");
    EXPECT_FALSE(poll());
    dir.write("templates/a.json", kept);
    fs::last_write_time(dir.path() / "templates/a.json", stamp);
    EXPECT_FALSE(poll());
    EXPECT_FALSE(poll());
}

} // namespace
} // namespace holdout
