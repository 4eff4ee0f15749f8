// The in-memory preference store, for tests and simulation: the same behaviour as the file
// store without a file. commit() only clears the dirty flag.
#pragma once

#include <functional>
#include <map>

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
    void put(Entry entry) override;

private:
    // std::less<> lets string_view keys look up without building a string.
    std::map<std::string, Entry, std::less<>> map_;
    bool dirty_ = false;
};

} // namespace holdout::platform
