// The in-memory preference store, for tests and simulation: the same behaviour as the file
// store without a file. commit() only clears the dirty flag.
#pragma once

#include <functional>
#include <string_view>
#include <unordered_map>

#include "platform/prefs/PreferenceStore.hpp"

namespace holdout::platform {

class MemoryPreferenceStore : public PreferenceStore {
public:
    // --- writes
    void deleteKey(std::string_view key) override;
    void deleteAll() override;

    // --- queries
    std::vector<Entry> entries() const override;

    // --- persistence
    bool commit() override;
    bool dirty() const override { return dirty_; }
    std::string description() const override { return ":memory:"; }

protected:
    const Entry* find(std::string_view key) const override;
    void put(std::string_view key, Kind kind, int32_t i, float f, std::u16string_view s) override;

private:
    // Every secure write puts two entries: a hash map, looked up by string_view without building
    // a string; entries() sorts its listing.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> map_;
    bool dirty_ = false;
};

} // namespace holdout::platform
