// Texture and font caching for the window. Failures are remembered so a missing file costs one
// log line, not one file-system probe per frame.
#include "frontends/sdl/SdlTextureCache.hpp"

#include <SDL_image.h>

#include <climits>

#include "platform/log/Log.hpp"
#include "platform/media/ImageInfo.hpp"
#include "platform/text/TextFile.hpp"

namespace holdout::sdl {

// The software flag stays false for a null renderer or when SDL cannot describe it. scaledSprite()
// then gives nullptr on every call, and callers draw the full-size sprite instead.
SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// --- sprites --------------------------------------------------------------------------------

SDL_Texture* SdlTextureCache::sprite(const std::string& file) {
    if (auto it = sprites_.find(file); it != sprites_.end()) return it->second.get();
    TexturePtr texture;
    // The header is checked before SDL_image sees the file: a small file may claim a size
    // whose pixels would not fit in memory.
    std::string bytes;
    platform::ImageInfo info;
    // The read, the size and the header are tested in this order, and the first that fails
    // supplies the text for the log line. The INT_MAX limit exists because SDL's memory reader
    // takes its length as an int.
    if (!platform::readTextFile(file, bytes)) info.problem = "cannot be read";
    else if (bytes.size() > INT_MAX) info.problem = "is larger than an image file can be";
    else info = platform::ImageInfo::ofBytes(bytes);
    if (!info.loadable()) {
        log::warning("image '" + file + "' " + info.problem + "; it is not drawn");
    } else {
        // The final 1 hands the memory reader to SDL_image, which closes it even when decoding
        // fails. Decoding ends within the call, so `bytes` may be a local.
        texture.reset(IMG_LoadTexture_RW(renderer_, SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
        if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        else log::warning("image '" + file + "' could not be read: " + SDL_GetError());
    }
    // Failures are stored as null too, so the next call finds the entry and returns without
    // reading or logging again. Entries are not dropped by endFrame().
    return sprites_.emplace(file, std::move(texture)).first->second.get();
}

SDL_Texture* SdlTextureCache::scaledSprite(const std::string& file, int width, int height) {
    if (!software_ || width <= 0 || height <= 0) return nullptr;
    if (!sprite(file)) return nullptr; // refused or unreadable: never decoded here either
    // One entry per file holds a single scaled size, so two widgets showing the same file at
    // different sizes compete for it.
    ScaledEntry& e = scaled_[file];
    if (e.failed) return nullptr;
    if (e.texture && e.width == width && e.height == height) return e.texture.get();
    // The streak counts calls with the same new size. Asked three times for 100 x 50, it goes 1,
    // 2, 3: the first two calls return nullptr and the third builds the copy. A different size
    // starts again at 1.
    if (e.wantWidth == width && e.wantHeight == height) ++e.streak;
    else e.wantWidth = width, e.wantHeight = height, e.streak = 1;
    if (e.streak < scaleAfterFrames) return nullptr;
    // The file is read again for each new size: sizes change rarely, and keeping every image's
    // pixels a second time would cost more memory than the read costs time.
    SurfacePtr loaded{IMG_Load(file.c_str())};
    // SDL's linear stretch needs source and target in the same 32-bit format, so both are
    // ARGB8888.
    SurfacePtr source{loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr};
    if (!source) {
        // This mark covers the file at every size, since it is tested before the size is compared.
        e.failed = true;
        return nullptr;
    }
    SurfacePtr scaled{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)};
    if (!scaled || SDL_SoftStretchLinear(source.get(), nullptr, scaled.get(), nullptr) != 0) return nullptr;
    // The former copy is destroyed only here. Until then, a sprite that returns to its old size
    // gets that copy at once.
    e.texture.reset(SDL_CreateTextureFromSurface(renderer_, scaled.get()));
    if (!e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    e.width = width, e.height = height;
    return e.texture.get();
}

// --- text -----------------------------------------------------------------------------------

SdlTextureCache::TextTexture SdlTextureCache::text(const std::string& fontFile, int pixelSize,
                                                   const std::string& content, int wrapWidth, LineAlign align) {
    if (content.empty() || pixelSize <= 0) return {};
    // The content comes last in the key, so line breaks inside it cannot be confused with the
    // separators.
    std::string key = fontFile + '\n' + std::to_string(pixelSize) + '\n' + std::to_string(wrapWidth) + '\n' +
                      std::to_string(static_cast<int>(align)) + '\n' + content;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TTF_Font* f = font(fontFile, pixelSize);
        if (!f) return {};
        it = texts_.emplace(std::move(key), renderText(f, content, wrapWidth, align)).first;
    }
    // New entries need this stamp as well: they start at 0 and would otherwise look long unused to
    // endFrame().
    it->second.lastUsed = frame_;
    return {it->second.texture.get(), it->second.width, it->second.height};
}

SdlTextureCache::Extent SdlTextureCache::measure(const std::string& fontFile, int pixelSize,
                                                 const std::string& content) {
    TTF_Font* f = pixelSize > 0 ? font(fontFile, pixelSize) : nullptr;
    if (!f) return {};
    Extent e{0, TTF_FontHeight(f)};
    // If measuring fails, the width falls back to 0 but the line height is kept.
    if (!content.empty() && TTF_SizeUTF8(f, content.c_str(), &e.width, nullptr) != 0) e.width = 0;
    return e;
}

TTF_Font* SdlTextureCache::font(const std::string& file, int pixelSize) {
    // Each size of a file is a separate open font, so a missing file is logged once per size asked
    // for.
    std::string key = file + '@' + std::to_string(pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    FontPtr f{TTF_OpenFont(file.c_str(), pixelSize)};
    if (!f) log::warning("font '" + file + "' could not be opened: " + TTF_GetError());
    return fonts_.emplace(std::move(key), std::move(f)).first->second.get();
}

SdlTextureCache::TextEntry SdlTextureCache::renderText(TTF_Font* font, const std::string& content, int wrapWidth,
                                                       LineAlign align) {
    static constexpr int ttfAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    // The alignment is a setting of the shared font object, so it is set before each render. The
    // table follows the order of LineAlign.
    TTF_SetFontWrappedAlign(font, ttfAlign[static_cast<int>(align)]);
    TextEntry entry;
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, content.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
    if (!surface) return entry; // remembered as empty: the same text would fail again
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    return entry;
}

// --- housekeeping ---------------------------------------------------------------------------

SDL_Texture* SdlTextureCache::videoFrame(const void* owner, const platform::VideoDecoder::Frame& frame) {
    VideoEntry& e = videos_[owner];
    e.lastUsed = frame_;
    // SDL_UpdateTexture reads width x height x 4 bytes, so the buffer must match exactly: a 320 x
    // 240 picture needs 307200 bytes.
    if (e.failed || frame.width < 1 || frame.height < 1 ||
        frame.rgba.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4)
        return nullptr;
    if (!e.texture || e.width != frame.width || e.height != frame.height) {
        e.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                          frame.width, frame.height));
        if (!e.texture) {
            e.failed = true;
            log::warning(std::string("a video picture could not be made a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
        e.width = frame.width;
        e.height = frame.height;
        e.serial = 0;
    }
    // A picture shown over several drawn frames keeps its serial and is uploaded only once.
    if (e.serial != frame.serial) {
        SDL_UpdateTexture(e.texture.get(), nullptr, frame.rgba.data(), frame.width * 4);
        e.serial = frame.serial;
    }
    return e.texture.get();
}

void SdlTextureCache::endFrame() {
    // Text last used in frame 10 goes at the end of frame 130, as 130 - 10 reaches 120. Anything
    // used in the current frame has a difference of 0 and stays.
    std::erase_if(texts_, [this](const auto& kv) { return frame_ - kv.second.lastUsed >= textLifetimeFrames; });
    std::erase_if(videos_, [this](const auto& kv) { return frame_ - kv.second.lastUsed >= textLifetimeFrames; });
    ++frame_;
}

} // namespace holdout::sdl
