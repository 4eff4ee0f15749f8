// Test plans: found in the content's tests folder, each run as `holdout run --script` would run
// it (no frames after the script), its failed expectations and failed commands gathered into
// its line.
#include "app/TestCommand.hpp"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/ScriptKeyCheck.hpp"
#include "frontends/headless/HeadlessRunner.hpp"

namespace holdout::app {
namespace fs = std::filesystem;

// Runs each plan in a HeadlessRunner of its own and turns whatever goes wrong into lines of text
// for that plan. The constructor binds the folder argument to dir_, which execute reads, so
// parsing has to come between the two. For each plan execute loads the script, starts the runner,
// checks the script's keys and then runs it; a stage that fails adds a problem and skips the later
// ones. A plan passes when its list of problems is empty, and one failed plan does not stop the
// others.
TestCommand::TestCommand(Subcommand& app)
    : command_(
          app.subcommand("test", "Run the test plans kept with the content (DIR/tests/*.txt).")) {
    command_.option("DIR", dir_, "Content folder whose tests/ folder holds the plans").required();
}

int TestCommand::execute() {
    std::error_code ec;
    if (!fs::is_directory(dir_, ec)) {
        std::cerr << "holdout test: no such folder '" << dir_ << "'\n";
        return CommandLine::usageError;
    }
    const fs::path testsDir = fs::path(dir_) / "tests";
    std::vector<fs::path> plans;
    // With the error code a folder that cannot be opened gives an empty range instead of an
    // exception, and so ends in the "no test plans" message.
    if (fs::is_directory(testsDir, ec))
        for (const fs::directory_entry& entry : fs::directory_iterator(testsDir, ec))
            if (entry.is_regular_file(ec) && entry.path().extension() == ".txt")
                plans.push_back(entry.path());
    if (plans.empty()) {
        std::cerr << "holdout test: no test plans in '" << testsDir.string()
                  << "' (files named *.txt)\n";
        return CommandLine::usageError;
    }
    // Directory iteration has no defined order; sorting makes the output the same on each run.
    std::sort(plans.begin(), plans.end());
    int passed = 0, failed = 0;
    for (const fs::path& plan : plans) {
        const std::string name = plan.string();
        std::vector<std::string> problems;
        headless::Script script;
        std::string error;
        if (!headless::Script::load(name, script, error)) {
            problems.push_back(error);
        } else {
            headless::RunOptions options;
            options.contentDir = dir_;
            options.seed = script.seed().value_or(1);
            options.consoleLevel = platform::LogLevel::error; // a failed command still says why
            options.tellFailures = false;                     // told in the plan's line below
            headless::Transcript transcript(nullptr);
            headless::HeadlessRunner runner(options, transcript);
            std::string problem;
            if (!runner.start(error)) {
                // The key check needs the world of a started runner, so it can only come after
                // start has succeeded.
                problems.push_back(error);
            } else if (problem = ScriptKeyCheck::problem(script, runner.world()); !problem.empty()) {
                problems.push_back(name + ": " + problem);
            } else {
                const int status = runner.run(script, 0);
                for (const headless::ExpectFailure& f : runner.failures())
                    problems.push_back(name + ":" + std::to_string(f.line) + ": expect " +
                                       f.expectation + ": expected " + f.expected + ", actual " +
                                       f.actual);
                // Logged errors get one summary line beside the failed expectations. The exit
                // status is told only when neither of them explains it, so that no plan fails
                // without a reason.
                if (runner.errorCount() > 0)
                    problems.push_back(std::to_string(runner.errorCount()) + " error(s) logged (above)");
                else if (status != 0 && runner.failures().empty())
                    problems.push_back("the run exited with status " + std::to_string(status) +
                                       " (progress could not be saved)");
            }
        }
        if (problems.empty()) {
            ++passed;
            std::cout << "ok      " << name << "\n";
        } else {
            ++failed;
            std::cout << "FAILED  " << name << "\n";
            for (const std::string& p : problems)
                std::cout << "        " << p << "\n";
        }
        // Pushes the result out before the next plan starts, so errors that plan logs appear after
        // this line.
        std::cout << std::flush;
    }
    std::cout << "holdout test: " << plans.size() << " plan(s), " << passed << " passed, " << failed
              << " failed\n";
    return failed == 0 ? 0 : CommandLine::failure;
}

} // namespace holdout::app
