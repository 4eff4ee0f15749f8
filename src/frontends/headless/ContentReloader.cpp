// Live reload: the trial World logs quietly; its errors become the refusal's problems and are
// written to the running game's log, where the console and a transcript show them.
#include "frontends/headless/ContentReloader.hpp"

#include "platform/log/Log.hpp"
#include "platform/services/LocalizationTable.hpp" // the trial's term tables change hands
#include "platform/world/World.hpp"
#include "tools/CheckReport.hpp"

namespace holdout::headless {

ContentReloader::ContentReloader(platform::World& world, double interval)
    : watcher_(world.assets().contentDir(), interval) {
    std::string folders;
    for (const std::string& folder : platform::ContentWatcher::watchedFolders())
        folders += (folders.empty() ? "" : ", ") + folder + "/";
    world.log().write(platform::LogLevel::info,
                      "Watching " + world.assets().contentDir() + " for changes (" + folders + ")");
}

ContentReloader::Outcome ContentReloader::poll(platform::World& world) {
    if (!watcher_.poll(world.time().realtimeSinceStartup())) return Outcome::None;
    std::string files;
    for (const std::string& file : watcher_.changed())
        files += (files.empty() ? "" : ", ") + file;
    world.log().write(platform::LogLevel::info, "Content changed: " + files);
    return reloadNow(world);
}

ContentReloader::Outcome ContentReloader::reloadNow(platform::World& world) {
    ++answered_;
    std::unique_ptr<platform::World> checked =
        trial(world.assets().contentDir(), world.activeSceneName(), world.language());
    problems_ = errorsOf(*checked);
    if (!problems_.empty()) {
        world.log().write(platform::LogLevel::error,
                          "Content not reloaded: the changed files have " +
                              std::to_string(problems_.size()) +
                              " error(s); the game goes on with the content as it was");
        for (const std::string& problem : problems_)
            world.log().write(platform::LogLevel::error, problem);
        return Outcome::Refused;
    }
    world.reloadContent(checked->assets().takeContent(), checked->releaseLocalization());
    world.log().write(platform::LogLevel::info, "Content reloaded: scene '" +
                                                    world.activeSceneName() +
                                                    "', its templates and the term sheet");
    return Outcome::Reloaded;
}

std::string ContentReloader::notice() const {
    if (problems_.empty()) return {};
    std::string text = "Content not reloaded (" + std::to_string(problems_.size()) + " error" +
                       (problems_.size() == 1 ? "" : "s") + "): " + problems_.front();
    return text;
}

std::unique_ptr<platform::World> ContentReloader::trial(const std::string& contentDir,
                                                        const std::string& scene,
                                                        const std::string& language) {
    platform::WorldOptions options;
    options.contentDir = contentDir;
    options.consoleLog = false;
    options.language = language;
    auto trial = std::make_unique<platform::World>(std::move(options));
    platform::World::Scope scope(*trial);
    if (trial->loadScene(scene)) {
        trial->step(1.0f / 60.0f); // components start: the deck reads its cards' draw rules
        // Templates may refer to the scene's objects, so they are built beside it.
        for (const std::string& name : trial->assets().templateNames())
            trial->prototype(name);
        trial->localization();
    }
    return trial;
}

// Each problem once, as `holdout check` reports it: a template's error is not repeated through
// the scene's instance of the template.
std::vector<std::string> ContentReloader::errorsOf(platform::World& trial) {
    tools::CheckReport report(trial.assets());
    report.add(trial.log().entries());
    report.finish();
    std::vector<std::string> problems;
    for (const tools::CheckFinding& finding : report.findings())
        if (finding.level == platform::LogLevel::error) problems.push_back(finding.text);
    return problems;
}

} // namespace holdout::headless
