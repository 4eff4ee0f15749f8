// What an image file says about itself, read from its bytes without decoding a pixel: the
// format (PNG, JPEG, GIF, BMP, WebP), the size in pixels, and whether the file is whole (every
// chunk, segment or block it announces is present). The window checks an image with it before
// decoding, so a small file claiming a huge size is refused instead of filling memory, and
// `holdout check` reports broken images headless.
#pragma once

#include <string>
#include <string_view>

namespace holdout::platform {

class ImageInfo {
public:
    enum class Format { unknown, png, jpeg, gif, bmp, webp };

    // The largest width and height the game loads: 8192 x 8192 is 256 MB of pixels once
    // decoded, far above any sprite and at the texture limit of many graphics chips.
    static constexpr int maxSide = 8192;

    Format format = Format::unknown;
    int width = 0, height = 0;
    // Empty when the image can be loaded; otherwise what is wrong, to follow the file's name
    // ("is truncated", "is 60000x60000 pixels, larger than the 8192x8192 the game loads").
    std::string problem;

    bool loadable() const { return problem.empty(); }

    // --- reading
    static ImageInfo ofBytes(std::string_view bytes);
    // The file at `path`; "cannot be read" when it cannot be opened.
    static ImageInfo ofFile(const std::string& path);
};

} // namespace holdout::platform
