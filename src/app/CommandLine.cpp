// Default content folder lookup and the programs' root command on CLI11.
#include "app/CommandLine.hpp"

#include <CLI/CLI.hpp> // command-line parsing

#include <cstdlib>
#include <filesystem>

namespace holdout::app {

std::string CommandLine::defaultContentDir() {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("HOLDOUT_CONTENT"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path candidate :
             {exe.parent_path() / "../share/holdout/content", exe.parent_path() / "content"})
            if (fs::is_regular_file(candidate / "project.json", ec))
                return fs::weakly_canonical(candidate, ec).string();
    }
    return HOLDOUT_DEFAULT_CONTENT;
}

// --- a program's command line

CommandLine::CommandLine(const std::string& name, const std::string& description)
    : app_(std::make_unique<CLI::App>(description, name)), root_(*app_) {
    app_->require_subcommand(1);
}

CommandLine::~CommandLine() = default;

void CommandLine::version(const std::string& text) {
    app_->set_version_flag("--version", text);
}

void CommandLine::footer(const std::string& text) {
    app_->footer(text);
}

bool CommandLine::parse(int argc, char** argv, int& status) {
    try {
        app_->parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        status = app_->exit(e);
        return false;
    } catch (const CLI::CallForAllHelp& e) {
        status = app_->exit(e);
        return false;
    } catch (const CLI::CallForVersion& e) {
        status = app_->exit(e);
        return false;
    } catch (const CLI::ParseError& e) {
        app_->exit(e);
        status = usageError;
        return false;
    }
    status = success;
    return true;
}

} // namespace holdout::app
