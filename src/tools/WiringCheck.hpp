// The wiring checks of `holdout check`: what loads without a content error yet leaves a scene
// unplayable. Decks whose choices no list calls or without a card parent; meter values whose
// limits end no reign; card templates without an EventScript; follow-up cards in no group;
// value-bound components following a value no ValueScript holds. Runs on a scene after its
// first frame; the card checks build the templates as prototypes.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/log/Log.hpp"

namespace holdout::platform {
class Component;
class EventList;
class GameObject;
class World;
} // namespace holdout::platform

namespace holdout {
class CardStack;
}

namespace holdout::tools {

class WiringCheck {
public:
    using Report = std::function<void(platform::LogLevel, const std::string&)>;

    WiringCheck(platform::World& world, std::string scene, Report report);

    // The decks and the values of the scene.
    void checkScene();
    // The card templates the scene's decks hold or follow up with.
    void checkCards();

    // Whether invoking `list` reaches GameStateManager.executeGameover, directly or through the
    // lists of the components it calls (a delay, a switch).
    static bool reachesGameOver(const platform::EventList& list);

    // --- locating (shared with the other checks of a built scene)
    // "<scene file>: <JSON path of the component>: " where the scene file writes the component,
    // else "<scene file>: " and the object's path in the message.
    std::string where(const platform::Component& component) const;
    std::string templateFile(const std::string& name) const;
    // Every component of the scene's objects, the inactive ones too.
    std::vector<platform::Component*> sceneComponents() const;

private:
    void checkDeck(CardStack& deck);
    void checkValues();
    void checkValueBindings();
    void checkDeckCards(CardStack& deck);

    platform::World& world_;
    std::string scene_;
    std::string sceneFile_;
    Report report_;
};

} // namespace holdout::tools
