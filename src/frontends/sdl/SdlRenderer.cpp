// Widget drawing. Everything goes through SDL_RenderGeometry, so rotated and scaled widgets,
// partial fills and text share one path: points of the unit square, placed on the widget's
// rectangle in root units, mapped to pixels by the widget's composed transform.
#include "frontends/sdl/SdlRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "frontends/sdl/FillShape.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout::sdl {

using platform::Rect;
using platform::Vector2;

namespace {

SDL_Color toSdl(const platform::Color& c, float alpha) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(alpha)};
}

float visibleAlpha(const platform::Graphic& g) { return g.color.a * g.canvasAlpha(); }

} // namespace

// --- geometry -------------------------------------------------------------------------------

Affine2 SdlRenderer::rootToPixels(float scale, int screenHeight) {
    return {scale, 0, 0, -scale, 0, static_cast<float>(screenHeight)};
}

const std::string& SdlRenderer::fallbackFont() {
    static const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return path;
}

// --- drawing --------------------------------------------------------------------------------

void SdlRenderer::draw(platform::World& world) {
    world_ = &world;
    platform::World::Scope scope(world);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_Color bg = toSdl(background, 1.0f);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);

    // Layout uses the Input's screen size, so drawing does too (a script may set it).
    int w = world.input().screenWidth(), h = world.input().screenHeight();
    struct Root {
        platform::GameObject* object;
        const platform::Canvas* canvas;
    };
    std::vector<Root> roots;
    auto collect = [&](const platform::Scene& scene) {
        for (auto& r : scene.roots())
            if (r->alive() && r->activeSelf()) roots.push_back({r.get(), r->getComponent<platform::Canvas>()});
    };
    if (world.activeScene()) collect(*world.activeScene());
    collect(world.persistentScene());
    std::stable_sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
        return (a.canvas ? a.canvas->sortingOrder : 0) < (b.canvas ? b.canvas->sortingOrder : 0);
    });
    for (const Root& r : roots)
        drawTree(*r.object, rootToPixels(r.canvas ? r.canvas->scaleFactor(w, h) : 1.0f, h));
    cache_.endFrame();
}

void SdlRenderer::drawTree(platform::GameObject& object, const Affine2& toPixels) {
    if (!object.alive() || !object.activeSelf()) return;
    Affine2 m = toPixels;
    if (auto* rt = object.getComponent<platform::RectTransform>()) {
        Rect rect = rt->rect();
        Vector2 pivotAt{rect.x + rect.width * rt->pivot.x, rect.y + rect.height * rt->pivot.y};
        m = toPixels * Affine2::aboutPivot(pivotAt, rt->rotation(), rt->scale());
        for (auto& c : object.components()) {
            if (!c->alive() || !c->enabled()) continue;
            if (auto* image = dynamic_cast<const platform::Image*>(c.get())) drawImage(*image, rect, m);
            else if (auto* text = dynamic_cast<const platform::Text*>(c.get())) drawText(*text, rect, m);
        }
    }
    for (auto& child : object.children()) drawTree(*child, m);
}

void SdlRenderer::drawImage(const platform::Image& image, const Rect& rect, const Affine2& toPixels) {
    float alpha = visibleAlpha(image);
    if (alpha <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    SDL_Texture* texture = nullptr;
    platform::AssetDatabase& assets = world_->assets();
    if (image.sprite && assets.fileExists(image.sprite.path)) texture = cache_.sprite(assets.resolve(image.sprite.path));
    Rect r = rect;
    int tw = 0, th = 0;
    if (texture && image.preserveAspect && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 && tw > 0 &&
        th > 0) {
        // The largest rectangle of the sprite's proportions inside the widget, centred.
        float fit = std::min(rect.width / static_cast<float>(tw), rect.height / static_cast<float>(th));
        Vector2 size{tw * fit, th * fit};
        r = {rect.x + (rect.width - size.x) * 0.5f, rect.y + (rect.height - size.y) * 0.5f, size.x, size.y};
    }
    auto unit = image.type == platform::ImageType::Filled
                    ? FillShape::triangles(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount())
                    : FillShape::square();
    drawUnitTriangles(unit, r, toPixels, texture, toSdl(image.color, alpha));
}

void SdlRenderer::drawText(const platform::Text& text, const Rect& rect, const Affine2& toPixels) {
    float alpha = visibleAlpha(text);
    float pixelScale = toPixels.lengthScale();
    if (alpha <= 0.0f || text.text.empty() || pixelScale <= 0.0f) return;
    int anchor = static_cast<int>(text.alignment);
    int column = anchor % 3, row = anchor / 3;
    auto align = static_cast<SdlTextureCache::LineAlign>(column);
    int wrapWidth = text.wrap ? std::max(1, static_cast<int>(std::lround(rect.width * pixelScale))) : 0;
    std::string font = fontFile(text);
    auto render = [&](int size) { return cache_.text(font, size, text.text, wrapWidth, align); };
    int size = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * pixelScale));
    SdlTextureCache::TextTexture tt = render(size);
    if (text.bestFit && tt.texture) {
        // The largest size not above the designer's whose block fits the rectangle.
        auto fits = [&](const SdlTextureCache::TextTexture& t) {
            return t.height <= rect.height * pixelScale + 0.5f && (text.wrap || t.width <= rect.width * pixelScale + 0.5f);
        };
        if (!fits(tt)) {
            int lo = 1, hi = size - 1;
            SdlTextureCache::TextTexture best = render(lo);
            while (lo < hi) {
                int mid = (lo + hi + 1) / 2;
                SdlTextureCache::TextTexture t = render(mid);
                if (fits(t)) lo = mid, best = t;
                else hi = mid - 1;
            }
            tt = best;
        }
    }
    if (!tt.texture) return;
    Vector2 box{static_cast<float>(tt.width) / pixelScale, static_cast<float>(tt.height) / pixelScale};
    float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - box.x) * 0.5f : rect.xMax() - box.x;
    float y = row == 0 ? rect.yMax() - box.y : row == 1 ? rect.y + (rect.height - box.y) * 0.5f : rect.y;
    drawUnitTriangles(FillShape::square(), Rect{x, y, box.x, box.y}, toPixels, tt.texture, toSdl(text.color, alpha));
}

void SdlRenderer::drawUnitTriangles(const std::vector<Vector2>& unit, const Rect& rect, const Affine2& toPixels,
                                    SDL_Texture* texture, SDL_Color tint) {
    if (unit.empty()) return;
    vertices_.clear();
    for (Vector2 p : unit) {
        Vector2 at = toPixels.apply({rect.x + p.x * rect.width, rect.y + p.y * rect.height});
        // Texture rows run downward, the unit square's y upward.
        vertices_.push_back(SDL_Vertex{{at.x, at.y}, tint, {p.x, 1.0f - p.y}});
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

std::string SdlRenderer::fontFile(const platform::Text& text) {
    platform::AssetDatabase& assets = world_->assets();
    if (!text.font.empty() && assets.fileExists(text.font)) return assets.resolve(text.font);
    return fallbackFont();
}

} // namespace holdout::sdl
