// Keyboard navigation of the widgets: Tab and Shift+Tab (and, once the focus shows, the arrow
// keys in a modal screen) move a focus among the usable Selectables of the screen on top, or of the
// table when no screen is open, in reading order; Return or Space clicks the focused widget and
// the arrow keys along a focused slider or scrollbar move it; up and down scroll a screen's list.
// The focus never reaches a widget under an open screen (one drawn over it, it does). Builds on
// Input, the widgets and the router's modal screens.
#pragma once

#include <vector>

#include "platform/world/Handle.hpp"

namespace holdout::platform {

class GameObject;
class Input;
class ModalScreen;
class ScrollView;
class Selectable;
class UiPointerRouter;
class World;

class KeyboardFocus {
public:
    // Fraction of a slider's or scrollbar's range one arrow press moves it (a whole-number
    // slider moves at least one step).
    static constexpr float valueStep = 0.1f;
    // Fraction of its view's height one arrow press scrolls a screen's list.
    static constexpr float scrollStep = 0.25f;

    // --- frame (called by the router before components update)
    // Reads the navigation keys of this frame; the keys it acts on are taken from the game.
    void update(World& world, Input& input, const UiPointerRouter& router);
    // A press of the pointer puts the focus away: the player has taken the mouse or a finger.
    void hide() { shown_ = keyboardInUse_ = false; }

    // --- queries
    // The focused widget while the focus shows, else nullptr.
    Selectable* focused() const;
    // A key went down since the pointer was last pressed: the player is on the keyboard, and
    // keyboard hints may show.
    bool keyboardInUse() const { return keyboardInUse_; }
    // Whether `widget` lies where the keys go now: on the topmost open screen or drawn over it,
    // or anywhere with none open.
    static bool inScope(const Selectable& widget, const UiPointerRouter& router);
    // The usable widgets the focus moves among now, in reading order (top to bottom, then left
    // to right): those on the topmost open screen or drawn over it, or with none open every one
    // on the active scene's and the persistent objects' trees.
    static std::vector<Selectable*> candidates(World& world, const UiPointerRouter& router);

private:
    // Where the focus was in each scope (the table is the empty handle), so closing a screen
    // gives the focus back to the button that opened it.
    struct Remembered {
        Handle<ModalScreen> screen;
        Handle<Selectable> widget;
    };

    void move(World& world, const UiPointerRouter& router, int by);
    void focus(World& world, Selectable* widget);
    // Follows a change of the screen on top; true when the scope changed.
    bool followScope(World& world, const UiPointerRouter& router);
    // The first vertical scroll view shown at or below `object`, or nullptr.
    static ScrollView* scrollViewIn(GameObject& object);
    // Moves a focused slider or scrollbar by one step along `sign`; false for other widgets or
    // an arrow across its direction.
    static bool stepValue(Selectable& widget, bool horizontal, int sign);

    Handle<Selectable> focused_;
    Handle<ModalScreen> scope_; // the screen on top when the focus last looked
    bool scopeIsTable_ = true;
    bool shown_ = false;
    bool keyboardInUse_ = false;
    std::vector<Remembered> remembered_;
};

} // namespace holdout::platform
