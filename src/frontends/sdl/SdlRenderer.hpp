// Draws a World's widget trees into the window: every root of the active scene and of the
// objects kept across loads, root canvases in sorting order, then depth first in sibling order.
// Each widget's rectangle comes from its RectTransform, turned by its rotation and scale about
// its pivot (and its ancestors'), then scaled by the root canvas to window pixels. Images (with
// the picture of a video player that shows in them) and Texts are drawn as textured triangles,
// tinted by the look of the Selectable that targets them and faded by enclosing CanvasGroups;
// scroll view content is clipped to its viewport and the focused input field shows a blinking
// caret. Builds on SdlTextureCache, Affine2 and FillShape.
#pragma once

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "frontends/sdl/Affine2.hpp"
#include "frontends/sdl/SdlTextureCache.hpp"
#include "platform/math/Color.hpp"
#include "platform/ui/Rect.hpp"

namespace holdout::platform {
class GameObject;
class Graphic;
class Image;
class InputField;
class ScrollView;
class Selectable;
class Text;
class VideoPlayer;
class World;
} // namespace holdout::platform

namespace holdout::sdl {

class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, SdlTextureCache& cache) : renderer_(renderer), cache_(cache) {}

    // --- drawing
    // Clears the window and draws every visible widget of `world` (not presented).
    void draw(platform::World& world);
    // A strip across the top of the window over everything drawn, telling the player something
    // the game itself cannot show (the save cannot be written now). Drawn after draw().
    void drawNotice(const std::string& text);

    // --- geometry (also for tests)
    // Root units (y up) to the pixels of a screen `screenHeight` high (y down), `scale` pixels
    // per unit.
    static Affine2 rootToPixels(float scale, int screenHeight);
    // The font used when a Text names none or its file is missing.
    static const std::string& fallbackFont();
    // Whether the caret shows at `realTime` seconds: half a second on, half a second off.
    static bool caretVisible(float realTime);
    // The smallest pixel box holding `rect` mapped by `toPixels` (a clip for rotated views).
    static SDL_Rect pixelBox(const platform::Rect& rect, const Affine2& toPixels);

    platform::Color background{0.87f, 0.85f, 0.80f, 1.0f};

private:
    // Where a text block lands: its texture (may be null), its box in root units and the
    // pixel size it was rendered at.
    struct TextLayout {
        SdlTextureCache::TextTexture texture;
        platform::Rect box;
        std::string font;
        int pixelSize = 0;
    };
    struct Tint {
        const platform::Graphic* graphic;
        platform::Color tint;
    };
    struct PendingClip {
        const platform::GameObject* content;
        SDL_Rect box;
    };

    void drawTree(platform::GameObject& object, const Affine2& toPixels, float alpha);
    // Reads the object's groups, looks and scroll views; returns the subtree's alpha.
    float noteWidgets(const platform::GameObject& object, float alpha);
    void drawGraphics(const platform::GameObject& object, const platform::Rect& rect, const Affine2& toPixels,
                      float alpha);
    void drawImage(const platform::Image& image, const platform::Rect& rect, const Affine2& toPixels, float alpha);
    void drawText(const platform::Text& text, const platform::Rect& rect, const Affine2& toPixels, float alpha);
    // The video player met so far that shows its pictures in `image`, or nullptr.
    const platform::VideoPlayer* videoShownIn(const platform::Image& image) const;
    void drawCaret(const platform::InputField& field, const platform::Text& text, const platform::Rect& rect,
                   const Affine2& toPixels, float alpha);
    void drawFocusRing(const platform::Selectable& widget);
    TextLayout layoutText(const platform::Text& text, const platform::Rect& rect, float pixelScale);
    platform::Color colorOf(const platform::Graphic& graphic) const;
    // --- clipping
    void noteClip(const platform::ScrollView& view);
    enum class ClipStep { Unchanged, Narrowed, Hidden };
    // Narrows the clip when `object` is a scroll view's content (Hidden: nothing of it shows).
    ClipStep narrowClip(const platform::GameObject& object);
    void applyClip();
    // The transform that draws `object`, composed from its root as drawTree does.
    Affine2 placement(const platform::GameObject& object) const;
    // `part` of `rect` (in fractions of it) drawn with the matching part of `texture` (may be
    // null: a filled rectangle) in `tint`; by copy when the placement allows, else as triangles.
    // With `spriteFile`, a software renderer may copy a pre-scaled texture of that image.
    void drawQuad(const platform::Rect& rect, const Affine2& toPixels, SDL_Texture* texture, SDL_Color tint,
                  const platform::Rect& part = {0, 0, 1, 1}, const std::string* spriteFile = nullptr);
    // Points of the unit square mapped onto `rect`, drawn with `texture` (may be null) in `tint`.
    void drawUnitTriangles(const std::vector<platform::Vector2>& unit, const platform::Rect& rect,
                           const Affine2& toPixels, SDL_Texture* texture, SDL_Color tint);
    std::string fontFile(const platform::Text& text);

    SDL_Renderer* renderer_;
    SdlTextureCache& cache_;
    std::unordered_set<std::string> fallbackTold_; // fonts drawn in the fallback font, told once
    platform::World* world_ = nullptr;
    int screenW_ = 0, screenH_ = 0;
    std::vector<SDL_Vertex> vertices_; // reused per draw call
    // Per frame, kept between frames so drawing allocates nothing once warmed up.
    std::vector<Tint> tints_;            // looks of the Selectables met so far
    std::vector<const platform::VideoPlayer*> videos_; // video players met so far
    std::vector<PendingClip> clips_;     // content not reached yet and its viewport's box
    std::optional<SDL_Rect> clip_;       // the clip in force
    const platform::InputField* caretField_ = nullptr;
};

} // namespace holdout::sdl
