// An audio clip reference: the path of a sound file under the content folder
// ("audio/music/embers.ogg"). Its length comes from the file (AudioInfo through the asset
// database); the audio output plays it. The rules only pass it on.
#pragma once

#include <string>

namespace holdout::platform {

struct AudioClip {
    std::string path;

    bool empty() const { return path.empty(); }
    explicit operator bool() const { return !path.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

} // namespace holdout::platform
