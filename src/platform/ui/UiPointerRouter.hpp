// Routes a World's primary pointer, wheel and typed text into its widgets once per frame,
// before components update, so headless scripts and the window share one behaviour: presses
// and clicks on Selectables, pointer down and up to the PointerHandlers of any widget hit, drags
// on sliders, scrollbars and scroll views, wheel steps on scroll views, the editing keys of the
// focused input field, the back key for the edit or the open modal screen that takes it, and the
// keyboard's focus among the widgets (KeyboardFocus). Hit tests follow the drawing order. Builds on Input, Canvas, RectTransform, Graphic and the widgets.
#pragma once

#include <optional>
#include <vector>

#include "platform/math/Vector2.hpp"
#include "platform/ui/KeyboardFocus.hpp" // owned: the keyboard's focus among the widgets
#include "platform/ui/PointerHandler.hpp" // held by handle: the handlers told of a press
#include "platform/ui/Rect.hpp"
#include "platform/world/Handle.hpp"

namespace holdout::platform {

class GameObject;
class Graphic;
class InputField;
class Input;
class ModalScreen;
class RectTransform;
class ScrollView;
class Selectable;
class World;

class UiPointerRouter {
public:
    // The router of `world`, made on first use (a canvas waking, a screen opening, a query) and
    // hooked into the World's steps then: before a canvas or a screen exists there is nothing
    // to route to.
    static UiPointerRouter& of(World& world);

    // Pointer travel in pixels after which a press inside a scroll view becomes its drag (and
    // no longer a click on the widget it began on).
    static constexpr float dragThreshold = 10.0f;

    // --- frame
    // Reads the input of `world` for this frame and passes it to the widgets. Does nothing
    // (and allocates nothing) while no pointer, wheel or edit event arrives.
    void update(World& world);

    // --- focus
    // The field that takes typed text; another field that had it ends its edit.
    void setFocus(InputField* field);
    // The focused field, or nullptr (also once the field has lost focus by itself).
    InputField* focusedField() const;
    // The keyboard's focus (Tab, Return, the arrows in a screen); the renderer draws its ring.
    const KeyboardFocus& keyboardFocus() const { return keys_; }

    // --- capture
    // True while the pointer is held after going down on a usable widget or in a scroll view,
    // or at all while a modal screen is open: that press belongs to the interface, and game code
    // reading the raw pointer (the card's swipe) leaves it alone.
    bool pointerCaptured() const { return captured_ || screenOpen(); }

    // --- modal screens (a ModalScreen registers while it is enabled)
    void screenOpened(ModalScreen& screen);
    void screenClosed(ModalScreen& screen);
    // Whether a modal screen is open: the keys belong to the interface then, too.
    bool screenOpen() const { return topScreen() != nullptr; }
    // The screen opened last of those still open, or nullptr.
    ModalScreen* topScreen() const;

    // --- hit testing (queries)
    // The topmost graphic catching the pointer at `pixel` (y upward): root canvases in sorting
    // order, later siblings above earlier ones, only active objects, enabled raycast targets,
    // and content shown through a scroll view only inside its viewport.
    Graphic* hit(World& world, Vector2 pixel);
    // `pixel` in the rectangle space of `object` (the units of its RectTransform::rect(), with
    // its own and its ancestors' rotation and scale undone); nothing when a zero scale leaves
    // no such point.
    static std::optional<Vector2> toLocal(const GameObject& object, Vector2 pixel);

private:
    // --- pointer phases
    void press(World& world, Vector2 at);
    void follow(Vector2 at);
    void release(World& world, Vector2 at);
    void wheel(World& world, Vector2 at, Vector2 steps);
    void tellPointerDown(GameObject* object);
    void tellPointerUp();
    void edit(Input& input);
    // The back key ends the edit of a text field, else goes to the topmost open screen; taken
    // either way, it goes no further.
    void backKey(Input& input);
    void applyEdits(InputField& field, const Input& input);

    // --- drags
    void dragValue(Selectable& widget, Vector2 at);
    void dragContent(ScrollView& view, Vector2 from, Vector2 to);

    // --- hit testing
    Graphic* hitIn(const GameObject& object, Vector2 point, Vector2 pixel) const;
    static bool clippedAway(const GameObject& object, Vector2 pixel);
    static std::optional<Vector2> intoRect(const RectTransform& rt, const Rect& rect,
                                           Vector2 point);

    Handle<Selectable> pressed_; // the widget the pointer went down on, while it may click
    Handle<Selectable> dragged_; // a slider or scrollbar following the pointer
    Handle<ScrollView> view_;    // the scroll view a press may turn into a drag of
    Handle<InputField> focused_;
    std::vector<Handle<PointerHandler>> handlers_; // told of the press, to be told of the release
    bool captured_ = false;
    Vector2 pressAt_, lastAt_;
    bool scrolling_ = false;
    std::vector<GameObject*> roots_;           // reused by hit tests
    std::vector<Handle<ModalScreen>> screens_; // open modal screens, in the order they opened
    KeyboardFocus keys_;
    bool hooked_ = false;                      // routes in every step of its World
};

} // namespace holdout::platform
