// Shows one game log in a text widget once, before the component's first frame. Builds on
// GameLogger.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "records/GameLogger.hpp"

namespace holdout {

namespace platform {
class Text;
}

class ShowGameLog final : public platform::Component {
public:
    platform::Handle<platform::Text> logText;
    GameLogger::E_SubLogTarget subLogSelection = GameLogger::E_SubLogTarget::_default;

    static void describe(platform::TypeBuilder<ShowGameLog>& t);

    // --- lifecycle
    void start() override;
};

} // namespace holdout
