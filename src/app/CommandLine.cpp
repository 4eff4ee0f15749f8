// Default content folder lookup and the programs' root command on CLI11.
#include "app/CommandLine.hpp"

#include <CLI/CLI.hpp> // command-line parsing

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace holdout::app {
namespace {

// The help's option column: the value's type and REQUIRED; what an option needs is told in its
// description (CLI11's own column runs "--screenshot TEXT Needs: --script" into the text).
class HelpFormatter : public CLI::Formatter {
public:
    std::string make_option_opts(const CLI::Option* opt) const override {
        std::stringstream out;
        if (!opt->get_option_text().empty()) {
            out << " " << opt->get_option_text();
        } else if (opt->get_type_size() != 0) {
            if (!opt->get_type_name().empty()) out << " " << get_label(opt->get_type_name());
            if (!opt->get_default_str().empty()) out << "=" << opt->get_default_str();
            if (opt->get_expected_max() == CLI::detail::expected_max_vector_size)
                out << " ...";
            else if (opt->get_expected_min() > 1)
                out << " x " << opt->get_expected();
            if (opt->get_required()) out << " " << get_label("REQUIRED");
        }
        return out.str();
    }
};

} // namespace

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
    app_->formatter(std::make_shared<HelpFormatter>());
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
    // A first word that is no command is named, rather than told "A subcommand is required".
    if (argc > 1 && argv[1][0] != '-') {
        bool known = false;
        for (const CLI::App* sub : app_->get_subcommands({}))
            known = known || sub->check_name(argv[1]);
        if (!known) {
            std::cerr << app_->get_name() << ": unknown command '" << argv[1] << "'\n"
                      << "Run '" << app_->get_name() << " --help' for the commands.\n";
            status = usageError;
            return false;
        }
    }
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
