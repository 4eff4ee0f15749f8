// A font reference: the path of a font file under the content folder ("fonts/Lato-Regular.ttf"),
// empty for the front end's default font. The window opens it; the rules only pass it on.
#pragma once

#include <string>

namespace holdout::platform {

struct Font {
    std::string path;

    bool empty() const { return path.empty(); }
    explicit operator bool() const { return !path.empty(); }
    friend bool operator==(const Font&, const Font&) = default;
};

} // namespace holdout::platform
