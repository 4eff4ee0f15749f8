// A player's save is never lost or changed by mistake, tried from outside as a user would: a
// file that is no save is refused untouched, inspecting writes nothing, a save that cannot be
// written now stays where it is and the next start continues it, and what could not be saved
// by quit time is reported with a failing exit status.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sqlite3.h> // a second program holding the save's write lock

#include "../support/Process.hpp"
#include "../support/Unwritable.hpp"

using namespace holdout::test;
namespace fs = std::filesystem;

namespace {

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string inQuotes(const std::string& path) {
    return "'" + path + "'";
}

// Two answers of the default game, by the arrow keys.
const char* const twoCards =
    "wait 4\nkey press RightArrow\nwait 20\nkey press RightArrow\nwait 45\n"
    "key press LeftArrow\nwait 20\nkey press LeftArrow\nwait 45\n";

// Plays the start of a reign on the save, so it holds a running reign with some days.
void playSomeCards(const std::string& save, const TempDir& dir) {
    std::string script = dir.write("cards.txt", twoCards);
    auto r = runHoldout("run -q --prefs " + inQuotes(save) + " --script " + inQuotes(script));
    ASSERT_EQ(r.status, 0) << r.output;
}

std::string secureValue(const std::string& save, const std::string& key) {
    return runHoldout("prefs --prefs " + inQuotes(save) + " --secure get " + key).output;
}

} // namespace

TEST(SaveSafety, FilesThatAreNoSaveAreRefusedUntouched) {
    TempDir dir;
    std::string notes = dir.write("notes.txt", "Day 3: the fence holds.\n");
    for (const std::string& command : {"prefs --prefs " + inQuotes(notes) + " get x",
                                       "prefs --prefs " + inQuotes(notes) + " set x 1",
                                       "run -q --prefs " + inQuotes(notes) + " --frames 5"}) {
        SCOPED_TRACE(command);
        auto r = runHoldout(command);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(notes), std::string::npos) << r.output;
        EXPECT_EQ(readBytes(notes), "Day 3: the fence holds.\n");
        EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"notes.txt"});
    }
}

TEST(SaveSafety, InspectingAMissingSaveIsAnErrorAndCreatesNothing) {
    TempDir dir;
    std::string save = dir.file("saves/prefs.sqlite");
    for (const char* command : {"list", "get GameState"}) {
        auto r = runHoldout("prefs --prefs " + inQuotes(save) + " " + command);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_TRUE(listing(dir.path()).empty());
    }
    // The game's own save location is inspected the same way.
    auto r = runShell("XDG_DATA_HOME=" + inQuotes(dir.path().string()) + " '" + HOLDOUT_BINARY +
                      "' prefs list");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_TRUE(listing(dir.path()).empty());
}

TEST(SaveSafety, InspectingADamagedSaveReportsItAndMovesNothing) {
    TempDir dir;
    std::string own = dir.file("holdout/holdout/prefs.sqlite");
    fs::create_directories(fs::path(own).parent_path());
    std::ofstream(own) << "scrambled beyond repair";
    auto r = runShell("XDG_DATA_HOME=" + inQuotes(dir.path().string()) + " '" + HOLDOUT_BINARY +
                      "' prefs list");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(own), std::string::npos) << r.output;
    EXPECT_EQ(listing(fs::path(own).parent_path()), std::vector<std::string>{"prefs.sqlite"});
}

TEST(SaveSafety, DamagedOwnSaveIsMovedAsideAndTheGameGoesOn) {
    TempDir dir;
    std::string own = dir.file("holdout/holdout/prefs.sqlite");
    fs::create_directories(fs::path(own).parent_path());
    std::ofstream(own) << std::string(5000, 'x') << "not a database";
    auto r = runShell("XDG_DATA_HOME=" + inQuotes(dir.path().string()) + " '" + HOLDOUT_BINARY +
                      "' run -q --prefs '' --frames 5");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(own), std::string::npos)
        << "the player is told which file: " << r.output;
    auto names = listing(fs::path(own).parent_path());
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](auto& n) { return n.starts_with("prefs.sqlite.broken-"); }),
              1);
    auto get = runHoldout("prefs --prefs " + inQuotes(own) + " get GameState");
    EXPECT_EQ(get.output, "1\n");
}

// A save that cannot be written at start-up: the game runs on it, tells the player once, says
// at quit what was not saved (exit 1), and the file is the same afterwards, so the next start
// continues the reign it holds.
void expectSaveSurvivesAnUnwritableRun(const std::string& save, const TempDir& dir,
                                       const std::function<void()>& lift) {
    std::string before = readBytes(save);
    std::string days = secureValue(save, "days");
    std::string script = dir.write("more.txt", twoCards);
    auto r = runHoldout("run -q --prefs " + inQuotes(save) + " --script " + inQuotes(script));
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("cannot be saved now"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Progress since the last save is lost"), std::string::npos) << r.output;
    EXPECT_EQ(readBytes(save), before);
    lift();
    auto names = listing(fs::path(save).parent_path());
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](auto& n) { return n.find(".broken") != std::string::npos; }),
              0);
    EXPECT_EQ(secureValue(save, "days"), days);
    EXPECT_EQ(runHoldout("prefs --prefs " + inQuotes(save) + " get GameState").output, "1\n");
}

TEST(SaveSafety, ReadOnlySaveIsNeverTreatedAsDamaged) {
    TempDir dir;
    std::string save = dir.file("prefs.sqlite");
    playSomeCards(save, dir);
    ReadOnlyFile readOnly(save);
    if (!readOnly.ok()) GTEST_SKIP() << "cannot make a file read-only here";
    expectSaveSurvivesAnUnwritableRun(save, dir, [&] { readOnly.release(); });
}

TEST(SaveSafety, FullDiskAtStartUpKeepsTheSave) {
    TempDir dir;
    SmallDisk disk(dir.file("disk"), "2m");
    if (!disk.ok()) GTEST_SKIP() << "mounting a small disk needs root";
    std::string save = disk.file("prefs.sqlite");
    playSomeCards(save, dir);
    disk.fill();
    expectSaveSurvivesAnUnwritableRun(save, dir, [&] { disk.free(); });
}

TEST(SaveSafety, LockHeldByAnotherProgramNeitherStallsNorLosesTheSave) {
    TempDir dir;
    std::string save = dir.file("prefs.sqlite");
    playSomeCards(save, dir);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(save.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Every frame commits; a commit that waited out the lock would make these 270 frames take
    // about 100 ms each (over 25 s), where the game takes well under a second.
    auto started = std::chrono::steady_clock::now();
    std::string script = dir.write("more.txt", std::string(twoCards) + "wait 120\n");
    auto r = runHoldout("run -q --prefs " + inQuotes(save) + " --script " + inQuotes(script));
    auto took = std::chrono::steady_clock::now() - started;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_LT(took, std::chrono::seconds(12));
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("database is locked"), std::string::npos) << r.output;
    EXPECT_EQ(runHoldout("prefs --prefs " + inQuotes(save) + " get GameState").output, "1\n");
}
