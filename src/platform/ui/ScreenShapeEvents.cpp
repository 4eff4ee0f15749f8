// The window's shape, looked at every frame; a list runs only when the shape differs from the
// one last told (a screen of no size yet counts as portrait).
#include "platform/ui/ScreenShapeEvents.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/input/Input.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {

void ScreenShapeEvents::describe(TypeBuilder<ScreenShapeEvents>& t) {
    t.field("landscapeAspect", &ScreenShapeEvents::landscapeAspect)
        .field("OnPortrait", &ScreenShapeEvents::OnPortrait)
        .field("OnLandscape", &ScreenShapeEvents::OnLandscape);
}

void ScreenShapeEvents::start() {
    tell(true);
}

void ScreenShapeEvents::update() {
    tell(false);
}

void ScreenShapeEvents::tell(bool force) {
    const Input& input = world()->input();
    const float wide = static_cast<float>(input.screenWidth());
    const int shape = wide > landscapeAspect * static_cast<float>(input.screenHeight()) ? 1 : 0;
    if (!force && shape == shape_) return;
    shape_ = shape;
    if (shape == 1)
        OnLandscape.invoke();
    else
        OnPortrait.invoke();
}

} // namespace holdout::platform
