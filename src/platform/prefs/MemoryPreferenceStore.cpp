// In-memory preference store: one hash map; entries() sorts by key.
#include "platform/prefs/MemoryPreferenceStore.hpp"

#include <algorithm>
#include <utility>

namespace holdout::platform {

// --- writes

void MemoryPreferenceStore::deleteKey(std::string_view key) {
    auto it = map_.find(key);
    // Deleting a missing key leaves the store clean, so the next commit() does not call the
    // listener for it.
    if (it == map_.end()) return;
    map_.erase(it);
    dirty_ = true;
}

void MemoryPreferenceStore::deleteAll() {
    map_.clear();
    // Set even when the map was already empty, so a following commit() still reports to the
    // listener.
    dirty_ = true;
}

// --- queries

std::vector<PreferenceStore::Entry> MemoryPreferenceStore::entries() const {
    std::vector<Entry> out;
    out.reserve(map_.size());
    for (const auto& [key, e] : map_)
        out.push_back(e);
    // The map iterates in no fixed order; contentDigest() hashes this listing in sequence, so
    // equal stores need this sort to get equal digests.
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return out;
}

// --- persistence

bool MemoryPreferenceStore::commit() {
    if (!dirty_) return true;
    // Cleared before the listener runs, so a write made inside the listener stays marked for the
    // next commit().
    dirty_ = false;
    committed();
    return true;
}

// --- backend core

const PreferenceStore::Entry* MemoryPreferenceStore::find(std::string_view key) const {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
}

void MemoryPreferenceStore::put(std::string_view key, Kind kind, int32_t i, float f, std::u16string_view s) {
    auto it = map_.find(key);
    if (it == map_.end()) {
        // A placeholder that assign() fills in below. New keys skip sameValue(), so storing Int 0
        // under a new key still counts as a change.
        it = map_.emplace(std::string(key), Entry{std::string(key), Kind::Int, 0, 0, {}}).first;
    } else if (sameValue(it->second, kind, i, f, s)) {
        return;
    }
    assign(it->second, kind, i, f, s);
    dirty_ = true;
}

} // namespace holdout::platform
