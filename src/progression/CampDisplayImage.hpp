// The camp picture of the map screen, grown with three milestone goals (1011, 1032, 2072): the
// furthest one complete picks the picture, and its description is the help line shown on
// request. Read whenever it becomes active. Builds on SecurePlayerPrefs and the animator.
#pragma once

#include <string>

#include "platform/data/Sprite.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class Animator;
class Image;
class Text;
} // namespace platform

class CampDisplayImage final : public platform::Component {
public:
    // --- designer fields, in declaration order
    platform::Sprite Camp0Sprite, Camp1Sprite, Camp2Sprite, Camp3Sprite, Camp4Sprite, Camp5Sprite,
        Camp6Sprite, Camp7Sprite, Camp8Sprite;
    platform::Handle<platform::Image> CampImage;
    platform::Handle<platform::Text> helpText;
    std::string Camp0Desc, Camp1Desc, Camp2Desc, Camp3Desc, Camp4Desc, Camp5Desc, Camp6Desc,
        Camp7Desc, Camp8Desc;
    platform::Handle<platform::Animator> HelpTextAnimator;
    float map1011Status = 0, map1032Status = 0, map2072Status = 0;

    static void describe(platform::TypeBuilder<CampDisplayImage>& t);

    // --- lifecycle
    void onEnable() override;

    // --- bindable operations
    void ShowHelpText();

    // --- queries: the camp stage the statuses reach, 0 to 3
    int campStage() const;
};

} // namespace holdout
