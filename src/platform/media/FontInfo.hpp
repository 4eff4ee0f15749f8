// What a font file says about itself, read from its bytes: whether it is a TrueType or OpenType
// font (alone, in a collection, or wrapped as WOFF) whose tables all lie inside the file and
// include a character map. The window's text renderer opens such files; `holdout check` uses
// this to report broken fonts headless.
#pragma once

#include <string>
#include <string_view>

namespace holdout::platform {

class FontInfo {
public:
    // Empty when the font can be opened; otherwise what is wrong, to follow the file's name
    // ("is truncated", "is not a TrueType or OpenType font").
    std::string problem;

    bool loadable() const { return problem.empty(); }

    // --- reading
    static FontInfo ofBytes(std::string_view bytes);
    // The file at `path`; "cannot be read" when it cannot be opened.
    static FontInfo ofFile(const std::string& path);
};

} // namespace holdout::platform
