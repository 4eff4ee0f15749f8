// Moves a widget between designer positions: SetRectId(id) puts the anchored position of the
// object's own RectTransform at entry id of rects (ids outside the list do nothing); the first
// position is taken when it wakes.
#pragma once

#include <vector>

#include "platform/data/TypeBuilder.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class UIPositionSwitcher final : public platform::Component {
public:
    // --- designer fields
    std::vector<platform::Vector2> rects;
    platform::Handle<platform::RectTransform> rectT; // its own, taken when it wakes

    static void describe(platform::TypeBuilder<UIPositionSwitcher>& t);

    // --- lifecycle
    void awake() override;

    // --- bindable operations
    void SetRectId(int id);
};

} // namespace holdout
