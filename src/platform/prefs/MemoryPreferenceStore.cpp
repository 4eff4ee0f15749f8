// In-memory preference store: one hash map; entries() sorts by key.
#include "platform/prefs/MemoryPreferenceStore.hpp"

#include <algorithm>
#include <utility>

namespace holdout::platform {

// --- writes

void MemoryPreferenceStore::deleteKey(std::string_view key) {
    auto it = map_.find(key);
    if (it == map_.end()) return;
    map_.erase(it);
    dirty_ = true;
}

void MemoryPreferenceStore::deleteAll() {
    map_.clear();
    dirty_ = true;
}

// --- queries

std::vector<PreferenceStore::Entry> MemoryPreferenceStore::entries() const {
    std::vector<Entry> out;
    out.reserve(map_.size());
    for (const auto& [key, e] : map_)
        out.push_back(e);
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return out;
}

// --- persistence

bool MemoryPreferenceStore::commit() {
    dirty_ = false;
    return true;
}

// --- backend core

const PreferenceStore::Entry* MemoryPreferenceStore::find(std::string_view key) const {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
}

void MemoryPreferenceStore::put(Entry entry) {
    auto it = map_.find(entry.key);
    if (it == map_.end()) {
        std::string key = entry.key;
        map_.emplace(std::move(key), std::move(entry));
    } else if (!sameValue(it->second, entry)) {
        it->second = std::move(entry);
    } else {
        return;
    }
    dirty_ = true;
}

} // namespace holdout::platform
