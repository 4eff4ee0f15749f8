// Keyboard focus. The widgets are gathered only when a navigation key goes down or the screen
// on top changes while the focus shows, so a frame without keys costs a handle check. Every
// move of the focus is traced ("focus" with the widget's path) for transcripts.
#include "platform/ui/KeyboardFocus.hpp"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/ModalScreen.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiPointerRouter.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {
namespace {

bool shiftHeld(const Input& input) {
    return input.key(KeyCode::LeftShift) || input.key(KeyCode::RightShift);
}

// A widget faded out completely is not shown, so it cannot take the focus either.
bool fadedOut(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()))
                if (group->enabled() && group->alpha <= 0.0f) return true;
    return false;
}

// The usable widgets of the tree from `from` on in drawing order (parents before children,
// siblings in order); `reached` turns true at `from` and stays so.
void gather(GameObject& object, const GameObject* from, bool& reached,
            std::vector<Selectable*>& out) {
    if (!object.alive() || !object.activeSelf()) return;
    if (&object == from) reached = true;
    if (reached)
        for (const auto& c : object.components())
            if (auto* s = dynamic_cast<Selectable*>(c.get());
                s && s->alive() && s->isInteractable())
                out.push_back(s);
    for (const auto& child : object.children())
        gather(*child, from, reached, out);
}

// The usable widgets drawn at or above `from` (everything for none): what lies under an open
// screen is left out, what is drawn over it (a clip shown over the fallen camp) is not. Roots go
// in their canvases' sorting order, as drawn.
std::vector<Selectable*> drawnFrom(World& world, const GameObject* from) {
    std::vector<GameObject*> roots;
    auto collect = [&](Scene& scene) {
        for (const auto& r : scene.roots())
            if (r->alive() && r->activeSelf()) roots.push_back(r.get());
    };
    if (Scene* scene = world.activeScene()) collect(*scene);
    collect(world.persistentScene());
    auto order = [](const GameObject* o) {
        const auto* canvas = o->getComponent<Canvas>();
        return canvas ? canvas->sortingOrder : 0;
    };
    std::stable_sort(roots.begin(), roots.end(),
                     [&](const GameObject* a, const GameObject* b) { return order(a) < order(b); });
    std::vector<Selectable*> out;
    bool reached = from == nullptr;
    for (GameObject* root : roots)
        gather(*root, from, reached, out);
    return out;
}

struct Placed {
    Selectable* widget;
    float top, left, height;
};

} // namespace

// --- frame ---------------------------------------------------------------------------------

void KeyboardFocus::update(World& world, Input& input, const UiPointerRouter& router) {
    const bool scopeChanged = followScope(world, router);
    if (!input.anyKeyDown()) return;
    keyboardInUse_ = true;
    const bool screenOpen = router.screenOpen();
    if (input.keyDown(KeyCode::Tab)) {
        input.consumeKeyDown(Input::keyName(KeyCode::Tab));
        move(world, router, shiftHeld(input) ? -1 : 1);
        return;
    }
    Selectable* current = focused();
    if (current && (input.keyDown(KeyCode::Return) || input.keyDown(KeyCode::Space))) {
        input.consumeKeyDown(Input::keyName(KeyCode::Return));
        input.consumeKeyDown(Input::keyName(KeyCode::Space));
        current->click();
        return;
    }
    // On the table the arrow keys belong to the card, and playing it puts the focus away (so a
    // screen that opens after the card, the fallen camp, leaves Return to that screen). In a
    // screen they move a focus that Tab has shown, and are left to the screen's own keys before.
    const bool arrow = input.keyDown(KeyCode::LeftArrow) || input.keyDown(KeyCode::RightArrow) ||
                       input.keyDown(KeyCode::UpArrow) || input.keyDown(KeyCode::DownArrow);
    if (!screenOpen && arrow) shown_ = false;
    if (!screenOpen || scopeChanged) return;
    struct Arrow {
        KeyCode key;
        bool horizontal;
        int sign;
    };
    static constexpr Arrow arrows[] = {{KeyCode::LeftArrow, true, -1},
                                       {KeyCode::RightArrow, true, 1},
                                       {KeyCode::UpArrow, false, -1},
                                       {KeyCode::DownArrow, false, 1}};
    for (const Arrow& a : arrows) {
        if (!input.keyDown(a.key)) continue;
        // Up on a vertical slider raises it, as down in reading order is a step forward.
        if (current && stepValue(*current, a.horizontal, a.horizontal ? a.sign : -a.sign)) {
            input.consumeKeyDown(Input::keyName(a.key));
            return;
        }
        // Up and down read a screen's list (a log, the history) with or without a focus.
        if (!a.horizontal)
            if (ScrollView* view = scrollViewIn(*router.topScreen()->gameObject())) {
                input.consumeKeyDown(Input::keyName(a.key));
                view->scrollBy(
                    {0.0f, static_cast<float>(a.sign) * scrollStep * view->viewRect().height});
                return;
            }
        if (!current) return;
        input.consumeKeyDown(Input::keyName(a.key));
        move(world, router, a.sign);
        return;
    }
}

ScrollView* KeyboardFocus::scrollViewIn(GameObject& object) {
    if (!object.alive() || !object.activeSelf()) return nullptr;
    for (const auto& c : object.components())
        if (auto* view = dynamic_cast<ScrollView*>(c.get());
            view && view->enabled() && view->vertical)
            return view;
    for (const auto& child : object.children())
        if (ScrollView* view = scrollViewIn(*child)) return view;
    return nullptr;
}

Selectable* KeyboardFocus::focused() const {
    Selectable* widget = focused_.get();
    return shown_ && widget && widget->isInteractable() ? widget : nullptr;
}

bool KeyboardFocus::followScope(World& world, const UiPointerRouter& router) {
    ModalScreen* top = router.topScreen();
    const bool table = top == nullptr;
    if (table == scopeIsTable_ && scope_.get() == top) return false;
    // Remember where the focus was in the scope it leaves (a screen closed, another opened).
    // A screen destroyed since reads as no screen: nothing of it is worth keeping.
    const bool leftKnown = scopeIsTable_ || scope_;
    ModalScreen* left = scopeIsTable_ ? nullptr : scope_.get();
    std::erase_if(remembered_, [&](const Remembered& r) {
        return !r.widget || (leftKnown && r.screen.get() == left);
    });
    if (Selectable* widget = focused_.get(); widget && leftKnown)
        remembered_.push_back({scope_, Handle<Selectable>(widget)});
    scope_.reset(top);
    scopeIsTable_ = table;
    focused_.reset();
    if (!shown_) return true;
    // The keyboard player keeps a focus: where it was in this scope, else its first widget.
    Selectable* back = nullptr;
    for (const Remembered& r : remembered_)
        if (table ? !r.screen : r.screen == top) back = r.widget.get();
    auto widgets = candidates(world, router);
    if (back && std::find(widgets.begin(), widgets.end(), back) != widgets.end())
        focus(world, back);
    else
        focus(world, widgets.empty() ? nullptr : widgets.front());
    return true;
}

// --- moving --------------------------------------------------------------------------------

void KeyboardFocus::move(World& world, const UiPointerRouter& router, int by) {
    auto widgets = candidates(world, router);
    if (widgets.empty()) {
        focus(world, nullptr);
        shown_ = true;
        return;
    }
    const auto n = static_cast<int>(widgets.size());
    auto at = std::find(widgets.begin(), widgets.end(), focused_.get());
    int next;
    if (at == widgets.end() || !shown_)
        next = by > 0 ? 0 : n - 1; // the first press shows it
    else
        next = (static_cast<int>(at - widgets.begin()) + by % n + n) % n;
    shown_ = true;
    focus(world, widgets[static_cast<std::size_t>(next)]);
}

void KeyboardFocus::focus(World& world, Selectable* widget) {
    focused_.reset(widget);
    if (widget && world.tracing())
        world.trace("focus", Json{{"path", widget->gameObject()->path()}});
}

std::vector<Selectable*> KeyboardFocus::candidates(World& world, const UiPointerRouter& router) {
    const ModalScreen* top = router.topScreen();
    std::vector<Selectable*> found = drawnFrom(world, top ? top->gameObject() : nullptr);
    std::vector<Placed> placed;
    placed.reserve(found.size());
    for (Selectable* s : found) {
        if (fadedOut(*s->gameObject())) continue;
        const auto* rt = s->gameObject()->getComponent<RectTransform>();
        Rect r = rt ? rt->rect() : Rect{};
        placed.push_back({s, r.yMax(), r.x, r.height});
    }
    // Reading order: rows from the top (y upward), a row being the widgets whose tops lie within
    // half the row's first widget's height below its top, left to right within a row.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.top > b.top; });
    for (auto row = placed.begin(); row != placed.end();) {
        const float floor = row->top - 0.5f * row->height;
        auto end = std::find_if(row, placed.end(), [&](const Placed& p) { return p.top < floor; });
        std::stable_sort(row, end,
                         [](const Placed& a, const Placed& b) { return a.left < b.left; });
        row = end;
    }
    std::vector<Selectable*> out;
    out.reserve(placed.size());
    for (const Placed& p : placed)
        out.push_back(p.widget);
    return out;
}

bool KeyboardFocus::inScope(const Selectable& widget, const UiPointerRouter& router) {
    const ModalScreen* top = router.topScreen();
    if (!top) return true;
    const auto widgets = drawnFrom(*widget.world(), top->gameObject());
    return std::find(widgets.begin(), widgets.end(), &widget) != widgets.end();
}

bool KeyboardFocus::stepValue(Selectable& widget, bool horizontal, int sign) {
    if (auto* slider = dynamic_cast<Slider*>(&widget)) {
        using D = Slider::Direction;
        const bool across =
            slider->direction == D::LeftToRight || slider->direction == D::RightToLeft;
        if (across != horizontal) return false;
        const bool reversed =
            slider->direction == D::RightToLeft || slider->direction == D::TopToBottom;
        float step = (slider->maxValue() - slider->minValue()) * valueStep;
        if (slider->wholeNumbers()) step = std::max(1.0f, std::round(step));
        slider->setValue(slider->value() + step * static_cast<float>(reversed ? -sign : sign));
        return true;
    }
    if (auto* bar = dynamic_cast<Scrollbar*>(&widget)) {
        using D = Scrollbar::Direction;
        const bool across = bar->direction == D::LeftToRight || bar->direction == D::RightToLeft;
        if (across != horizontal) return false;
        const bool reversed = bar->direction == D::RightToLeft || bar->direction == D::TopToBottom;
        bar->setValue(bar->value() + valueStep * static_cast<float>(reversed ? -sign : sign));
        return true;
    }
    return false;
}

} // namespace holdout::platform
