// Sizes its own rectangle to what its content asks: along each axis left alone, or set to the
// minimum or preferred size of the object (its layout group's measure, then its LayoutElement),
// with its anchors and pivot kept, so a list's content grows with its rows and a scroll view
// scrolls over exactly that. Registers with the layout pass (LayoutPass) while enabled. Builds on
// RectTransform.
#pragma once

#include <span>
#include <string_view>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"

namespace holdout::platform {

class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    static void describe(TypeBuilder<ContentSizeFitter>& t);

    // --- lifecycle
    void onEnable() override;
    void onDisable() override;

    // --- the layout pass
    // Sets the rectangle's size along `axis` as its fit mode asks.
    void fit(int axis);
};

} // namespace holdout::platform

template <> struct holdout::platform::EnumTraits<holdout::platform::ContentSizeFitter::FitMode> {
    static std::string_view typeName() { return "ContentSizeFitter.FitMode"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {
            {0, "Unconstrained"}, {1, "MinSize"}, {2, "PreferredSize"}};
        return e;
    }
};
