// A video clip reference: the path of a clip under the content folder ("video/intro.mp4"),
// checked when the content loads (a missing or broken clip is a located content error). The
// video player reads and plays it; the rules only pass it on.
#pragma once

#include <string>

namespace holdout::platform {

struct VideoClip {
    std::string path;

    bool empty() const { return path.empty(); }
    explicit operator bool() const { return !path.empty(); }
    friend bool operator==(const VideoClip&, const VideoClip&) = default;
};

} // namespace holdout::platform
