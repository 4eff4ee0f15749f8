// Widget drawing. Everything goes through SDL_RenderGeometry, so rotated and scaled widgets,
// partial fills, text and the caret share one path: points of the unit square, placed on the
// widget's rectangle in root units, mapped to pixels by the widget's composed transform.
// Alpha of enclosing groups is carried down the walk rather than looked up per graphic.
#include "frontends/sdl/SdlRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "frontends/sdl/FillShape.hpp"
#include "platform/input/Input.hpp"
#include "platform/log/Log.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/UiPointerRouter.hpp"
#include "platform/ui/VideoPlayer.hpp"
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

// Where code point `index` of UTF-8 `text` begins (the end when the text is shorter): the
// caret counts code points.
std::size_t byteOfCodePoint(const std::string& text, int index) {
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool leads = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (leads && seen++ == index) return i;
    }
    return text.size();
}

} // namespace

// --- geometry -------------------------------------------------------------------------------

Affine2 SdlRenderer::rootToPixels(float scale, int screenHeight) {
    return {scale, 0, 0, -scale, 0, static_cast<float>(screenHeight)};
}

bool SdlRenderer::caretVisible(float realTime) { return std::fmod(realTime, 1.0f) < 0.5f; }

const std::string& SdlRenderer::fallbackFont() {
    static const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return path;
}

// --- drawing --------------------------------------------------------------------------------

void SdlRenderer::draw(platform::World& world) {
    world_ = &world;
    platform::World::Scope scope(world);
    tints_.clear();
    videos_.clear();
    clips_.clear();
    clip_.reset();
    applyClip();
    const platform::InputField* field = platform::UiPointerRouter::of(world).focusedField();
    caretField_ = field && caretVisible(world.time().realtimeSinceStartup()) ? field : nullptr;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_Color bg = toSdl(background, 1.0f);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);

    // Layout uses the Input's screen size, so drawing does too (a script may set it).
    screenW_ = world.input().screenWidth();
    screenH_ = world.input().screenHeight();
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
        drawTree(*r.object, rootToPixels(r.canvas ? r.canvas->scaleFactor(screenW_, screenH_) : 1.0f, screenH_), 1.0f);
    clip_.reset();
    applyClip();
    if (const platform::Selectable* focused = platform::UiPointerRouter::of(world).keyboardFocus().focused())
        drawFocusRing(*focused);
    cache_.endFrame();
}

void SdlRenderer::drawNotice(const std::string& text) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0) return;
    int pixelSize = std::max(12, height / 48);
    int margin = pixelSize / 2;
    auto line = cache_.text(fallbackFont(), pixelSize, text, width - 2 * margin, SdlTextureCache::LineAlign::Center);
    SDL_Rect strip{0, 0, width, line.height + 2 * margin};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 120, 20, 20, 230);
    SDL_RenderFillRect(renderer_, &strip);
    if (!line.texture) return;
    SDL_SetTextureColorMod(line.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(line.texture, 255);
    SDL_Rect at{(width - line.width) / 2, margin, line.width, line.height};
    SDL_RenderCopy(renderer_, line.texture, nullptr, &at);
}

void SdlRenderer::drawTree(platform::GameObject& object, const Affine2& toPixels, float alpha) {
    if (!object.alive() || !object.activeSelf()) return;
    std::optional<SDL_Rect> outer = clip_;
    ClipStep step = narrowClip(object);
    if (step == ClipStep::Hidden) return;
    alpha = noteWidgets(object, alpha);
    // A subtree faded out completely is not walked: nothing in it can show.
    if (alpha > 0.0f) {
        Affine2 m = toPixels;
        if (auto* rt = object.getComponent<platform::RectTransform>()) {
            Rect rect = rt->rect();
            Vector2 pivotAt{rect.x + rect.width * rt->pivot.x, rect.y + rect.height * rt->pivot.y};
            m = toPixels * Affine2::aboutPivot(pivotAt, rt->rotation(), rt->scale());
            drawGraphics(object, rect, m, alpha);
        }
        for (auto& child : object.children()) drawTree(*child, m, alpha);
    }
    if (step == ClipStep::Narrowed) {
        clip_ = outer;
        applyClip();
    }
}

// Groups fade everything below them; a Selectable's look applies to its target graphic
// wherever that is drawn later in the frame; a scroll view clips its content once reached.
float SdlRenderer::noteWidgets(const platform::GameObject& object, float alpha) {
    for (auto& c : object.components()) {
        if (!c->alive() || !c->enabled()) continue;
        if (auto* group = dynamic_cast<const platform::CanvasGroup*>(c.get()))
            alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        else if (auto* selectable = dynamic_cast<const platform::Selectable*>(c.get())) {
            if (const platform::Graphic* target = selectable->targetGraphic.get())
                tints_.push_back({target, selectable->tint()});
        } else if (auto* view = dynamic_cast<const platform::ScrollView*>(c.get()))
            noteClip(*view);
        else if (auto* player = dynamic_cast<const platform::VideoPlayer*>(c.get()))
            videos_.push_back(player);
    }
    return alpha;
}

void SdlRenderer::drawGraphics(const platform::GameObject& object, const Rect& rect, const Affine2& toPixels,
                               float alpha) {
    for (auto& c : object.components()) {
        if (!c->alive() || !c->enabled()) continue;
        if (auto* image = dynamic_cast<const platform::Image*>(c.get())) drawImage(*image, rect, toPixels, alpha);
        else if (auto* text = dynamic_cast<const platform::Text*>(c.get())) {
            if (!text->drawsOwnText()) continue;
            drawText(*text, rect, toPixels, alpha);
            if (caretField_ && caretField_->textComponent.get() == text)
                drawCaret(*caretField_, *text, rect, toPixels, alpha);
        }
    }
}

platform::Color SdlRenderer::colorOf(const platform::Graphic& graphic) const {
    platform::Color c = graphic.color;
    for (const Tint& t : tints_)
        if (t.graphic == &graphic) return {c.r * t.tint.r, c.g * t.tint.g, c.b * t.tint.b, c.a * t.tint.a};
    return c;
}

void SdlRenderer::drawImage(const platform::Image& image, const Rect& rect, const Affine2& toPixels, float alpha) {
    platform::Color color = colorOf(image);
    alpha *= color.a * image.canvasAlpha();
    if (alpha <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    SDL_Texture* texture = nullptr;
    platform::AssetDatabase& assets = world_->assets();
    std::string file; // the sprite's file, resolved once for both texture caches
    if (const platform::VideoPlayer* player = videoShownIn(image)) {
        // A clip's picture, once there is one; never the sprite or a blank rectangle before it.
        if (!player->frame() || !(texture = cache_.videoFrame(player, *player->frame()))) return;
    } else if (image.sprite && assets.fileExists(image.sprite.path)) {
        file = assets.resolve(image.sprite.path);
        texture = cache_.sprite(file);
    }
    Rect r = rect;
    int tw = 0, th = 0;
    if (texture && image.preserveAspect && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 && tw > 0 &&
        th > 0) {
        // The largest rectangle of the sprite's proportions inside the widget, centred.
        float fit = std::min(rect.width / static_cast<float>(tw), rect.height / static_cast<float>(th));
        Vector2 size{tw * fit, th * fit};
        r = {rect.x + (rect.width - size.x) * 0.5f, rect.y + (rect.height - size.y) * 0.5f, size.x, size.y};
    }
    SDL_Color tint = toSdl(color, alpha);
    if (image.type != platform::ImageType::Filled) {
        // A video player's picture has no file: it is drawn from its texture as it is.
        return drawQuad(r, toPixels, texture, tint, {0, 0, 1, 1}, texture && !file.empty() ? &file : nullptr);
    }
    float amount = std::clamp(image.fillAmount(), 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    bool horizontal = image.fillMethod == platform::FillMethod::Horizontal;
    if (horizontal || image.fillMethod == platform::FillMethod::Vertical) {
        // A bar fill is the part of the rectangle from its origin edge to the amount.
        float from = image.fillOrigin == 1 ? 1.0f - amount : 0.0f;
        Rect part = horizontal ? Rect{from, 0, amount, 1} : Rect{0, from, 1, amount};
        return drawQuad(r, toPixels, texture, tint, part);
    }
    drawUnitTriangles(FillShape::triangles(image.fillMethod, image.fillOrigin, image.fillClockwise, amount), r, toPixels,
                      texture, tint);
}

const platform::VideoPlayer* SdlRenderer::videoShownIn(const platform::Image& image) const {
    for (const platform::VideoPlayer* player : videos_)
        if (player->target() == &image) return player;
    return nullptr;
}

void SdlRenderer::drawText(const platform::Text& text, const Rect& rect, const Affine2& toPixels, float alpha) {
    platform::Color color = colorOf(text);
    alpha *= color.a * text.canvasAlpha();
    float pixelScale = toPixels.lengthScale();
    if (alpha <= 0.0f || text.text.empty() || pixelScale <= 0.0f) return;
    TextLayout layout = layoutText(text, rect, pixelScale);
    if (!layout.texture.texture) return;
    drawQuad(layout.box, toPixels, layout.texture.texture, toSdl(color, alpha));
}

SdlRenderer::TextLayout SdlRenderer::layoutText(const platform::Text& text, const Rect& rect, float pixelScale) {
    TextLayout out;
    int anchor = static_cast<int>(text.alignment);
    int column = anchor % 3, row = anchor / 3;
    auto align = static_cast<SdlTextureCache::LineAlign>(column);
    int wrapWidth = text.wrap ? std::max(1, static_cast<int>(std::lround(rect.width * pixelScale))) : 0;
    out.font = fontFile(text);
    auto render = [&](int size) { return cache_.text(out.font, size, text.text, wrapWidth, align); };
    int size = platform::TextLayout::pixelSize(static_cast<float>(text.fontSize), pixelScale);
    SdlTextureCache::TextTexture tt = render(size);
    if (text.bestFit && tt.texture) {
        // The largest size not above the designer's whose block fits the rectangle.
        auto fits = [&](const SdlTextureCache::TextTexture& t) {
            return t.height <= rect.height * pixelScale + 0.5f && (text.wrap || t.width <= rect.width * pixelScale + 0.5f);
        };
        if (!fits(tt)) {
            // Never below the readable minimum: a text that cannot fit there runs over.
            int lo = std::clamp(std::min(platform::TextLayout::minimumPixelSize, text.fontSize), 1, size), hi = size - 1;
            SdlTextureCache::TextTexture best = render(lo);
            while (lo < hi) {
                int mid = (lo + hi + 1) / 2;
                SdlTextureCache::TextTexture t = render(mid);
                if (fits(t)) lo = mid, best = t;
                else hi = mid - 1;
            }
            tt = best, size = lo;
        }
    }
    if (!tt.texture) {
        // Nothing to draw (an empty field): the box is one empty line where the text would start.
        tt.width = 0;
        tt.height = cache_.measure(out.font, size, {}).height;
    }
    Vector2 box{static_cast<float>(tt.width) / pixelScale, static_cast<float>(tt.height) / pixelScale};
    float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - box.x) * 0.5f : rect.xMax() - box.x;
    float y = row == 0 ? rect.yMax() - box.y : row == 1 ? rect.y + (rect.height - box.y) * 0.5f : rect.y;
    out.texture = tt;
    out.box = {x, y, box.x, box.y};
    out.pixelSize = size;
    return out;
}

// The caret stands after the caret's code point on the field's one line, as tall as the line.
void SdlRenderer::drawCaret(const platform::InputField& field, const platform::Text& text, const Rect& rect,
                            const Affine2& toPixels, float alpha) {
    float pixelScale = toPixels.lengthScale();
    alpha *= text.color.a * text.canvasAlpha();
    if (alpha <= 0.0f || pixelScale <= 0.0f) return;
    TextLayout layout = layoutText(text, rect, pixelScale);
    const std::string& content = text.text;
    auto line = cache_.measure(layout.font, layout.pixelSize, content);
    auto before = cache_.measure(layout.font, layout.pixelSize,
                                 content.substr(0, byteOfCodePoint(content, field.caretPosition())));
    if (line.height <= 0) return;
    // Within the block a single line sits by the text's alignment.
    int column = static_cast<int>(text.alignment) % 3;
    float lineWidth = static_cast<float>(line.width) / pixelScale;
    float lineStart = column == 0   ? layout.box.x
                      : column == 1 ? layout.box.x + (layout.box.width - lineWidth) * 0.5f
                                    : layout.box.xMax() - lineWidth;
    float height = static_cast<float>(line.height) / pixelScale;
    float width = std::max(1.0f, std::round(static_cast<float>(line.height) / 16.0f)) / pixelScale;
    Rect bar{lineStart + static_cast<float>(before.width) / pixelScale, layout.box.yMax() - height, width, height};
    drawQuad(bar, toPixels, nullptr, toSdl(text.color, alpha));
}

// A bright frame just outside the widget, turned and scaled with it, over everything drawn: the
// keyboard player's place among the buttons. Three pixels wide in a dark outline, so it shows on
// light and dark art alike.
void SdlRenderer::drawFocusRing(const platform::Selectable& widget) {
    const auto* rt = widget.gameObject()->getComponent<platform::RectTransform>();
    if (!rt) return;
    Affine2 toPixels = placement(*widget.gameObject());
    float pixelScale = toPixels.lengthScale();
    if (pixelScale <= 0.0f) return;
    Rect r = rt->rect();
    auto frame = [&](float outsetPixels, float widthPixels, SDL_Color color) {
        float out = outsetPixels / pixelScale, w = widthPixels / pixelScale;
        Rect box{r.x - out, r.y - out, r.width + 2 * out, r.height + 2 * out};
        drawQuad({box.x, box.y, box.width, w}, toPixels, nullptr, color);
        drawQuad({box.x, box.yMax() - w, box.width, w}, toPixels, nullptr, color);
        drawQuad({box.x, box.y + w, w, box.height - 2 * w}, toPixels, nullptr, color);
        drawQuad({box.xMax() - w, box.y + w, w, box.height - 2 * w}, toPixels, nullptr, color);
    };
    frame(6.0f, 5.0f, SDL_Color{20, 20, 20, 220});
    frame(5.0f, 3.0f, SDL_Color{255, 214, 64, 255});
}

// --- clipping -------------------------------------------------------------------------------

// The clip is the axis-aligned pixel box of the viewport as drawn, so it is noted when the view
// is met and applied when its content is reached below it.
void SdlRenderer::noteClip(const platform::ScrollView& view) {
    const platform::RectTransform* content = view.content.get();
    if (!content) return;
    const platform::RectTransform* port = view.viewport.get();
    const platform::GameObject& portObject = port ? *port->gameObject() : *view.gameObject();
    clips_.push_back({content->gameObject(), pixelBox(view.viewRect(), placement(portObject))});
}

SdlRenderer::ClipStep SdlRenderer::narrowClip(const platform::GameObject& object) {
    if (clips_.empty()) return ClipStep::Unchanged;
    auto it = std::find_if(clips_.begin(), clips_.end(), [&](const PendingClip& c) { return c.content == &object; });
    if (it == clips_.end()) return ClipStep::Unchanged;
    SDL_Rect box = it->box;
    if (box.w <= 0 || box.h <= 0) return ClipStep::Hidden;
    if (clip_ && !SDL_IntersectRect(&*clip_, &it->box, &box)) return ClipStep::Hidden;
    clip_ = box;
    applyClip();
    return ClipStep::Narrowed;
}

void SdlRenderer::applyClip() { SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr); }

Affine2 SdlRenderer::placement(const platform::GameObject& object) const {
    Affine2 up;
    if (const platform::GameObject* parent = object.parent()) up = placement(*parent);
    else {
        const auto* canvas = object.getComponent<platform::Canvas>();
        up = rootToPixels(canvas ? canvas->scaleFactor(screenW_, screenH_) : 1.0f, screenH_);
    }
    const auto* rt = object.getComponent<platform::RectTransform>();
    if (!rt) return up;
    Rect rect = rt->rect();
    Vector2 pivotAt{rect.x + rect.width * rt->pivot.x, rect.y + rect.height * rt->pivot.y};
    return up * Affine2::aboutPivot(pivotAt, rt->rotation(), rt->scale());
}

SDL_Rect SdlRenderer::pixelBox(const Rect& rect, const Affine2& toPixels) {
    Vector2 corners[] = {toPixels.apply({rect.x, rect.y}), toPixels.apply({rect.xMax(), rect.y}),
                         toPixels.apply({rect.x, rect.yMax()}), toPixels.apply({rect.xMax(), rect.yMax()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (Vector2 p : corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Edges round as pixel centres are covered, so a view and its clip agree on every pixel.
    int left = static_cast<int>(std::lround(x0)), top = static_cast<int>(std::lround(y0));
    return {left, top, static_cast<int>(std::lround(x1)) - left, static_cast<int>(std::lround(y1)) - top};
}

// Whole rectangles whose placement is a rotation and a scale (no shear, no mirror) are copied as
// textures or filled as rectangles: the renderers, the software one above all, draw those far
// faster than the same quad as two triangles. A turned sprite is copied from its edged copy, so
// its outline is smoothed against what lies below.
void SdlRenderer::drawQuad(const Rect& whole, const Affine2& toPixels, SDL_Texture* texture, SDL_Color tint,
                           const Rect& part, const std::string* spriteFile) {
    Rect rect{whole.x + part.x * whole.width, whole.y + part.y * whole.height, part.width * whole.width,
              part.height * whole.height};
    Vector2 origin = toPixels.apply({rect.x, rect.y});
    Vector2 u = toPixels.apply({rect.xMax(), rect.y}) - origin; // along the bottom edge
    Vector2 v = toPixels.apply({rect.x, rect.yMax()}) - origin; // up the left edge
    float w = std::hypot(u.x, u.y), h = std::hypot(v.x, v.y);
    if (w <= 0.0f || h <= 0.0f) return;
    // On screen (y down) an unmirrored placement turns u into v counter-clockwise.
    bool square = std::fabs(u.x * v.x + u.y * v.y) <= 1e-3f * w * h && u.x * v.y - u.y * v.x < 0.0f;
    float angle = std::atan2(u.y, u.x) * 57.29578f;
    bool upright = std::fabs(angle) < 0.01f;
    if (!square || (!texture && !upright)) {
        // The unit square's part, as the triangles path places it on the whole rectangle.
        float x0 = part.x, x1 = part.x + part.width, y0 = part.y, y1 = part.y + part.height;
        return drawUnitTriangles({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}}, whole, toPixels, texture,
                                 tint);
    }
    float border = 0; // pixels of transparent edge around the picture in `texture`
    if (spriteFile) {
        int pw = static_cast<int>(std::lround(w)), ph = static_cast<int>(std::lround(h));
        if (SDL_Texture* edged = upright ? nullptr : cache_.edgedSprite(*spriteFile, pw, ph)) {
            texture = edged;
            border = SdlTextureCache::edgeBorder;
            w = static_cast<float>(pw), h = static_cast<float>(ph);
        } else if (SDL_Texture* scaled = cache_.scaledSprite(*spriteFile, pw, ph)) {
            texture = scaled;
            w = static_cast<float>(pw), h = static_cast<float>(ph);
        }
    }
    Vector2 centre = toPixels.apply({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
    SDL_FRect dst{centre.x - w * 0.5f - border, centre.y - h * 0.5f - border, w + 2 * border, h + 2 * border};
    if (upright) {
        // Whole pixels: an upright copy at its own size then maps texel to pixel one to one.
        dst = {std::round(dst.x), std::round(dst.y), std::round(w), std::round(h)};
    }
    if (!texture) {
        SDL_SetRenderDrawBlendMode(renderer_, tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
        SDL_RenderFillRectF(renderer_, &dst);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_Rect src{0, 0, 0, 0};
    SDL_Rect* from = nullptr;
    if (part.width < 1.0f || part.height < 1.0f) {
        // Texture rows run downward, the unit square's y upward.
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        src = {static_cast<int>(std::lround(part.x * tw)), static_cast<int>(std::lround((1.0f - part.y - part.height) * th)),
               std::max(1, static_cast<int>(std::lround(part.width * tw))),
               std::max(1, static_cast<int>(std::lround(part.height * th)))};
        from = &src;
    }
    // Turned copies are filtered, so lines of text and edges stay straight and smooth instead
    // of breaking into steps (the software renderer rotates with interpolation only for a
    // linear texture). Upright ones there map texel to pixel; an accelerated renderer filters
    // every texture, as they were made.
    bool exact = upright && cache_.prefersScaledSprites();
    SDL_SetTextureScaleMode(texture, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (upright) SDL_RenderCopyF(renderer_, texture, from, &dst);
    else SDL_RenderCopyExF(renderer_, texture, from, &dst, angle, nullptr, SDL_FLIP_NONE);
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
    const std::string& font = text.font.path;
    if (font.empty()) return fallbackFont();
    platform::AssetDatabase& assets = world_->assets();
    std::string problem = !assets.fileExists(font) ? "does not exist" : assets.fontProblem(font);
    if (problem.empty()) return assets.resolve(font);
    if (fallbackTold_.insert(font).second)
        log::warning("font '" + font + "' " + problem + "; its texts are drawn in the fallback font '" +
                     fallbackFont() + "'");
    return fallbackFont();
}

} // namespace holdout::sdl
