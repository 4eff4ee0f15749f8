// Pointer routing. A press finds the widget under the pointer, a release over the same widget
// clicks it; between the two a slider or scrollbar follows the pointer, and a press inside a
// scroll view that travels past the drag threshold scrolls the view instead of clicking. Hit
// tests run only when the pointer goes down or the wheel turns, walking the trees in reverse
// drawing order so the first graphic hit is the topmost one.
#include "platform/ui/UiPointerRouter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/ModalScreen.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {
namespace {

// The T on `object` or on its nearest ancestor that has one.
template <class T> T* nearest(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

// Pixels per root unit of the tree whose root is `root`, as the renderer scales it.
float rootScale(const GameObject& root) {
    const auto* canvas = root.getComponent<Canvas>();
    if (!canvas) return 1.0f;
    const Input& input = root.world().input();
    return canvas->scaleFactor(input.screenWidth(), input.screenHeight());
}

bool isDraggedByValue(const Selectable* s) {
    return dynamic_cast<const Slider*>(s) || dynamic_cast<const Scrollbar*>(s);
}

// How far `pixel` lies along `axis` of the track's rectangle, 0 at its low edge and 1 at its
// high edge (not clamped); nothing for a degenerate track.
std::optional<float> alongTrack(const RectTransform& track, Vector2 pixel, int axis) {
    auto local = UiPointerRouter::toLocal(*track.gameObject(), pixel);
    Rect r = track.rect();
    float extent = axis == 0 ? r.width : r.height;
    if (!local || extent <= 0.0f) return std::nullopt;
    return ((axis == 0 ? local->x : local->y) - (axis == 0 ? r.x : r.y)) / extent;
}

// The rectangle a slider's or scrollbar's handle travels in: the handle's parent, else the
// fill's, else the widget's own.
const RectTransform* trackOf(const Selectable& widget, const RectTransform* handle,
                             const RectTransform* fill) {
    if (handle)
        if (const RectTransform* parent = handle->parentTransform()) return parent;
    if (fill)
        if (const RectTransform* parent = fill->parentTransform()) return parent;
    return widget.gameObject()->getComponent<RectTransform>();
}

} // namespace

// --- frame ---------------------------------------------------------------------------------

UiPointerRouter& UiPointerRouter::of(World& world) {
    UiPointerRouter& router = world.state<UiPointerRouter>();
    if (!router.hooked_) {
        router.hooked_ = true;
        world.addPreUpdateHook([&router](World& w) { router.update(w); });
    }
    return router;
}

void UiPointerRouter::update(World& world) {
    Input& input = world.input();
    Vector2 at = input.pointerPosition();
    if (input.pointerWentDown()) press(world, at);
    if (at != lastAt_ && (dragged_ || view_)) follow(at);
    if (input.pointerWentUp()) release(world, at);
    if (Vector2 steps = input.wheelDelta(); steps != Vector2{}) wheel(world, at, steps);
    if (focused_ || input.textEntryActive()) edit(input);
    if (input.keyDown(KeyCode::Escape)) backKey(input);
    // Typing owns the keys while a field is edited.
    if (!focusedField()) keys_.update(world, input, *this);
}

// --- modal screens -------------------------------------------------------------------------

void UiPointerRouter::screenOpened(ModalScreen& screen) {
    screenClosed(screen);
    screens_.emplace_back(&screen);
}

void UiPointerRouter::screenClosed(ModalScreen& screen) {
    std::erase_if(screens_, [&](const Handle<ModalScreen>& h) { return !h || h.get() == &screen; });
}

ModalScreen* UiPointerRouter::topScreen() const {
    for (auto it = screens_.rbegin(); it != screens_.rend(); ++it)
        if (ModalScreen* s = it->get(); s && s->isOpen()) return s;
    return nullptr;
}

// A press while a text field is being edited ends the edit, as a phone's back button puts the
// keyboard away; with a screen open the screen decides what the key does (a screen that stays
// open keeps the key from the game all the same). Only with neither does the game see it.
void UiPointerRouter::backKey(Input& input) {
    if (InputField* field = focusedField())
        field->deactivate();
    else if (ModalScreen* top = topScreen())
        top->backKey();
    else
        return;
    input.consumeKeyDown(Input::keyName(KeyCode::Escape));
}

// --- focus ---------------------------------------------------------------------------------

void UiPointerRouter::setFocus(InputField* field) {
    InputField* previous = focused_.get();
    focused_.reset(field);
    if (previous && previous != field) previous->deactivate();
}

InputField* UiPointerRouter::focusedField() const {
    InputField* field = focused_.get();
    return field && field->focused() ? field : nullptr;
}

// --- pointer phases ------------------------------------------------------------------------

void UiPointerRouter::press(World& world, Vector2 at) {
    keys_.hide();
    Graphic* graphic = hit(world, at);
    GameObject* object = graphic ? graphic->gameObject() : nullptr;
    Selectable* widget = nearest<Selectable>(object);
    // Touching anything but the field being edited ends the edit.
    if (InputField* field = focusedField(); field && field != widget) setFocus(nullptr);
    pressed_.reset(widget);
    dragged_.reset(isDraggedByValue(widget) ? widget : nullptr);
    // A slider or scrollbar keeps the drag to itself; elsewhere the enclosing view takes it.
    view_.reset(dragged_ ? nullptr : nearest<ScrollView>(object));
    pressAt_ = lastAt_ = at;
    scrolling_ = false;
    if (widget) widget->setPressed(true);
    if (dragged_) dragValue(*widget, at);
    tellPointerDown(object);
    // A press that a handler heard belongs to the interface as well.
    captured_ = (widget && widget->isInteractable()) || view_ || !handlers_.empty();
}

void UiPointerRouter::follow(Vector2 at) {
    if (Selectable* widget = dragged_.get()) {
        dragValue(*widget, at);
        lastAt_ = at;
        return;
    }
    ScrollView* view = view_.get();
    if (!view || !view->isActiveAndEnabled()) return;
    if (!scrolling_) {
        if ((at - pressAt_).length() < dragThreshold) return;
        // From here on the press is a scroll: the widget it began on is not clicked.
        scrolling_ = true;
        if (Selectable* widget = pressed_.get()) widget->setPressed(false);
        pressed_.reset();
    }
    // The content follows the pointer from where it went down, threshold included.
    dragContent(*view, lastAt_, at);
    lastAt_ = at;
}

void UiPointerRouter::release(World& world, Vector2 at) {
    Selectable* widget = pressed_.get();
    pressed_.reset();
    dragged_.reset();
    view_.reset();
    scrolling_ = false;
    captured_ = false;
    tellPointerUp();
    if (!widget) return;
    widget->setPressed(false);
    Graphic* graphic = hit(world, at);
    if (graphic && nearest<Selectable>(graphic->gameObject()) == widget) widget->click();
}

// The handlers of the nearest object (from the one hit upward) that has any; a handler's call
// may switch objects, so the handlers are gathered before any is called.
void UiPointerRouter::tellPointerDown(GameObject* object) {
    handlers_.clear();
    for (GameObject* o = object; o && handlers_.empty(); o = o->parent())
        for (PointerHandler* h : o->getComponents<PointerHandler>())
            if (h->isActiveAndEnabled()) handlers_.emplace_back(h);
    const auto handlers = handlers_;
    for (const auto& h : handlers)
        if (PointerHandler* handler = h.get()) handler->pointerDown();
}

void UiPointerRouter::tellPointerUp() {
    const auto handlers = std::move(handlers_);
    handlers_.clear();
    for (const auto& h : handlers)
        if (PointerHandler* handler = h.get()) handler->pointerUp();
}

void UiPointerRouter::wheel(World& world, Vector2 at, Vector2 steps) {
    Graphic* graphic = hit(world, at);
    ScrollView* view = graphic ? nearest<ScrollView>(graphic->gameObject()) : nullptr;
    if (view && view->isActiveAndEnabled()) view->scroll(steps);
}

// Typed text first, then the editing keys: within one frame text usually comes before the
// key that confirms or corrects it.
void UiPointerRouter::edit(Input& input) {
    if (InputField* field = focusedField()) applyEdits(*field, input);
    bool editing = focusedField() != nullptr;
    input.setTextEntryActive(editing);
    if (!editing) focused_.reset();
}

void UiPointerRouter::applyEdits(InputField& field, const Input& input) {
    if (!input.typedText().empty()) field.insertText(input.typedText());
    if (input.keyDown(KeyCode::Backspace)) field.backspace();
    if (input.keyDown(KeyCode::Delete) && field.caretPosition() < field.length()) {
        // Deleting forward is a backspace from one place further on.
        field.setCaretPosition(field.caretPosition() + 1);
        field.backspace();
    }
    if (input.keyDown(KeyCode::LeftArrow)) field.setCaretPosition(field.caretPosition() - 1);
    if (input.keyDown(KeyCode::RightArrow)) field.setCaretPosition(field.caretPosition() + 1);
    // Listeners of the edits above may have ended the edit already.
    if (input.keyDown(KeyCode::Return) && field.focused()) field.submit();
}

// --- drags ---------------------------------------------------------------------------------

void UiPointerRouter::dragValue(Selectable& widget, Vector2 at) {
    if (!widget.isInteractable()) return;
    if (auto* slider = dynamic_cast<Slider*>(&widget)) {
        using D = Slider::Direction;
        const RectTransform* track =
            trackOf(widget, slider->handleRect.get(), slider->fillRect.get());
        int axis =
            slider->direction == D::LeftToRight || slider->direction == D::RightToLeft ? 0 : 1;
        bool reversed = slider->direction == D::RightToLeft || slider->direction == D::TopToBottom;
        auto f = track ? alongTrack(*track, at, axis) : std::nullopt;
        if (f) slider->setNormalizedValue(reversed ? 1.0f - *f : *f);
    } else if (auto* bar = dynamic_cast<Scrollbar*>(&widget)) {
        using D = Scrollbar::Direction;
        const RectTransform* track = trackOf(widget, bar->handleRect.get(), nullptr);
        int axis = bar->direction == D::LeftToRight || bar->direction == D::RightToLeft ? 0 : 1;
        bool reversed = bar->direction == D::RightToLeft || bar->direction == D::TopToBottom;
        auto f = track ? alongTrack(*track, at, axis) : std::nullopt;
        if (!f) return;
        // The handle's middle goes to the pointer; it travels the part of the track it does
        // not cover.
        float centre = reversed ? 1.0f - *f : *f;
        float travel = 1.0f - bar->size();
        bar->setValue(travel > 0.0f ? (centre - bar->size() * 0.5f) / travel : 0.0f);
    }
}

// The content moves in its parent's units, so the drag is measured there: rotated or scaled
// views still move their content under the pointer.
void UiPointerRouter::dragContent(ScrollView& view, Vector2 from, Vector2 to) {
    RectTransform* content = view.content.get();
    GameObject* space = content ? content->gameObject()->parent() : nullptr;
    if (!space) return;
    auto a = toLocal(*space, from), b = toLocal(*space, to);
    if (a && b) view.scrollBy(*b - *a);
}

// --- hit testing ---------------------------------------------------------------------------

Graphic* UiPointerRouter::hit(World& world, Vector2 pixel) {
    roots_.clear();
    auto collect = [this](Scene& scene) {
        for (auto& r : scene.roots())
            if (r->alive() && r->activeSelf()) roots_.push_back(r.get());
    };
    if (world.activeScene()) collect(*world.activeScene());
    collect(world.persistentScene());
    auto order = [](const GameObject* o) {
        const auto* canvas = o->getComponent<Canvas>();
        return canvas ? canvas->sortingOrder : 0;
    };
    std::stable_sort(roots_.begin(), roots_.end(),
                     [&](const GameObject* a, const GameObject* b) { return order(a) < order(b); });
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        if (Graphic* g = hitIn(**it, pixel / rootScale(**it), pixel)) return g;
    return nullptr;
}

// `point` is in the space of the object's parent; children are drawn after their parent's
// graphics, so they are tried first, the last child first.
Graphic* UiPointerRouter::hitIn(const GameObject& object, Vector2 point, Vector2 pixel) const {
    if (!object.alive() || !object.activeSelf()) return nullptr;
    const auto* rt = object.getComponent<RectTransform>();
    Rect rect;
    if (rt) {
        rect = rt->rect();
        auto local = intoRect(*rt, rect, point);
        if (!local) return nullptr;
        point = *local;
    }
    const auto& children = object.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Graphic* g = hitIn(**it, point, pixel)) return g;
    if (!rt || !rect.contains(point)) return nullptr;
    const auto& components = object.components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        auto* g = dynamic_cast<Graphic*>(it->get());
        if (g && g->alive() && g->enabled() && g->raycastTarget && !clippedAway(object, pixel))
            return g;
    }
    return nullptr;
}

// Whether `object` is part of a scroll view's content (the view being an ancestor) and the
// pointer lies outside that view's viewport, where the content is not shown.
bool UiPointerRouter::clippedAway(const GameObject& object, Vector2 pixel) {
    for (const GameObject* up = &object; up; up = up->parent()) {
        for (auto* view : up->getComponents<ScrollView>()) {
            RectTransform* content = view->content.get();
            if (!view->enabled() || !content) continue;
            const GameObject* c = content->gameObject();
            if (&object != c && !object.isDescendantOf(c)) continue;
            RectTransform* port = view->viewport.get();
            const GameObject& portObject = port ? *port->gameObject() : *view->gameObject();
            auto local = toLocal(portObject, pixel);
            if (!local || !view->viewRect().contains(*local)) return true;
        }
    }
    return false;
}

std::optional<Vector2> UiPointerRouter::toLocal(const GameObject& object, Vector2 pixel) {
    std::optional<Vector2> point = object.parent() ? toLocal(*object.parent(), pixel)
                                                   : std::optional(pixel / rootScale(object));
    const auto* rt = object.getComponent<RectTransform>();
    if (!point || !rt) return point;
    return intoRect(*rt, rt->rect(), *point);
}

// Undoes the widget's rotation and scale about its pivot, as the renderer applies them.
std::optional<Vector2> UiPointerRouter::intoRect(const RectTransform& rt, const Rect& rect,
                                                 Vector2 point) {
    Vector2 scale = rt.scale();
    if (scale.x == 0.0f || scale.y == 0.0f) return std::nullopt;
    Vector2 pivot{rect.x + rect.width * rt.pivot.x, rect.y + rect.height * rt.pivot.y};
    float radians = rt.rotation() * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(radians), sn = std::sin(radians);
    Vector2 v = point - pivot;
    Vector2 turned{cs * v.x + sn * v.y, -sn * v.x + cs * v.y};
    return Vector2{pivot.x + turned.x / scale.x, pivot.y + turned.y / scale.y};
}

} // namespace holdout::platform
