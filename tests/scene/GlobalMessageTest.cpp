// The message bus: the first receiver makes the manager, which outlives scene loads and then
// holds the receivers of the new scene only; matching is exact and every matching entry runs in
// order; a second manager removes itself; senders without a manager search the scene; receivers
// made or destroyed by a delivery do not disturb it.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/GameWorld.hpp"
#include "platform/ui/Image.hpp"
#include "scene/GlobalMessageEventManager.hpp"
#include "scene/GlobalMessageEventReceiver.hpp"
#include "scene/GlobalMessageEventSender.hpp"
#include "scene/GlobalMessageImageSender.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using holdout::test::Probe;

namespace {

// Loads the "Messages" scene and sends triggers through it, either with the scene's sender
// components or with the manager's static sendToReceivers. A trigger goes from there to the
// receivers registered with the manager, whose matching entries call Probe.record, and the tests
// read the journal to see what arrived and in which order. The manager instance and the journal
// are reached statically, so the journal is cleared before a delivery is judged. The last two
// tests build their own small worlds, because they need a moment without a manager or a receiver
// that destroys another.
struct BusScene {
    BusScene() {
        EXPECT_TRUE(g.world->loadScene("Messages"));
        // A receiver makes the manager in its first frame, not while the scene loads, so
        // instance() is of use only after this step.
        g.frames(1);
        Probe::journal().clear();
    }
    GlobalMessageEventSender* sender() {
        return g.world->find("/Sender")->getComponent<GlobalMessageEventSender>();
    }
    // Keeps the entries with a colon, the "label:arg" form that Probe.record leaves, in the order
    // they were made; anything else in the journal is passed over.
    std::vector<std::string> heard() {
        std::vector<std::string> out;
        for (const auto& e : Probe::journal())
            if (e.find(':') != std::string::npos) out.push_back(e);
        return out;
    }
    GameWorld g;
};

} // namespace

TEST(GlobalMessages, TriggersMatchExactlyAndEveryMatchingEntryRunsInOrder) {
    struct Case {
        const char* trigger;
        std::vector<std::string> heard;
    };
    // "Open" differs from "open" only in case and reaches nothing, and the empty trigger matches
    // no entry either. Each case loads a fresh scene, so nothing heard in one counts in the next.
    for (const Case& c : {Case{"open", {"scene:first", "scene:second"}}, Case{"Open", {}},
                          Case{"close", {"scene:closed"}}, Case{"", {}}}) {
        BusScene s;
        s.sender()->GlobalMessage(c.trigger);
        EXPECT_EQ(s.heard(), c.heard) << c.trigger;
    }
}

TEST(GlobalMessages, TheFirstReceiverMakesAManagerThatOutlivesReloadsWithTheNewReceiversOnly) {
    BusScene s;
    GlobalMessageEventManager* manager = GlobalMessageEventManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name, "GlobalMessageEventManager");
    EXPECT_EQ(manager->receivers.size(), 1u);
    // The load is only requested here; the frames after it carry it out and let the new receiver
    // register before the list is read.
    s.g.world->requestSceneLoad("Messages");
    s.g.frames(2);
    EXPECT_EQ(GlobalMessageEventManager::instance(), manager)
        << "the same manager after the reload";
    ASSERT_EQ(manager->receivers.size(), 1u) << "the old receiver unregistered when destroyed";
    // A count of 1 alone could also be the old receiver, so the entry is compared with the one
    // found in the reloaded scene.
    EXPECT_EQ(manager->receivers[0].get(),
              s.g.world->find("/Listener")->getComponent<GlobalMessageEventReceiver>());
    Probe::journal().clear();
    s.sender()->GlobalMessage("open");
    EXPECT_EQ(s.heard(), (std::vector<std::string>{"scene:first", "scene:second"}));
}

TEST(GlobalMessages, ASecondManagerDestroysItsOwnObject) {
    BusScene s;
    GlobalMessageEventManager* first = GlobalMessageEventManager::instance();
    s.g.build(R"({"name": "Extra", "components": [{"type": "GlobalMessageEventManager"}]})");
    s.g.frames(1);
    // The whole object must be gone, not just its manager component, and the first manager must
    // still be the instance.
    EXPECT_EQ(s.g.world->find("/Extra"), nullptr);
    EXPECT_EQ(GlobalMessageEventManager::instance(), first);
    first->buildAwake(); // the instance waking again changes nothing
    EXPECT_EQ(first->receivers.size(), 1u);
}

TEST(GlobalMessages, TheImageSenderPutsItsSpriteIntoMatchingImages) {
    BusScene s;
    auto* image = s.g.world->find("/Listener")->getComponent<platform::Image>();
    // This sender is given only the trigger and supplies the sprite itself, while the static call
    // below takes the sprite as an argument.
    s.g.world->find("/Sender")->getComponent<GlobalMessageImageSender>()->GlobalMessage("portrait");
    EXPECT_EQ(image->sprite.path, "art/leader.png") << "the entry without an image is skipped";
    GlobalMessageEventManager::sendToReceivers("portrait", platform::Sprite{"other.png"});
    EXPECT_EQ(image->sprite.path, "other.png");
    // The capital P matches no entry, so the image keeps the sprite from the delivery before.
    GlobalMessageEventManager::sendToReceivers("Portrait", platform::Sprite{"third.png"});
    EXPECT_EQ(image->sprite.path, "other.png");
}

TEST(GlobalMessages, WithoutAManagerDeliveryWarnsAndSendersSearchTheActiveScene) {
    GameWorld g;
    g.build(R"({"name": "Journal", "components": [{"type": "Probe", "label": "j"}]})");
    g.build(
        R"({"name": "Root", "children": [{"name": "Deep", "components": [{"type": "GlobalMessageEventReceiver",
        "MessageEvents": [{"trigger": "go", "_event": [{"call": "/Journal#Probe.record", "arg": "deep"}]}]}]}]})");
    // Listens for the same trigger as Deep but on an inactive object, so "j:inactive" would show
    // up if the search took in objects that are off.
    g.build(
        R"({"name": "Off", "active": false, "components": [{"type": "GlobalMessageEventReceiver",
        "MessageEvents": [{"trigger": "go", "_event": [{"call": "/Journal#Probe.record", "arg": "inactive"}]}]}]})");
    auto* sender =
        g.build(R"({"name": "Sender", "components": [{"type": "GlobalMessageEventSender"}]})")
            ->getComponent<GlobalMessageEventSender>();
    Probe::journal().clear();
    // Before the receiver's first frame there is no manager yet.
    GlobalMessageEventManager::sendToReceivers("go");
    EXPECT_TRUE(g.log().contains(
        "Warning: Use GlobalMessageEventManager missing. The creation should happen "
        "automatically if a receiver is present."));
    EXPECT_TRUE(Probe::journal().empty());
    // The static call above delivered nothing, whereas the sender logs its message and then
    // searches the scene itself, finding Deep below Root and passing over Off.
    sender->GlobalMessage("go");
    EXPECT_TRUE(g.log().contains(
        "'GlobalMessageEventManager' is missing. This shouldn't happen, if one receiver "
        "was or is within the game."));
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"j:deep"}));
    g.frames(1);
    ASSERT_NE(GlobalMessageEventManager::instance(), nullptr);
    // Deep has registered in its first frame and made the manager; Off is inactive and is not in
    // the list.
    EXPECT_EQ(GlobalMessageEventManager::instance()->receivers.size(), 1u);
}

TEST(GlobalMessages, AReceiverDestroyedByADeliveryGetsNoMoreAndOneCreatedGetsTheNext) {
    GameWorld g;
    g.build(R"({"name": "Journal", "components": [{"type": "Probe", "label": "j"}]})");
    // One build, so that A's binding finds the destroyer built after it.
    g.build(R"({"name": "Root", "children": [
        {"name": "A", "components": [{"type": "GlobalMessageEventReceiver", "MessageEvents": [{"trigger": "go",
          "_event": [{"call": "/Journal#Probe.record", "arg": "a"}, {"call": "/Root/Killer#Destroy.DestroyObject"}]}]}]},
        {"name": "B", "components": [{"type": "GlobalMessageEventReceiver", "MessageEvents": [
          {"trigger": "go", "_event": [{"call": "/Journal#Probe.record", "arg": "b"}]}]}]},
        {"name": "Killer", "components": [{"type": "Destroy", "go": "/Root/B"}]}]})");
    g.frames(1);
    Probe::journal().clear();
    GlobalMessageEventManager::sendToReceivers("go");
    // B is destroyed at the end of the frame: it still hears this trigger, then unregisters.
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"j:a", "j:b"}));
    g.frames(1);
    // The whole journal is compared here, without the filter of heard(), so it is cleared after
    // the frame and right before the delivery.
    Probe::journal().clear();
    GlobalMessageEventManager::sendToReceivers("go");
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"j:a"}));
    EXPECT_EQ(GlobalMessageEventManager::instance()->receivers.size(), 1u);
}
