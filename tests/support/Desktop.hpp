// Helpers of the desktop tests: `holdout play` under a virtual X server (each run looks for a
// free display from its own number, so parallel tests do not race), and a screenshot read back
// as RGBA pixels to check colours at points. Only for builds with the window (HOLDOUT_HAVE_SDL).
#pragma once

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "Process.hpp"

namespace holdout::test {

inline bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Each run starts its search for a free display at its own number, so parallel tests do not
// race for the same one.
inline RunResult playUnderXOnce(const std::string& args) {
    int base = 100 + static_cast<int>(getpid() % 800);
    return runShell("xvfb-run -a -n " + std::to_string(base) + " -s '-screen 0 1280x1024x24' '" + HOLDOUT_BINARY +
                    "' play " + args);
}

// A program that ends at once can race xvfb-run's own clean-up of its folder, which then exits
// with an error of its own (status 5) whatever the program did: such a run is tried again.
inline RunResult playUnderX(const std::string& args) {
    RunResult r;
    for (int attempt = 0; attempt < 3; ++attempt) {
        r = playUnderXOnce(args);
        if (r.output.find("xvfb-run: error: problem while cleaning up") == std::string::npos) break;
    }
    return r;
}

struct Picture {
    struct Deleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Deleter> surface;

    explicit Picture(const std::string& path) {
        std::unique_ptr<SDL_Surface, Deleter> loaded{IMG_Load(path.c_str())};
        if (loaded) surface.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    int width() const { return surface ? surface->w : 0; }
    int height() const { return surface ? surface->h : 0; }
    // Red, green, blue at a pixel, 0..255.
    SDL_Color at(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], 255};
    }
    int distinctColours(int limit) const {
        std::vector<Uint32> seen;
        for (int y = 0; y < height(); y += 3)
            for (int x = 0; x < width(); x += 3) {
                SDL_Color c = at(x, y);
                Uint32 v = (c.r << 16) | (c.g << 8) | c.b;
                if (std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
                if (static_cast<int>(seen.size()) >= limit) return limit;
            }
        return static_cast<int>(seen.size());
    }
};

inline std::string colourName(SDL_Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Pure colours only: anti-aliased edges are never sampled.
inline bool isColour(SDL_Color c, int r, int g, int b) {
    return std::abs(c.r - r) < 8 && std::abs(c.g - g) < 8 && std::abs(c.b - b) < 8;
}

} // namespace holdout::test
