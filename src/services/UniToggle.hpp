// A remembered switch for another component: the state is an int 1/0 in the plain preference
// store, applied to the bound components (enabled or disabled), shown by an optional toggle and
// text. Bound to buttons (invert) and toggles (set).
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class UniToggle final : public platform::Component {
public:
    platform::Handle<platform::Component> targetScript;
    platform::Handle<platform::Component> targetBehaviour;
    bool enabledOnFirstStartup = false;
    std::string prefsKey = "onButtonScript";
    platform::Handle<platform::Toggle> optToggleShowState;
    platform::Handle<platform::Text> optTextForState;
    std::string onText = "ON";
    std::string offText = "OFF";
    bool __scriptIsEnabled = false;

    static void describe(platform::TypeBuilder<UniToggle>& t);

    void start() override;

    // --- bindable operations
    void setScriptState(bool enabled);
    void btnOnly_invertScriptState();

private:
    void apply();
    void store();
};

} // namespace holdout
