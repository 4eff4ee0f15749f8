// Image fields and the clamped fill amount.
#include "platform/ui/Image.hpp"

#include "platform/math/Math.hpp"

namespace holdout::platform {

void Image::describe(TypeBuilder<Image>& t) {
    t.inherit<Graphic>("Graphic");
    t.field("sprite", &Image::sprite)
        // "type" names the component in designer data, so the image type is "imageType" there.
        .field("imageType", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fillAmount_)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect);
    t.op("setSprite", &Image::setSprite).op("setFillAmount", &Image::setFillAmount);
}

// Designer data is read straight into the field; bring it into range before it is used.
void Image::awake() {
    fillAmount_ = math::clamp01(fillAmount_);
}

void Image::setFillAmount(float amount) {
    fillAmount_ = math::clamp01(amount);
}

} // namespace holdout::platform
