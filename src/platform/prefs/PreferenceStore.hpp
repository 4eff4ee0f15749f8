// The preference store: a persistent map from text keys (UTF-8) to ints, floats and strings of
// arbitrary 16-bit code units. Reads see every earlier write at once; commit() makes the writes
// since the last commit durable in one step. Backends: MemoryPreferenceStore,
// SqlitePreferenceStore. The UTF-8 conveniences build on platform/text/Utf.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace holdout::platform {

class PreferenceStore {
public:
    // Stored as these numbers by persistent backends: never renumber.
    enum class Kind { Int = 0, Float = 1, String = 2 };

    // One stored entry; only the field of its kind is meaningful.
    struct Entry {
        std::string key;
        Kind kind = Kind::Int;
        int32_t i = 0;
        float f = 0;
        std::u16string s;
    };

    virtual ~PreferenceStore() = default;

    // --- typed reads (a missing key or another stored kind gives the default)
    int32_t getInt(std::string_view key, int32_t def = 0) const;
    float getFloat(std::string_view key, float def = 0) const;
    std::u16string getString(std::string_view key, std::u16string def = u"") const;
    std::string getStringUtf8(std::string_view key, std::string def = "") const;

    // --- writes (visible to reads at once, durable at the next commit)
    void setInt(std::string_view key, int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::u16string_view value);
    void setStringUtf8(std::string_view key, std::string_view value);
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;

    // --- queries
    bool hasKey(std::string_view key) const { return find(key) != nullptr; }
    std::optional<Entry> entry(std::string_view key) const;
    // The string stored under key without a copy, or nullptr when the key is missing or holds
    // another kind; valid until the next write.
    const std::u16string* peekString(std::string_view key) const;
    // Every entry, sorted by key (byte order of the UTF-8 text).
    virtual std::vector<Entry> entries() const = 0;
    // A digest of every entry (key, kind and value, exactly): two stores with the same digest
    // hold the same data. 32 hexadecimal digits.
    std::string contentDigest() const;

    // --- persistence
    // Writes everything since the last commit in one step; false when that failed (the
    // writes then stay pending for the next commit).
    virtual bool commit() = 0;
    // The last commit before the program quits: waits a little longer for a lock held by
    // another program and tries once more where the file could not be written, since nothing
    // comes after it.
    virtual bool commitBeforeQuit() { return commit(); }
    virtual bool dirty() const = 0;
    // Keys whose writes are not durable yet (sorted), and whether a deleteAll is among them.
    virtual std::vector<std::string> unsavedKeys() const { return {}; }
    // Why writes cannot be made durable now ("" while they can): a read-only or full disk, a
    // lock held by another program. The writes stay pending and go in once it passes.
    virtual std::string saveProblem() const { return {}; }
    // ":memory:" or the file path, for messages and the prefs tool.
    virtual std::string description() const = 0;
    // Called after every commit that made writes durable (tools record the states a store
    // passes through); one listener, none by default.
    void setCommitListener(std::function<void()> listener) { commitListener_ = std::move(listener); }

protected:
    // The stored entry under key, or nullptr; valid until the next write.
    virtual const Entry* find(std::string_view key) const = 0;
    // Stores the value (the field of `kind`) under key, replacing any earlier entry. Called on
    // every write, so backends assign in place rather than build an entry.
    virtual void put(std::string_view key, Kind kind, int32_t i, float f, std::u16string_view s) = 0;
    // Whether storing the value over existing would change nothing (floats compare bitwise,
    // so NaN and -0 are kept exactly).
    static bool sameValue(const Entry& existing, Kind kind, int32_t i, float f, std::u16string_view s);
    // Overwrites existing with the value, reusing its text's storage.
    static void assign(Entry& existing, Kind kind, int32_t i, float f, std::u16string_view s);
    // Backends call this after a commit that wrote something.
    void committed() const {
        if (commitListener_) commitListener_();
    }

private:
    std::function<void()> commitListener_;
};

} // namespace holdout::platform
