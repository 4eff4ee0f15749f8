// The scene's style sheet for preview markers: the sprite, scale and text with which a value
// announces what the dragged card would do to it (rise, fall, unclear, untouched). Value scripts
// ask it every frame; designer buttons choose one of its sprite sets.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.hpp"
#include "platform/data/Sprite.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class ValueChangePreview final : public platform::Component {
public:
    struct valueChangeSpriteSet {
        platform::Sprite valueRises;
        platform::Sprite valueFalls;
        platform::Sprite valueUnclear;
        platform::AnimationCurve spriteSize; // absolute expected change -> scale factor
        bool showTextValue = true;
        std::string textFormatter = "0";
        static void describe(platform::Fields<valueChangeSpriteSet>& f);
    };

    // --- designer fields
    int selectedSpriteset = 0;
    std::vector<valueChangeSpriteSet> spriteSets;
    platform::Sprite noChanges;

    static ValueChangePreview* instance();
    static void describe(platform::TypeBuilder<ValueChangePreview>& t);

    // --- lifecycle
    void awake() override;

    // --- style
    void setSpriteSet(int spriteSetIndex);

    // --- markers for a pending preview (changes: a preview is pending)
    // A reference into the style sheet (asked every frame by every value; nothing is copied).
    const platform::Sprite& getPreviewSprite(bool changes, float value, bool randomIndependant) const;
    float getPreviewSize(bool changes, float value, bool randomIndependant) const;
    std::string getPreviewText(bool changes, float value, bool randomIndependant) const;

private:
    const valueChangeSpriteSet* selectedSet() const;
};

} // namespace holdout
