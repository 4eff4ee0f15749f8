// Shows one game log in a text widget once, already when the component wakes (a screen that
// opens over a running scene shows the log at once). Builds on GameLogger.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "records/GameLogger.hpp"

namespace holdout {

namespace platform {
class Text;
}

class ShowCurrentGameLog final : public platform::Component {
public:
    platform::Handle<platform::Text> logText;
    GameLogger::E_SubLogTarget subLogSelection = GameLogger::E_SubLogTarget::_default;

    static void describe(platform::TypeBuilder<ShowCurrentGameLog>& t);

    // --- lifecycle
    void awake() override;
};

} // namespace holdout
