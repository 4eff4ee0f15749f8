// The window's textures: sprites loaded once per image file, text rendered once per content,
// font, pixel size, wrap width and alignment (in white, tinted by the widget's colour when
// drawn, so colour changes cost nothing), and open fonts per file and size. Text unused for a
// while is dropped, so texts that change every frame do not pile up. Builds on SDL_image and
// SDL_ttf.
#pragma once

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/media/VideoDecoder.hpp"

namespace holdout::sdl {

class SdlTextureCache {
public:
    struct TextTexture {
        SDL_Texture* texture = nullptr; // nullptr: nothing to draw (empty text, no font)
        int width = 0, height = 0;      // pixels
    };
    // Line alignment inside a wrapped block.
    enum class LineAlign { Left, Center, Right };

    explicit SdlTextureCache(SDL_Renderer* renderer);
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // --- sprites
    // The texture of an image file; nullptr when the file cannot be read (tried once, logged).
    SDL_Texture* sprite(const std::string& file);
    // On a software renderer: the sprite already scaled to `width` x `height` pixels, once it
    // has been asked for at that size a few frames running (a sprite being animated in size is
    // drawn scaled instead of rescaled every frame); nullptr otherwise. Scaling while blending
    // is the software renderer's costliest step, and most sprites keep their size.
    SDL_Texture* scaledSprite(const std::string& file, int width, int height);
    bool prefersScaledSprites() const { return software_; }

    // --- video pictures
    // The texture showing `frame`, the current picture of the video player `owner`: one
    // streaming texture per player, refilled when a new picture comes. nullptr when SDL cannot
    // make it (logged once).
    SDL_Texture* videoFrame(const void* owner, const platform::VideoDecoder::Frame& frame);

    // --- text
    // `content` in UTF-8 rendered at `pixelSize`, broken at `wrapWidth` pixels (0: only at line
    // breaks). A font that cannot be opened is logged once and gives no texture.
    TextTexture text(const std::string& fontFile, int pixelSize, const std::string& content, int wrapWidth,
                     LineAlign align);
    // The pixel size of `content` on one line; its height is the font's line height, also for
    // empty content (a caret in an empty field). Zero when the font cannot be opened.
    struct Extent {
        int width = 0, height = 0;
    };
    Extent measure(const std::string& fontFile, int pixelSize, const std::string& content);

    // --- housekeeping
    // Ends a drawn frame: text and video textures not asked for during the last
    // `textLifetimeFrames` are dropped.
    void endFrame();
    std::size_t textCount() const { return texts_.size(); }

    static constexpr std::int64_t textLifetimeFrames = 120;

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    struct FontDeleter {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
    using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;
    struct TextEntry {
        TexturePtr texture;
        int width = 0, height = 0;
        std::int64_t lastUsed = 0;
    };

    TTF_Font* font(const std::string& file, int pixelSize);
    TextEntry renderText(TTF_Font* font, const std::string& content, int wrapWidth, LineAlign align);

    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
    struct ScaledEntry {
        TexturePtr texture;
        int width = 0, height = 0;         // of `texture`
        int wantWidth = 0, wantHeight = 0; // the size asked for lately, and how often in a row
        int streak = 0;
        bool failed = false;
    };
    static constexpr int scaleAfterFrames = 3;

    SDL_Renderer* renderer_;
    bool software_ = false;
    std::unordered_map<std::string, TexturePtr> sprites_; // a null entry remembers a failure
    std::unordered_map<std::string, ScaledEntry> scaled_;
    std::unordered_map<std::string, FontPtr> fonts_;      // "file@size"; null: failed
    std::unordered_map<std::string, TextEntry> texts_;
    struct VideoEntry {
        TexturePtr texture;
        int width = 0, height = 0;
        std::uint64_t serial = 0;
        std::int64_t lastUsed = 0;
        bool failed = false;
    };
    std::unordered_map<const void*, VideoEntry> videos_;
    std::int64_t frame_ = 0;
};

} // namespace holdout::sdl
