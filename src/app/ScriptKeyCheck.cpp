// The key names and dealt cards of a script checked against the keys the game knows and the
// cards its deck holds, before the script runs.
#include "app/ScriptKeyCheck.hpp"

#include <algorithm>
#include <functional>

#include "flow/CardStack.hpp"
#include "platform/data/NearestNames.hpp"
#include "platform/input/Input.hpp"
#include "platform/world/World.hpp"
#include "tools/FieldWalk.hpp"

namespace holdout::app {

namespace {

// The key names a script may press: the platform's key set and every further key name the
// scene's components give (a `keyCode` field).
std::vector<std::string_view> knownKeys(platform::World& world, std::vector<std::string>& store) {
    // The result holds views, not copies: those for the scene's names point into `store`, which
    // the caller must keep alive and unchanged while it uses the list.
    std::vector<std::string_view> names;
    for (const auto& e : platform::EnumTraits<platform::KeyCode>::entries())
        names.push_back(e.name);
    std::vector<platform::Component*> components;
    // A std::function, because a lambda held in `auto` cannot call itself by name; it takes in an
    // object's components and then those of all its descendants.
    std::function<void(platform::GameObject&)> collect = [&](platform::GameObject& go) {
        for (const auto& c : go.components())
            components.push_back(c.get());
        for (const auto& child : go.children())
            collect(*child);
    };
    // Without an active scene only the platform's own key names are known.
    if (platform::Scene* scene = world.activeScene())
        for (const auto& root : scene->roots())
            collect(*root);
    for (platform::Component* c : components)
        tools::FieldWalk::each<std::string>(*c, [&](std::string& value, const std::string& path) {
            // Compares the end of the path, so a keyCode field nested inside another field is
            // found too. Empty fields name no key and are skipped.
            if (!value.empty() && path.ends_with("keyCode")) store.push_back(value);
        });
    // Views are taken only once `store` is complete: a later push_back could move the strings and
    // leave earlier views dangling.
    for (const std::string& name : store)
        names.push_back(name);
    return names;
}

} // namespace

// "script line 3: unknown key 'Lefft'; did you mean LeftArrow?" for the first key command
// whose name no key has, else "".
std::string ScriptKeyCheck::unknownKey(const headless::Script& script, platform::World& world) {
    // Lives here and not in knownKeys(), since `names` points into it for the whole loop.
    std::vector<std::string> store;
    std::vector<std::string_view> names;
    bool listed = false;
    for (const headless::ScriptCommand& command : script.commands()) {
        if (command.kind != headless::ScriptCommand::Kind::Key) continue;
        // The scene is walked at the first key command and the list then reused; a script without
        // key commands never causes the walk.
        if (!listed) {
            names = knownKeys(world, store);
            listed = true;
        }
        if (std::find(names.begin(), names.end(), command.text) != names.end()) continue;
        std::string hint = platform::NearestNames::didYouMean(command.text, names, 3);
        // With no name close enough to suggest, the message lists the usual keys instead.
        return "script line " + std::to_string(command.line) + ": unknown key '" + command.text +
               "'" +
               (hint.empty() ? "; keys are LeftArrow, RightArrow, UpArrow, DownArrow, Space, "
                               "Escape, Return, Tab, LeftShift, RightShift, A...Z, "
                               "Alpha0...Alpha9 and the names of keyCode fields"
                             : "; " + hint);
    }
    return {};
}

// Stops at the first deal command that cannot work and names its line. The deck is looked up once,
// at the first deal command, so a script that deals nothing passes even in a scene without a deck.
std::string ScriptKeyCheck::unknownCard(const headless::Script& script, platform::World& world) {
    // CardStack::instance() takes no world, so the scope has to be in place before it is called.
    platform::World::Scope scope(world);
    const CardStack* stack = nullptr;
    bool looked = false;
    std::vector<std::string> names;
    for (const headless::ScriptCommand& command : script.commands()) {
        if (command.kind != headless::ScriptCommand::Kind::Deal) continue;
        const std::string line = "script line " + std::to_string(command.line) + ": ";
        if (!looked) {
            stack = CardStack::instance();
            if (stack) names = stack->cardNames();
            looked = true;
        }
        // Without a deck no card can be dealt, so the first deal command is already the problem.
        if (!stack) return line + "'deal " + command.text + "' needs a deck (CardStack) in the scene";
        if (stack->holdsCard(platform::TemplateRef(command.text))) continue;
        // Views into `names`, built only for the message; the test itself is left to the deck.
        std::vector<std::string_view> candidates(names.begin(), names.end());
        std::string hint = platform::NearestNames::didYouMean(command.text, candidates, 3);
        return line + "'" + command.text + "' is not a card of the deck" +
               (hint.empty() ? "; the script's 'explain' lists the deck's cards" : "; " + hint);
    }
    return {};
}

std::string ScriptKeyCheck::problem(const headless::Script& script, platform::World& world) {
    std::string found = unknownKey(script, world);
    return found.empty() ? unknownCard(script, world) : found;
}

} // namespace holdout::app
