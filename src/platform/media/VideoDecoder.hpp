// The pictures of a video clip, for a front end that shows them: a decoder opens a file and
// hands out the picture due at a time of the clip, as RGBA pixels. The headless front end has
// none (its video players keep time from the container alone); the window plugs in one that
// decodes with FFmpeg. VideoPlayer (platform/ui) drives it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace holdout::platform {

class VideoDecoder {
public:
    struct Frame {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba; // width * height * 4 bytes, rows top first
        double time = 0;                // where in the clip it is shown, seconds
        std::uint64_t serial = 0;       // grows with every new picture (a texture upload)
    };

    virtual ~VideoDecoder() = default;

    // Opens the clip at `file`; false with what is wrong in `error`.
    virtual bool open(const std::string& file, std::string& error) = 0;
    // The picture due at `seconds` from the clip's start, decoding forward from the last one;
    // nullptr before the first picture. False with `error` when the clip cannot be decoded
    // further (a damaged stream); the last good picture stays.
    virtual bool advanceTo(double seconds, std::string& error) = 0;
    // Goes back or forward to `seconds` without decoding the pictures between (from the key
    // picture before it). False with `error` when the clip cannot be positioned.
    virtual bool seek(double seconds, std::string& error) = 0;
    virtual const Frame* frame() const = 0;
};

} // namespace holdout::platform
