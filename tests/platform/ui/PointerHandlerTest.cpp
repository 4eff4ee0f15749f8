// Pointer down and up on any widget that catches the pointer: the handlers of the nearest object
// with one hear the press (a plain image, not only a Selectable), the same handlers hear the
// release wherever it happens, a graphic that does not catch the pointer passes the press to
// what lies below it, and a heard press belongs to the interface (the card's swipe leaves it).
#include <gtest/gtest.h>

#include <vector>

#include "UiScene.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerHandler.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiPointerRouter.hpp"

using namespace holdout::platform;

namespace {

class Recorder final : public PointerHandler {
public:
    std::vector<std::string>* journal = nullptr;
    std::string name;
    void pointerDown() override { journal->push_back(name + " down"); }
    void pointerUp() override { journal->push_back(name + " up"); }
    static void describe(TypeBuilder<Recorder>&) {}
};

class PointerHandling : public holdout::test::UiScene {
protected:
    PointerHandling() {
        if (!TypeRegistry::global().find("PointerRecorder"))
            TypeRegistry::global().add<Recorder>("PointerRecorder");
        world.input().setScreenSize(540, 960);
        canvas = world.createObject("Canvas");
        canvas->addComponent<Canvas>()->referenceResolution = {540, 960};
        canvas->addComponent<RectTransform>();
    }
    GameObject* panel(const std::string& name, GameObject* parent, Rect r) {
        auto* rt = add<RectTransform>(name, parent);
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        rt->gameObject()->addComponent<Image>();
        return rt->gameObject();
    }
    Recorder* recorder(GameObject* on, const std::string& name) {
        auto* r = on->addComponent<Recorder>();
        r->journal = &journal;
        r->name = name;
        return r;
    }
    void step() { world.step(1.0f / 60.0f); }
    void press(Vector2 at) {
        world.input().pointerPress(at);
        step();
    }
    void release(Vector2 at) {
        world.input().pointerRelease(at);
        step();
    }

    GameObject* canvas = nullptr;
    std::vector<std::string> journal;
};

} // namespace

TEST_F(PointerHandling, ThePlainImageHitHearsDownAndUpEvenWhenReleasedElsewhere) {
    GameObject* plate = panel("Plate", canvas, {100, 100, 100, 100});
    recorder(plate, "plate");
    press({150, 150});
    EXPECT_EQ(journal, (std::vector<std::string>{"plate down"}));
    EXPECT_TRUE(UiPointerRouter::of(world).pointerCaptured()) << "a heard press is the interface's";
    release({500, 900});
    EXPECT_EQ(journal, (std::vector<std::string>{"plate down", "plate up"}));
    press({400, 400});
    release({400, 400});
    EXPECT_EQ(journal.size(), 2u) << "nothing there";
    EXPECT_FALSE(UiPointerRouter::of(world).pointerCaptured());
}

TEST_F(PointerHandling, TheNearestObjectWithHandlersHearsAndGraphicsThatDoNotCatchPassThrough) {
    GameObject* card = panel("Card", canvas, {0, 0, 300, 300});
    recorder(card, "card");
    GameObject* icon = panel("Icon", card, {10, 10, 50, 50}); // no handler: the card's hear it
    GameObject* badge = panel("Badge", card, {100, 100, 50, 50});
    recorder(badge, "badge one");
    recorder(badge, "badge two");
    GameObject* glass = panel("Glass", canvas, {0, 0, 540, 960}); // above everything, not catching
    glass->getComponent<Image>()->raycastTarget = false;
    (void)icon;
    press({20, 20});
    release({20, 20});
    press({120, 120});
    release({120, 120});
    EXPECT_EQ(journal,
              (std::vector<std::string>{"card down", "card up", "badge one down", "badge two down",
                                        "badge one up", "badge two up"}));
}

TEST_F(PointerHandling, AHandlerDestroyedOrSwitchedOffWhileHeldIsNotToldOfTheRelease) {
    GameObject* plate = panel("Plate", canvas, {100, 100, 100, 100});
    Recorder* r = recorder(plate, "plate");
    press({150, 150});
    r->destroy();
    step();
    release({150, 150});
    EXPECT_EQ(journal, (std::vector<std::string>{"plate down"}));
}
