// Designer checks of a scene's progression, for holdout check: experience cost lists that cannot
// price every level as meant (empty, not starting at level 0, levels that do not rise, costs of 0
// or less or falling from one row to the next), and high-score tables that no linker group
// updates, so the game over never adds an entry to them. Runs on a built scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/log/Log.hpp"

namespace holdout::platform {
class Component;
}

namespace holdout::tools {

class ProgressionCheck {
public:
    using Report = std::function<void(platform::LogLevel, const std::string&)>;
    // "<file>: <JSON path of the component>: ", or "<file>: " where the path is not known.
    using Where = std::function<std::string(const platform::Component&)>;

    ProgressionCheck(std::vector<platform::Component*> components, Where where, Report report);

    // Both checks; the number of findings (all errors).
    std::size_t run();
    std::size_t checkCostLists();
    std::size_t checkTables();

private:
    // The component's location with `field` added to its JSON path.
    std::string at(const platform::Component& component, const std::string& field) const;

    std::vector<platform::Component*> components_;
    Where where_;
    Report report_;
};

} // namespace holdout::tools
