// Saves survive a kill at any moment: a run that changes several values every frame is killed
// with SIGKILL at random moments; the store then holds exactly the values of one frame
// boundary.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <thread>
#include <unistd.h>

#include "../support/Process.hpp"
#include "platform/prefs/SqlitePreferenceStore.hpp"
#include "platform/world/World.hpp"
#include "services/SecurePlayerPrefs.hpp"

using namespace holdout::test;
namespace fs = std::filesystem;

namespace {

std::string frameScript(int frames) {
    // Frame k writes k into three values: a mix of two frames would show different numbers.
    std::string s = "wait 4\n";
    for (int k = 1; k <= frames; ++k) {
        std::string n = std::to_string(k);
        s += "call /Values/days#ValueScript.setValue " + n + "\n";
        s += "call /Values/daysCurrentPlayer#ValueScript.setValue " + n + "\n";
        s += "call /Values/gamesPlayed#ValueScript.setValue " + n + "\n";
        s += "wait 1\n";
    }
    return s;
}

pid_t spawn(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Waits (up to 30 s) until the run has committed a frame to `store`, or has ended.
void waitForFirstCommit(const std::string& store, pid_t pid) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::error_code ec;
    while (std::chrono::steady_clock::now() < deadline) {
        auto size = fs::file_size(store + "-wal", ec);
        if (!ec && size > 0) return;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace

TEST(CrashSafety, KilledRunLeavesTheStateOfOneFrameBoundary) {
    TempDir dir;
    std::string script = dir.write("frames.txt", frameScript(30000));
    std::mt19937 rng(12345);
    int sawProgress = 0;
    // Five trials, and more (each waiting longer before the kill) while none has got as far as
    // a choice: a loaded machine or a sanitizer build may take seconds to reach one.
    int stretch = 1;
    for (int trial = 0; trial < 5 || (sawProgress == 0 && trial < 12); ++trial) {
        std::string store = dir.file("prefs" + std::to_string(trial) + ".sqlite");
        pid_t pid = spawn({HOLDOUT_BINARY, "run", "-q", "--prefs", store, "--script", script});
        ASSERT_GT(pid, 0);
        // Start-up time varies with the machine's load (tests run in parallel, sanitizers slow
        // the run), so the kill is timed from the first frame commit, seen as the store's
        // write-ahead log growing, rather than from the spawn.
        waitForFirstCommit(store, pid);
        std::this_thread::sleep_for(std::chrono::milliseconds((50 + rng() % 400) * stretch));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";

        std::string notice;
        auto prefs = holdout::platform::SqlitePreferenceStore::open(store, &notice);
        ASSERT_TRUE(prefs) << notice;
        EXPECT_TRUE(notice.empty()) << notice;
        holdout::platform::WorldOptions options;
        options.contentDir = HOLDOUT_DEFAULT_CONTENT;
        options.prefs = std::move(prefs);
        options.consoleLog = false;
        holdout::platform::World world(std::move(options));
        holdout::platform::World::Scope scope(world);
        float days = holdout::SecurePlayerPrefs::GetFloat("days");
        EXPECT_EQ(holdout::SecurePlayerPrefs::GetFloat("daysCurrentPlayer"), days) << "trial " << trial;
        EXPECT_EQ(holdout::SecurePlayerPrefs::GetFloat("gamesPlayed"), days) << "trial " << trial;
        if (days > 0) {
            ++sawProgress;
            EXPECT_EQ(world.prefs().getInt("GameState"), 1);
        } else if (stretch < 16) {
            stretch *= 2;
        }
    }
    EXPECT_GT(sawProgress, 0) << "no trial ran long enough to write a frame";
}
