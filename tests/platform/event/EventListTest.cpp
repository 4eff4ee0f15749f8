// Dynamic bindings: a widget's list passes its new value to bindings marked dynamic (numbers
// convert between float and int, a list invoked without a value passes zero), fixed bindings
// keep their argument, the form survives writing; misuse is a located content error.
#include "platform/event/EventList.hpp"

#include <gtest/gtest.h>

#include "../../support/GameWorld.hpp"
#include "platform/data/ComponentType.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"

using namespace holdout::platform;
using holdout::test::GameWorld;

namespace {

// Volume drives three sliders or scrollbars in one list: Mirror and Steps take its new value,
// Fixed takes its own 2. The order in that list matters, because the test reads the written form
// back by index, 0 for Mirror and 2 for Fixed. Mute drives Echo with a bool, and the input field
// on Name drives Label with a string.
constexpr const char* panel = R"({"name": "Panel", "children": [
  {"name": "Volume", "components": [{"type": "Slider", "maxValue": 10, "onValueChanged": [
     {"call": "/Panel/Mirror#Slider.setValue", "dynamic": true},
     {"call": "/Panel/Steps#Scrollbar.setNumberOfSteps", "dynamic": true},
     {"call": "/Panel/Fixed#Slider.setValue", "arg": 2}]}]},
  {"name": "Mirror", "components": [{"type": "Slider", "maxValue": 10}]},
  {"name": "Fixed", "components": [{"type": "Slider", "maxValue": 10}]},
  {"name": "Steps", "components": [{"type": "Scrollbar"}]},
  {"name": "Mute", "components": [{"type": "Toggle", "onValueChanged": [
     {"call": "/Panel/Echo#Toggle.setIsOn", "dynamic": true}]}]},
  {"name": "Echo", "components": [{"type": "Toggle"}]},
  {"name": "Label", "components": [{"type": "Text"}]},
  {"name": "Name", "components": [{"type": "Text"}, {"type": "InputField", "textComponent": "/Panel/Name#Text",
     "onEndEdit": [{"call": "/Panel/Label#Text.setText", "dynamic": true}]}]}]})";

// The result of find is used unchecked, so the name has to be a direct child of Panel that exists
// in the content above.
template <class T> T* part(GameWorld& g, const char* name) {
    return g.world->find(std::string("/Panel/") + name)->getComponent<T>();
}

} // namespace

TEST(DynamicBindings, WidgetsPassTheirNewValue) {
    GameWorld g;
    ASSERT_NE(g.build(panel), nullptr);
    EXPECT_EQ(g.log().count(LogLevel::error), 0u);
    // 6.5 lies exactly between two integers, so Steps shows the rounding rule: half to even gives
    // 6, where rounding half up would give 7.
    part<Slider>(g, "Volume")->setValue(6.5f);
    EXPECT_FLOAT_EQ(part<Slider>(g, "Mirror")->value(), 6.5f);
    EXPECT_EQ(part<Scrollbar>(g, "Steps")->numberOfSteps(), 6) << "a float to an int rounds half to even";
    EXPECT_FLOAT_EQ(part<Slider>(g, "Fixed")->value(), 2.0f) << "a fixed argument stays fixed";

    part<Toggle>(g, "Mute")->setIsOn(true);
    EXPECT_TRUE(part<Toggle>(g, "Echo")->isOn());

    auto* field = part<InputField>(g, "Name");
    field->setText("Ann");
    // The edit is opened and then closed so that onEndEdit has an edit to end; its binding carries
    // the typed string to Label.
    field->activate();
    field->deactivate();
    EXPECT_EQ(part<Text>(g, "Label")->text, "Ann");

    // Invoked without a value, a dynamic binding passes zero.
    part<Slider>(g, "Volume")->onValueChanged.invoke();
    // Mirror held 6.5 until now, so reading 0 proves that the call reached it and did not leave
    // the old value standing.
    EXPECT_FLOAT_EQ(part<Slider>(g, "Mirror")->value(), 0.0f);

    Json written = part<Slider>(g, "Volume")->type()->write(*part<Slider>(g, "Volume"));
    // The whole object is compared, so a dynamic binding must be written without an "arg" key.
    EXPECT_EQ(written["onValueChanged"][0], (Json{{"call", "/Panel/Mirror#Slider.setValue"}, {"dynamic", true}}));
    EXPECT_EQ(written["onValueChanged"][2]["arg"], 2.0);
}

TEST(DynamicBindings, MisuseIsAContentError) {
    // Each binding becomes the first entry of onValueChanged, which is why the third message has
    // index 0 in its path.
    struct Case {
        const char* binding;
        const char* message;
    } cases[] = {
        {R"({"call": "/Panel#Slider.setValue", "dynamic": true, "arg": 1})", "is dynamic and has an \"arg\""},
        {R"({"call": "/Panel#Button.click", "dynamic": true})", "dynamic values are bools, numbers or strings"},
        {R"({"call": "/Panel#Slider.setValue", "dynamic": "yes"})", "/onValueChanged/0/dynamic: expected true or false"},
    };
    for (const Case& c : cases) {
        // A new world for each case starts a new log, so a message from one case cannot satisfy
        // the next.
        GameWorld g;
        g.build(std::string(R"({"name": "Panel", "components": [{"type": "Button"}, {"type": "Slider", "onValueChanged": [)") +
                c.binding + "]}]}");
        bool found = false;
        for (const LogEntry& e : g.log().entries()) found = found || e.text.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << c.binding;
    }
}
