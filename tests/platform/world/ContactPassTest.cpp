// The 2D overlap test: a new overlap of two colliders on different objects is told once to the
// listeners of both objects (as a trigger entry when either collider is a trigger), staying in
// contact tells nothing more, parting and touching again tells again, positions follow the
// parent chain and its scale, switched-off colliders take no part, and a collider on a widget
// covers the widget's laid-out rectangle (a dragged card meeting a drop zone).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/UiScene.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/world/BoxCollider2D.hpp"
#include "platform/world/ContactListener.hpp"

using namespace holdout::platform;

namespace {

class Listener final : public Component, public ContactListener {
public:
    std::vector<std::string> heard;
    void contactBegan(GameObject& other) override { heard.push_back("contact " + other.name); }
    void triggerEntered(GameObject& other) override { heard.push_back("enter " + other.name); }
    static void describe(TypeBuilder<Listener>&) {}
};

class Contacts : public holdout::test::UiScene {
protected:
    Contacts() {
        if (!TypeRegistry::global().find("ContactRecorder"))
            TypeRegistry::global().add<Listener>("ContactRecorder");
    }
    GameObject* body(const std::string& name, Vector2 at, Vector2 size, bool trigger = false,
                     GameObject* parent = nullptr) {
        GameObject* o = world.createObject(name, parent);
        o->transform.position = {at.x, at.y, 0};
        auto* c = o->addComponent<BoxCollider2D>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }
    void step() { world.step(1.0f / 60.0f); }
};

} // namespace

TEST_F(Contacts, ANewOverlapIsToldOnceToBothSidesAndAgainAfterParting) {
    GameObject* a = body("A", {0, 0}, {2, 2});
    GameObject* b = body("B", {5, 0}, {2, 2});
    auto* la = a->addComponent<Listener>();
    auto* lb = b->addComponent<Listener>();
    step();
    EXPECT_TRUE(la->heard.empty());
    b->transform.position.x = 1.5f; // edges 1 and 0.5: overlapping
    step();
    step();
    EXPECT_EQ(la->heard, (std::vector<std::string>{"contact B"}));
    EXPECT_EQ(lb->heard, (std::vector<std::string>{"contact A"}));
    b->transform.position.x = 2.0f; // edges meet exactly: not an overlap
    step();
    b->transform.position.x = 1.0f;
    step();
    EXPECT_EQ(la->heard.size(), 2u);
}

TEST_F(Contacts, TriggersEntriesScaledParentsAndDisabledColliders) {
    struct Case {
        const char* what;
        bool trigger;
        float parentScale;
        bool disabled;
        std::vector<std::string> heard;
    };
    for (const Case& c :
         {Case{"solid", false, 1, false, {"contact Mover"}},
          Case{"trigger", true, 1, false, {"enter Mover"}},
          Case{"scaled far", false, 0.25f, false, {}}, Case{"disabled", false, 1, true, {}}}) {
        GameObject* zone = body(std::string("Zone ") + c.what, {0, 0}, {2, 2}, c.trigger);
        auto* listener = zone->addComponent<Listener>();
        GameObject* holder = world.createObject(std::string("Holder ") + c.what);
        holder->transform.scale = {c.parentScale, c.parentScale, 1};
        holder->transform.position = {100, 0, 0};
        // The mover's centre is at 1.5 for every scale; its width 2 is scaled with the holder.
        GameObject* mover = body("Mover", {-99.0f / c.parentScale + 0.5f / c.parentScale, 0},
                                 {2, 2}, false, holder);
        if (c.disabled) mover->getComponent<BoxCollider2D>()->setEnabled(false);
        step();
        EXPECT_EQ(listener->heard, c.heard) << c.what;
        zone->destroy();
        holder->destroy();
        step();
    }
}

TEST_F(Contacts, AWidgetsColliderFollowsItsLaidOutRectangle) {
    auto* screen = add<RectTransform>("Screen");
    screen->sizeDelta = {1000, 1000};
    auto widget = [&](const std::string& name, Vector2 at, Vector2 size, bool trigger) {
        auto* rt = add<RectTransform>(name, screen->gameObject());
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        auto* c = rt->gameObject()->addComponent<BoxCollider2D>();
        c->isTrigger = trigger;
        return rt;
    };
    RectTransform* zone = widget("Zone", {400, 0}, {100, 400}, true);
    RectTransform* card = widget("Card", {0, 0}, {600, 800}, false);
    auto* listener = zone->gameObject()->addComponent<Listener>();
    step();
    EXPECT_TRUE(listener->heard.empty()) << "card edge 300, zone from 350";
    card->anchoredPosition.x = 60; // the card's edge at 360: inside the zone; the transform unmoved
    step();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"enter Card"}));
    card->anchoredPosition.x = 0;
    step();                                                              // parted
    card->gameObject()->getComponent<BoxCollider2D>()->size = {1.2f, 1}; // 720 wide: edge at 360
    step();
    EXPECT_EQ(listener->heard.size(), 2u) << "size scales the widget's rectangle";
}
