// Wiring checks: the scene's bindings are read from the built objects (every event list of
// every component, found through the declared fields), the cards from their prototypes, and
// each finding is located in the file that writes it.
#include "tools/WiringCheck.hpp"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "flow/CardStack.hpp"
#include "platform/data/AssetDatabase.hpp"
#include "platform/data/ComponentType.hpp"
#include "platform/event/EventList.hpp"
#include "platform/world/World.hpp"
#include "rules/EventScript.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueDependentConditionalImages.hpp"
#include "rules/valueDependentImages.hpp"
#include "rules/valueDependentObjects.hpp"
#include "rules/valueDependentTexts.hpp"
#include "rules/valueDependentTimer.hpp"
#include "tools/FieldWalk.hpp"

namespace holdout::tools {
namespace {

using platform::Component;
using platform::EventList;
using platform::GameObject;
using platform::Json;
using platform::LogLevel;

// Walks depth first: an object's own components come before those of its children, so the result
// follows the hierarchy from the top. Activity is not looked at, which is how components of
// inactive objects get in. The pointers are borrowed from the objects, and `out` is appended to,
// so several roots can share one vector.
void collect(GameObject& go, std::vector<Component*>& out) {
    for (const auto& c : go.components())
        out.push_back(c.get());
    for (const auto& child : go.children())
        collect(*child, out);
}

// A depth-first search in which components are the nodes and bindings the edges. If OnMin calls a
// delay component and the delay's own list calls executeGameover, the first call finds only the
// delay, steps into its lists and returns true from there.
bool reaches(const EventList& list, std::unordered_set<const Component*>& visited) {
    for (const platform::Binding& b : list.bindings()) {
        // A callback or a binding without a resolved operation gives no operation name to compare,
        // so the search passes over it.
        if (b.isCallback() || !b.operation()) continue;
        const platform::ComponentType* type = b.componentType();
        // A game over announced ahead of its reload (a game-over screen that waits for the
        // player) ends the reign as executing it at once does.
        if (type && type->isA("GameStateManager") &&
            (b.operation()->name == "executeGameover" || b.operation()->name == "announceGameover"))
            return true;
        // The game over test above needs only the declared type and the operation name; from here
        // on a live component is required, because its lists are to be read.
        Component* target = b.targetComponent();
        // insert() reports false for a component already in the set. That ends cycles, such as two
        // components calling each other, and loses nothing: a finished visit that had found a game
        // over would have ended the search, and an unfinished one is still being walked by an
        // outer call.
        if (!target || !visited.insert(target).second) continue;
        bool found = false;
        // The walk is not told to stop, so `found ||` keeps an earlier hit and spares the
        // recursion for the remaining lists. All lists of the target count, whichever of its
        // operations the binding calls.
        FieldWalk::each<EventList>(*target, [&](EventList& inner, const std::string&) {
            found = found || reaches(inner, visited);
        });
        if (found) return true;
    }
    return false;
}

// The JSON object among `list` that builds an object named `name`, or nullptr.
const Json* objectNamed(const Json& list, std::string_view name, std::size_t& index) {
    if (!list.is_array()) return nullptr;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& o = list[i];
        if (!o.is_object()) continue;
        auto n = o.find("name");
        if (n != o.end() && n->is_string() && n->get_ref<const std::string&>() == name) {
            // `index` is written only on a match, and the first object of that name wins.
            index = i;
            return &o;
        }
    }
    return nullptr;
}

// The names are compared exactly with a binding's operation name in checkDeck, whose message
// spells out the same five; keep the two in step.
const char* const choiceOperations[] = {"leftSwipe", "rightSwipe", "upSwipe", "downSwipe",
                                        "additionalChoices"};

} // namespace

// sceneFile_ is built from scene_, not from the moved-from parameter, and so relies on scene_
// being declared before it in the class. The world is kept by reference and must outlive the
// check.
WiringCheck::WiringCheck(platform::World& world, std::string scene, Report report)
    : world_(world), scene_(std::move(scene)),
      sceneFile_(world.assets().resolve("scenes/" + scene_ + ".json")), report_(std::move(report)) {
}

// Each query starts with an empty set. Sharing one between queries would make a component seen for
// OnMin look like a dead end for OnMax.
bool WiringCheck::reachesGameOver(const EventList& list) {
    std::unordered_set<const Component*> visited;
    return reaches(list, visited);
}

std::vector<Component*> WiringCheck::sceneComponents() const {
    std::vector<Component*> out;
    if (platform::Scene* scene = world_.activeScene())
        for (const auto& root : scene->roots())
            collect(*root, out);
    return out;
}

// Goes from the built object back to the text: follows the names from the root down through
// "objects" and "children", then picks the component by its rank within its type. A result ends
// like "/objects/0/children/2/components/1: ". Wherever the file and the built scene part ways,
// the answer is the file name alone.
std::string WiringCheck::where(const Component& component) const {
    const std::string fallback = sceneFile_ + ": ";
    GameObject* go = component.gameObject();
    if (!go) return fallback;
    std::vector<const GameObject*> chain;
    for (const GameObject* at = go; at; at = at->parent())
        chain.push_back(at);
    std::reverse(chain.begin(), chain.end());
    std::string error;
    const Json* scene = world_.assets().sceneData(scene_, &error);
    // The contains test has to come before the lookup below: on a const Json, operator[] cannot
    // insert a missing key and must not be asked for one.
    if (!scene || !scene->is_object() || !scene->contains("objects")) return fallback;
    const Json* list = &(*scene)["objects"];
    const Json* object = nullptr;
    std::string path = "/objects";
    for (const GameObject* step : chain) {
        std::size_t index = 0;
        object = objectNamed(*list, step->name, index);
        if (!object) return fallback;
        path += "/" + std::to_string(index);
        // Stops before the "children" lookup, since the component's own object need not have any.
        if (step == go) break;
        auto children = object->find("children");
        if (children == object->end()) return fallback;
        list = &*children;
        path += "/children";
    }
    // The component: the same place among the object's components of its type.
    std::size_t ofType = 0;
    // Counts the components of the same type that precede this one: for the second of two Text
    // components ofType ends as 1.
    for (const auto& c : go->components()) {
        if (c.get() == &component) break;
        if (c->type() == component.type()) ++ofType;
    }
    auto components = object->find("components");
    if (components == object->end() || !components->is_array()) return fallback;
    for (std::size_t i = 0; i < components->size(); ++i) {
        const Json& c = (*components)[i];
        auto type = c.is_object() ? c.find("type") : c.end();
        if (!c.is_object() || type == c.end() || !type->is_string() ||
            type->get_ref<const std::string&>() != component.typeName())
            continue;
        // The count is tested before it is lowered. With ofType 1, the first entry of the type
        // lowers it to 0 and the second returns; `i` is the place among all components, as a JSON
        // path needs.
        if (ofType-- == 0)
            return sceneFile_ + ": " + path + "/components/" + std::to_string(i) + ": ";
    }
    return fallback;
}

std::string WiringCheck::templateFile(const std::string& name) const {
    return world_.assets().resolve("templates/" + name + ".json");
}

void WiringCheck::checkScene() {
    for (Component* c : sceneComponents())
        if (auto* deck = GameObject::as<CardStack>(*c)) checkDeck(*deck);
    checkValues();
    checkValueBindings();
}

// One binding to any of the choice operations is enough. The target is compared by address, so a
// call to another deck's leftSwipe does not count for this one.
void WiringCheck::checkDeck(CardStack& deck) {
    const std::string name = "deck '" + deck.gameObject()->path() + "'";
    bool called = false;
    for (Component* c : sceneComponents()) {
        FieldWalk::each<EventList>(*c, [&](EventList& list, const std::string&) {
            for (const platform::Binding& b : list.bindings())
                if (b.targetComponent() == &deck && b.operation() &&
                    std::find(std::begin(choiceOperations), std::end(choiceOperations),
                              b.operation()->name) != std::end(choiceOperations))
                    called = true;
        });
        if (called) break;
    }
    if (!called)
        report_(LogLevel::error,
                where(deck) + name +
                    ": no event list calls its choices (leftSwipe, rightSwipe, upSwipe, downSwipe, "
                    "additionalChoices), so swiping does nothing; bind a Swipe's "
                    "usualSwipes.swipeLeft and swipeRight to \"" +
                    deck.gameObject()->path() + "#CardStack.leftSwipe\" and \"rightSwipe\"");
    if (!deck.CardParent)
        report_(LogLevel::error,
                where(deck) + name +
                    ": no CardParent, so no card ever appears; set it to the object the cards are "
                    "made under (\"/Canvas/CardArea\")");
}

void WiringCheck::checkValues() {
    std::vector<ValueScript*> values;
    for (Component* c : sceneComponents())
        if (auto* v = GameObject::as<ValueScript>(*c)) values.push_back(v);
    // Without values or without a deck there is no reign to end, so such a scene gets no warnings
    // here.
    if (values.empty() || !CardStack::instance()) return;
    bool anyEnds = false;
    for (ValueScript* v : values) {
        // One limit that ends the reign is enough for a value. Values without a meter are followed
        // too, because they count towards anyEnds.
        const bool ends = reachesGameOver(v->events.OnMin) || reachesGameOver(v->events.OnMax);
        anyEnds = anyEnds || ends;
        // A value on a meter is one the player watches: its limits are where reigns end.
        if (!ends && v->UserInterface.uiSlider)
            report_(LogLevel::warning,
                    where(*v) + "value '" + v->valueTypeName() +
                        "' is shown on a meter but neither its events.OnMin nor its events.OnMax "
                        "leads to \"/...#GameStateManager.executeGameover\", so no reign ends "
                        "there");
    }
    if (!anyEnds)
        report_(LogLevel::warning, sceneFile_ +
                                       ": no value's events.OnMin or events.OnMax leads to "
                                       "GameStateManager.executeGameover, so a reign never ends");
}

// The value-bound components read the first script of a value type: one bound to a type that no
// ValueScript of the scene holds shows nothing (the images, texts and conditional images log an
// error at every refresh in play).
void WiringCheck::checkValueBindings() {
    // Filled completely before any follower is looked at, since a follower may come earlier in the
    // hierarchy than the ValueScript it reads.
    std::set<valueDefinitions::values> held;
    for (Component* c : sceneComponents())
        if (auto* v = GameObject::as<ValueScript>(*c)) held.insert(v->valueType);
    auto need = [&](const Component& c, valueDefinitions::values type, const char* field) {
        if (held.contains(type)) return;
        report_(LogLevel::warning,
                where(c) + std::string(c.typeName()) + " follows value '" +
                    std::string(valueDefinitions::nameOf(type)) + "' (" + field +
                    "), but no ValueScript of the scene holds it, so it shows nothing");
    };
    // The timer is checked only when its cycle length is taken from a value; otherwise its
    // timeCycleValue is left alone.
    for (Component* c : sceneComponents()) {
        if (auto* i = GameObject::as<valueDependentImages>(*c))
            need(*i, i->modifier, "modifier");
        else if (auto* t = GameObject::as<valueDependentTexts>(*c))
            need(*t, t->modifier, "modifier");
        else if (auto* o = GameObject::as<valueDependentObjects>(*c))
            need(*o, o->modifier, "modifier");
        else if (auto* ci = GameObject::as<valueDependentConditionalImages>(*c))
            need(*ci, ci->modifier, "modifier");
        else if (auto* tm = GameObject::as<valueDependentTimer>(*c);
                 tm && tm->deltaTimeCycleFromValue)
            need(*tm, tm->timeCycleValue, "timeCycleValue");
    }
}

void WiringCheck::checkCards() {
    for (Component* c : sceneComponents())
        if (auto* deck = GameObject::as<CardStack>(*c)) checkDeckCards(*deck);
}

void WiringCheck::checkDeckCards(CardStack& deck) {
    const std::string name = "deck '" + deck.gameObject()->path() + "'";
    // Kept apart from `shown`: only group membership satisfies the follow-up check. A follow-up
    // that is merely the fallback or a high priority card is still reported.
    std::set<std::string> grouped;
    for (const CardStack::cardCategory& group : deck.allCards)
        for (const platform::TemplateRef& card : group.groupCards)
            if (!card.empty()) grouped.insert(card.name());
    // Cards the deck shows: a template without an EventScript is never drawn.
    std::set<std::string> shown = grouped;
    for (const platform::TemplateRef& card : deck.highPriorityCards)
        if (!card.empty()) shown.insert(card.name());
    if (!deck.fallBackCard.empty()) shown.insert(deck.fallBackCard.name());
    // Being a set, `shown` names a card once even when several groups hold it.
    for (const std::string& card : shown) {
        if (!world_.assets().fileExists("templates/" + card + ".json")) continue; // reported
        GameObject* prototype = world_.prototype(card);
        if (prototype && !prototype->getComponent<EventScript>())
            report_(LogLevel::error,
                    templateFile(card) + ": card '" + card + "' of " + name +
                        " has no EventScript component, so it is never drawn; give the template "
                        "one (or extend a card template that has one)");
    }
    // Follow-ups written by any card: the deck counts draws per group, and restores a shown
    // card by its place in a group.
    for (const std::string& card : world_.assets().templateNames()) {
        GameObject* prototype = world_.prototype(card);
        if (!prototype) continue;
        const auto& components = prototype->components();
        // An index loop, because `k` goes into the reported path; each EventScript of the card is
        // examined.
        for (std::size_t k = 0; k < components.size(); ++k) {
            auto* script = GameObject::as<EventScript>(*components[k]);
            if (!script) continue;
            FieldWalk::each<platform::TemplateRef>(
                *script, [&](platform::TemplateRef& ref, const std::string& path) {
                    // The suffix test accepts followUpCard at any depth of the script's fields and
                    // passes over its other template references. An empty reference means no
                    // follow-up.
                    if (ref.empty() || grouped.count(ref.name()) || !path.ends_with("followUpCard"))
                        return;
                    report_(LogLevel::error,
                            templateFile(card) + ": /components/" + std::to_string(k) + "/" + path +
                                ": follow-up card '" + ref.name() + "' is in no group of " + name +
                                " (allCards), so its draws are not counted and a restart "
                                "shows the fallback card in its place; add it to a group (with "
                                "\"isDrawable\": false on the card when it comes only as a "
                                "follow-up)");
                });
        }
    }
}

} // namespace holdout::tools
