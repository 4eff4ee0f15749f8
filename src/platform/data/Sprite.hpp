// A sprite reference: the path of an image under the content folder ("art/items/medkit.png").
// The front end turns it into a texture; the rules only compare and pass it on.
#pragma once

#include <string>

namespace holdout::platform {

struct Sprite {
    std::string path;

    bool empty() const { return path.empty(); }
    explicit operator bool() const { return !path.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

} // namespace holdout::platform
