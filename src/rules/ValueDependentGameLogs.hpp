// Game-log lines written when conditions hold: executeValueLogging() (bound in the scene, in the
// default game after each card) appends the line of every rule whose condition holds to its
// log, then locks or unlocks the log's output and saves it. The scene's single instance; its
// lines are translation terms.
#pragma once

#include <string>
#include <vector>

#include "platform/data/TypeBuilder.hpp"
#include "records/GameLogger.hpp"
#include "records/TranslatableContent.hpp"
#include "rules/EventScript.hpp"

namespace holdout {

class ValueDependentGameLogs final : public TranslatableContent {
public:
    struct valueLog {
        EventScript::condition condition;
        GameLogger::E_SubLogTarget subLogTarget = GameLogger::E_SubLogTarget::_default;
        std::string logConditionMet; // a term or a text with placeholders
        static void describe(platform::Fields<valueLog>& f);
    };

    // --- designer fields
    std::vector<valueLog> logConditions;

    static ValueDependentGameLogs* instance();
    static void describe(platform::TypeBuilder<ValueDependentGameLogs>& t);

    // --- lifecycle
    void awake() override;

    // --- bindable operations
    void executeValueLogging(bool lockOutput = false);

    // --- translation terms: every rule's line, in order
    std::vector<std::string> getTranslatableTerms() const override;
};

} // namespace holdout
