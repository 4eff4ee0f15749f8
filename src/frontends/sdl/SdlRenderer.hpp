// Draws a World's widget trees into the window: every root of the active scene and of the
// objects kept across loads, root canvases in sorting order, then depth first in sibling order.
// Each widget's rectangle comes from its RectTransform, turned by its rotation and scale about
// its pivot (and its ancestors'), then scaled by the root canvas to window pixels. Images and
// Texts are drawn as textured triangles. Builds on SdlTextureCache, Affine2 and FillShape.
#pragma once

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <string>
#include <vector>

#include "frontends/sdl/Affine2.hpp"
#include "frontends/sdl/SdlTextureCache.hpp"
#include "platform/ui/Rect.hpp"
#include "platform/world/Color.hpp"

namespace holdout::platform {
class GameObject;
class Image;
class Text;
class World;
} // namespace holdout::platform

namespace holdout::sdl {

class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, SdlTextureCache& cache) : renderer_(renderer), cache_(cache) {}

    // --- drawing
    // Clears the window and draws every visible widget of `world` (not presented).
    void draw(platform::World& world);

    // --- geometry (also for tests)
    // Root units (y up) to the pixels of a screen `screenHeight` high (y down), `scale` pixels
    // per unit.
    static Affine2 rootToPixels(float scale, int screenHeight);
    // The font used when a Text names none or its file is missing.
    static const std::string& fallbackFont();

    platform::Color background{0.87f, 0.85f, 0.80f, 1.0f};

private:
    void drawTree(platform::GameObject& object, const Affine2& toPixels);
    void drawImage(const platform::Image& image, const platform::Rect& rect, const Affine2& toPixels);
    void drawText(const platform::Text& text, const platform::Rect& rect, const Affine2& toPixels);
    // Points of the unit square mapped onto `rect`, drawn with `texture` (may be null) in `tint`.
    void drawUnitTriangles(const std::vector<platform::Vector2>& unit, const platform::Rect& rect,
                           const Affine2& toPixels, SDL_Texture* texture, SDL_Color tint);
    std::string fontFile(const platform::Text& text);

    SDL_Renderer* renderer_;
    SdlTextureCache& cache_;
    platform::World* world_ = nullptr;
    std::vector<SDL_Vertex> vertices_; // reused per draw call
};

} // namespace holdout::sdl
