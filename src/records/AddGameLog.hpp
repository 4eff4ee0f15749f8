// A designer's way to write the game log: addGameLogText appends its text to the chosen log
// (the main log for `_default`). Builds on GameLogger.
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "records/GameLogger.hpp"

namespace holdout {

class AddGameLog final : public platform::Component {
public:
    GameLogger::E_SubLogTarget subLogSelection = GameLogger::E_SubLogTarget::_default;

    static void describe(platform::TypeBuilder<AddGameLog>& t);

    // --- bindable operations
    void addGameLogText(const std::string& txt);
};

} // namespace holdout
