// Content files parsed once for many Worlds over the same folder (the simulator plays its reigns
// in a World per player and thread): each file's text with what parsing it gave, shared as an
// immutable value. A file is parsed again when its text changes, so a cache never serves what
// the file no longer says. Safe to use from several threads at once.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/Json.hpp"

namespace holdout::platform {

class ParsedFileCache {
public:
    // What parsing a file's text gave: the value (empty when the text does not parse), the
    // parse error and the JSON paths of keys written twice, as parseJson reports them.
    struct Parsed {
        std::shared_ptr<const Json> json;
        std::string error;
        std::vector<std::string> duplicates;
    };

    // The parse of `text`, the contents of the file `path` (an absolute or resolved path):
    // remembered from an earlier call with the same text, else parsed now and remembered.
    std::shared_ptr<const Parsed> parse(const std::string& path, std::string_view text);

private:
    struct Entry {
        std::string text;
        std::shared_ptr<const Parsed> parsed;
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace holdout::platform
