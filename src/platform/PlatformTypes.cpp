// Registration of the platform's own component types (the widget model, the animation
// controller) with the type registry, once per process, so scenes, templates and bindings can
// name them. It sits above every platform folder, since it names types from all of them.
#include "platform/PlatformTypes.hpp"

#include <mutex>

#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/data/TypeRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/ContentSizeFitter.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/HorizontalLayoutGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/LayoutElement.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScreenShapeEvents.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/VerticalLayoutGroup.hpp"
#include "platform/ui/VideoPlayer.hpp"
#include "platform/world/BoxCollider2D.hpp"

namespace holdout::platform {

void registerPlatformTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        TypeRegistry& r = TypeRegistry::global();
        r.add<RectTransform>("RectTransform");
        r.add<Canvas>("Canvas");
        r.add<CanvasGroup>("CanvasGroup");
        r.add<Graphic>("Graphic"); // not placeable; named by references to any graphic
        r.add<Image>("Image");
        r.add<Text>("Text");
        r.add<Selectable>("Selectable");
        r.add<Button>("Button");
        r.add<Toggle>("Toggle");
        r.add<Slider>("Slider");
        r.add<Scrollbar>("Scrollbar");
        r.add<InputField>("InputField");
        r.add<ScrollView>("ScrollView");
        r.add<LayoutElement>("LayoutElement");
        r.add<LayoutGroup>("LayoutGroup"); // not placeable; named by references to any group
        r.add<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup"); // not placeable
        r.add<VerticalLayoutGroup>("VerticalLayoutGroup");
        r.add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
        r.add<BoxCollider2D>("BoxCollider2D");
        r.add<GridLayoutGroup>("GridLayoutGroup");
        r.add<ContentSizeFitter>("ContentSizeFitter");
        r.add<ScreenShapeEvents>("ScreenShapeEvents");
        r.add<VideoPlayer>("VideoPlayer");
        r.add<Animator>("Animator");
        r.add<AudioSource>("AudioSource");
    });
}

} // namespace holdout::platform
