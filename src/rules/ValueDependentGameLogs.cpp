// The rules of ValueDependentGameLogs, tested in order; the log is locked (or unlocked) and saved
// whether or not a rule held, so a binding that ends a reign always leaves the log stored.
#include "rules/ValueDependentGameLogs.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/world/World.hpp"
#include "rules/valueManager.hpp"

namespace holdout {

void ValueDependentGameLogs::valueLog::describe(platform::Fields<valueLog>& f) {
    f.field("condition", &valueLog::condition)
        .field("subLogTarget", &valueLog::subLogTarget)
        .field("logConditionMet", &valueLog::logConditionMet);
}

ValueDependentGameLogs* ValueDependentGameLogs::instance() {
    return platform::World::currentInstance<ValueDependentGameLogs>();
}

void ValueDependentGameLogs::describe(platform::TypeBuilder<ValueDependentGameLogs>& t) {
    t.field("logConditions", &ValueDependentGameLogs::logConditions);
    t.op("executeValueLogging", &ValueDependentGameLogs::executeValueLogging);
}

void ValueDependentGameLogs::awake() {
    world()->setInstance(this);
}

void ValueDependentGameLogs::executeValueLogging(bool lockOutput) {
    GameLogger* logger = GameLogger::instance();
    if (!logger) {
        // A scene without a game log has nowhere to write the lines.
        log::warning("ValueDependentGameLogs at '" + path() +
                     "': there is no GameLogger in the scene; no line is written.");
        return;
    }
    const valueManager* values = valueManager::instance();
    for (const valueLog& rule : logConditions)
        if (values && rule.condition.isMet(*values))
            logger->addGameLog(rule.logConditionMet, rule.subLogTarget);
    logger->lockOutput(lockOutput);
    logger->saveGameLogs();
}

std::vector<std::string> ValueDependentGameLogs::getTranslatableTerms() const {
    std::vector<std::string> terms;
    terms.reserve(logConditions.size());
    for (const valueLog& rule : logConditions)
        terms.push_back(rule.logConditionMet);
    return terms;
}

} // namespace holdout
