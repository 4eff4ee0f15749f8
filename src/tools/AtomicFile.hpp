// Writing a whole file in one step: the text goes to a temporary file beside it, which then
// replaces the file by a rename, so a reader or a failure never sees half a file and the old
// file stays whole until the new one is complete.
#pragma once

#include <string>

namespace holdout::tools {

class AtomicFile {
public:
    // Writes `text` to `path`; false with `error` set ("<path>: <what>") when it cannot, the
    // file at `path` then being as it was and no temporary file left behind.
    static bool replace(const std::string& path, const std::string& text, std::string& error);
};

} // namespace holdout::tools
