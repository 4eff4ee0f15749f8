// One value of the game (soldiers, health, days, ...): a float kept inside designer limits,
// stored in the secure store after every change, with event lists for rises, falls and limits,
// lowest / highest records per reign, and its own small display (bar, slider, number, icons,
// the preview of the card being dragged). Registers with the scene's valueManager.
#pragma once

#include <string>
#include <vector>

#include "platform/data/Sprite.hpp"
#include "platform/event/EventList.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "rules/valueDefinitions.hpp"

namespace holdout {

namespace platform {
class Image;
class Scrollbar;
class Slider;
class Text;
} // namespace platform

class ValueScript final : public platform::Component {
public:
    struct valueToIcon {
        float minValue = 0;
        platform::Sprite icon;
        static void describe(platform::Fields<valueToIcon>& f);
    };
    struct valueToText {
        float minValue = 0;
        std::string text;
        static void describe(platform::Fields<valueToText>& f);
    };
    struct valueDependantIcon {
        std::vector<platform::Handle<platform::Image>> baseIcons;
        std::vector<valueToIcon> valueIcon;
        static void describe(platform::Fields<valueDependantIcon>& f);
    };
    struct uiValueChange {
        platform::Handle<platform::Image> valueChangeImage;
        platform::Handle<platform::Text> valueChangeText;
        static void describe(platform::Fields<uiValueChange>& f);
    };
    struct uiConfig {
        platform::Handle<platform::Scrollbar> uiScrollbar;
        platform::Handle<platform::Slider> uiSlider;
        bool lerpEnable = true;
        float lerpSpeed = 10;
        std::string formatter = "0.##";
        float lerpedValue = 0;
        platform::Handle<platform::Text> textValue;
        bool showActualization = true;
        platform::Sprite miniatureSprite;
        valueDependantIcon valueDependingIcons;
        uiValueChange valueChangePreview;
        static void describe(platform::Fields<uiConfig>& f);
    };
    struct c_nextValueChage {
        bool valueWasSetForChange = false;
        bool randomIndependant = true;
        float valueChange = 0;
        static void describe(platform::Fields<c_nextValueChage>& f);
    };
    struct valueLimits {
        float min = 0;
        float max = 100;
        float randomMin = 0;
        float randomMax = 100;
        bool roundToWholeNumbers = true;
        static void describe(platform::Fields<valueLimits>& f);
    };
    struct valueEvents {
        platform::EventList OnIncrease;
        platform::EventList OnDecrease;
        platform::EventList OnMax;
        platform::EventList OnMin;
        static void describe(platform::Fields<valueEvents>& f);
    };

    // --- designer fields, in declaration order
    valueDefinitions::values valueType = valueDefinitions::values::name;
    std::string identifier = "valuename";
    float value = 0;
    bool debugValueChanges = false;
    uiConfig UserInterface;
    c_nextValueChage nextValueChange;
    float oldValueForIcon = 0;
    valueLimits limits;
    bool keepValue = false;
    bool resetCharacterStatusValue = false;
    valueEvents events;

    static void describe(platform::TypeBuilder<ValueScript>& t);

    // --- lifecycle
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // --- changing the value (each returns the value after the limiter)
    float addValue(float increment);
    float setValue(float newValue);
    float setValueRandom();
    float multiplyValue(float multiplier);
    void limitValue();
    void newGameStart();

    // --- lowest and highest records of a reign
    void saveMinMax();
    float getMinValue() const;
    float getMaxValue() const;

    // --- the pending preview of the dragged card
    void setPreviewValues(float valueChange, bool randomIndependant);
    void clearPreviewValues();

    // --- display
    void actualizeUI(float uiValue);
    // The dragged card's preview of this value, in the scene's marker style.
    void showPreviewMarker();
    void actualizeIconsBaseOnValue();
    void testActualizeIconsBaseOnValue();

    std::string valueTypeName() const { return std::string(valueDefinitions::nameOf(valueType)); }

private:
    void loadValue();
    void saveValue();
    void traceChange(float oldValue);
};

} // namespace holdout
