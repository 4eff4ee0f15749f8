// The moves of UIPositionSwitcher: only the anchored position changes; the layout pass places the
// widget from it in the same frame.
#include "scene/UIPositionSwitcher.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/world/GameObject.hpp"

namespace holdout {

void UIPositionSwitcher::describe(platform::TypeBuilder<UIPositionSwitcher>& t) {
    t.field("rects", &UIPositionSwitcher::rects).field("rectT", &UIPositionSwitcher::rectT);
    t.op("SetRectId", &UIPositionSwitcher::SetRectId);
}

void UIPositionSwitcher::awake() {
    rectT.reset(gameObject()->getComponent<platform::RectTransform>());
    SetRectId(0);
}

void UIPositionSwitcher::SetRectId(int id) {
    platform::RectTransform* rt = rectT.get();
    if (!rt || id < 0 || static_cast<std::size_t>(id) >= rects.size()) return;
    rt->anchoredPosition = rects[static_cast<std::size_t>(id)];
}

} // namespace holdout
