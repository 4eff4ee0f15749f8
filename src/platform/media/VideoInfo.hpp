// What a video file says about itself, read from its container without decoding a picture: the
// MP4 (ISO base media) boxes give the clip's length, the size of its video track and whether
// every box the file announces is present. Headless this is the whole video player's clock; the
// window checks a clip with it before handing it to the decoder, so both report the same length
// and the same faults.
#pragma once

#include <string>
#include <string_view>

namespace holdout::platform {

class VideoInfo {
public:
    // The largest picture the game plays: far above any phone screen, and a bound on the frame
    // buffers a damaged header could ask for.
    static constexpr int maxSide = 8192;

    double durationSeconds = 0;
    int width = 0, height = 0;
    // Empty when the clip can be played; otherwise what is wrong, to follow the file's name
    // ("is truncated: its 'mdat' box ends past the end of the file").
    std::string problem;

    bool playable() const { return problem.empty(); }

    // --- reading
    static VideoInfo ofBytes(std::string_view bytes);
    // The file at `path`; "cannot be read" when it cannot be opened.
    static VideoInfo ofFile(const std::string& path);
};

} // namespace holdout::platform
