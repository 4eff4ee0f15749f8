// Parsed content files kept by path and text. Parsing happens outside the lock, so threads
// that start at once parse their files side by side; the first result stored is kept.
#include "platform/data/ParsedFileCache.hpp"

namespace holdout::platform {

std::shared_ptr<const ParsedFileCache::Parsed> ParsedFileCache::parse(const std::string& path,
                                                                      std::string_view text) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = entries_.find(path); it != entries_.end() && it->second.text == text)
            return it->second.parsed;
    }
    auto parsed = std::make_shared<Parsed>();
    if (auto json = parseJson(text, &parsed->error, &parsed->duplicates))
        parsed->json = std::make_shared<const Json>(std::move(*json));
    std::shared_ptr<const Parsed> result = std::move(parsed);
    std::lock_guard lock(mutex_);
    Entry& entry = entries_[path];
    if (entry.parsed && entry.text == text) return entry.parsed;
    entry = {std::string(text), result};
    return result;
}

} // namespace holdout::platform
