// Image: the fill amount stays within 0..1 however it is set, and an image reads from designer
// JSON through its registered type and writes back in declared field order.
#include "platform/ui/Image.hpp"

#include <gtest/gtest.h>

#include "UiScene.hpp"
#include "platform/data/LoadContext.hpp"

using namespace holdout::platform;

namespace {
class WidgetImage : public holdout::test::UiScene {};
} // namespace

TEST_F(WidgetImage, FillAmountIsClampedBySetterAndBinding) {
    auto* img = add<Image>("Bar");
    struct Case {
        float in, want;
    };
    for (Case c : {Case{0.25f, 0.25f}, Case{-0.5f, 0.0f}, Case{1.7f, 1.0f}, Case{1.0f, 1.0f}}) {
        img->setFillAmount(c.in);
        EXPECT_EQ(img->fillAmount(), c.want) << c.in;
    }
    // The binding route: the operation is found by name and invoked with a Float argument, so 2.0
    // has to come back as 1 here too.
    const Operation* op = TypeRegistry::global().find("Image")->operation("setFillAmount");
    ASSERT_NE(op, nullptr);
    Argument arg;
    arg.kind = ArgumentKind::Float;
    arg.floatValue = 2.0f;
    op->invoke(*img, arg);
    EXPECT_EQ(img->fillAmount(), 1.0f);
}

TEST_F(WidgetImage, FillAmountLoadedOutOfRangeIsClampedWhenTheImageWakes) {
    // The loaded 4 is read back straight after instantiate, with no frame stepped in between, so
    // it must already have been clamped by then.
    auto data = parseJson(R"({"name": "Bar", "components": [{"type": "Image", "fillAmount": 4}]})");
    ASSERT_TRUE(data);
    GameObject* go = world.instantiate(*data, nullptr, "test");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->getComponent<Image>()->fillAmount(), 1.0f);
}

TEST_F(WidgetImage, ReadsFromJsonThroughItsTypeAndWritesBackInDeclaredOrder) {
    const ComponentType* type = TypeRegistry::global().find("Image");
    ASSERT_NE(type, nullptr);
    auto* img = add<Image>("Icon");
    LoadContext ctx("icon.json");
    // Logging is switched off for the load; messages are still collected in the context, and the
    // error check below prints the first one on failure.
    ctx.setLogging(false);
    // The parser has to accept the comment line inside the literal.
    auto data = parseJson(R"({
        // designer order differs from the declared order
        "fillAmount": 0.25, "imageType": "Filled", "sprite": "art/items/medkit.png",
        "color": "#FF0000", "fillMethod": 0, "preserveAspect": true
    })");
    ASSERT_TRUE(data);
    type->fields().readObject(*img, *data, ctx);

    EXPECT_EQ(ctx.errorCount(), 0) << (ctx.messages().empty() ? "" : ctx.messages()[0]);
    EXPECT_EQ(img->type, ImageType::Filled);
    EXPECT_EQ(img->fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(img->sprite.path, "art/items/medkit.png");
    EXPECT_EQ(img->color, (Color{1, 0, 0, 1}));
    // The two dumps are compared as text, so order and number form count. The name Filled comes
    // back as 3, the hex colour as four floats, and the keys the input left out (raycastTarget,
    // fillOrigin, fillClockwise) appear with their defaults.
    auto expected = parseJson(R"({
        "color": {"r": 1.0, "g": 0.0, "b": 0.0, "a": 1.0}, "raycastTarget": true,
        "sprite": "art/items/medkit.png", "imageType": 3, "fillMethod": 0, "fillOrigin": 0,
        "fillAmount": 0.25, "fillClockwise": true, "preserveAspect": true
    })");
    EXPECT_EQ(type->write(*img).dump(), expected->dump());
}
