// Preference store: the typed reads and writes every backend shares, built on the backend's
// find/put, and the UTF-8 conveniences.
#include "platform/prefs/PreferenceStore.hpp"

#include <bit>
#include <cstring>
#include <utility>

#include "platform/text/Md5.hpp" // the content digest
#include "platform/text/Utf.hpp" // UTF-8 <-> UTF-16 for the UTF-8 conveniences

namespace holdout::platform {

// --- typed reads

int32_t PreferenceStore::getInt(std::string_view key, int32_t def) const {
    const Entry* e = find(key);
    // Kinds are not converted: a key holding Float 3 read through getInt gives def, not 3.
    return e && e->kind == Kind::Int ? e->i : def;
}

float PreferenceStore::getFloat(std::string_view key, float def) const {
    const Entry* e = find(key);
    return e && e->kind == Kind::Float ? e->f : def;
}

std::u16string PreferenceStore::getString(std::string_view key, std::u16string def) const {
    const Entry* e = find(key);
    return e && e->kind == Kind::String ? e->s : std::move(def);
}

std::string PreferenceStore::getStringUtf8(std::string_view key, std::string def) const {
    const Entry* e = find(key);
    return e && e->kind == Kind::String ? Utf::toUtf8(e->s) : std::move(def);
}

// --- writes

void PreferenceStore::setInt(std::string_view key, int32_t value) { put(key, Kind::Int, value, 0, {}); }

void PreferenceStore::setFloat(std::string_view key, float value) { put(key, Kind::Float, 0, value, {}); }

void PreferenceStore::setString(std::string_view key, std::u16string_view value) {
    put(key, Kind::String, 0, 0, value);
}

void PreferenceStore::setStringUtf8(std::string_view key, std::string_view value) {
    // The UTF-16 text only lives until setString() returns, so a backend's put() has to copy what
    // it keeps.
    setString(key, Utf::toUtf16(value));
}

// --- queries

std::optional<PreferenceStore::Entry> PreferenceStore::entry(std::string_view key) const {
    const Entry* e = find(key);
    if (!e) return std::nullopt;
    // A copy, so unlike the pointer from find() it stays valid after later writes.
    return *e;
}

std::string PreferenceStore::contentDigest() const {
    std::string bytes;
    auto append = [&](const void* data, std::size_t size) { bytes.append(static_cast<const char*>(data), size); };
    // Relies on entries() being sorted by key: the same data listed in another order would give
    // another digest.
    for (const Entry& e : entries()) {
        // The length goes before the key so that neighbouring fields cannot run together. An Int
        // entry under "ab" adds 4 + 2 + 1 + 4 = 11 bytes. Numbers go in with the machine's own
        // byte order.
        auto keySize = static_cast<uint32_t>(e.key.size());
        append(&keySize, sizeof keySize);
        bytes += e.key;
        // Keeps Int 0 and Float 0 apart, as both have four zero bytes for a value.
        bytes.push_back(static_cast<char>(e.kind));
        switch (e.kind) {
        case Kind::Int: append(&e.i, sizeof e.i); break;
        case Kind::Float: append(&e.f, sizeof e.f); break;
        case Kind::String: {
            // Counted in code units, not bytes: "hi" writes the size 2 and then 4 bytes of text.
            auto size = static_cast<uint32_t>(e.s.size());
            append(&size, sizeof size);
            append(e.s.data(), e.s.size() * sizeof(char16_t));
            break;
        }
        }
    }
    return Md5::hexUpper(bytes);
}

const std::u16string* PreferenceStore::peekString(std::string_view key) const {
    const Entry* e = find(key);
    return e && e->kind == Kind::String ? &e->s : nullptr;
}

bool PreferenceStore::sameValue(const Entry& existing, Kind kind, int32_t i, float f, std::u16string_view s) {
    if (existing.kind != kind) return false;
    switch (kind) {
    case Kind::Int:
        return existing.i == i;
    case Kind::Float:
        // With ==, 0.0 and -0.0 would look the same and the write would be dropped, while a NaN
        // would differ from itself and make every repeat a change.
        return std::bit_cast<uint32_t>(existing.f) == std::bit_cast<uint32_t>(f);
    case Kind::String:
        // Code units compare bitwise; memcmp is many times faster than the character loop
        // of the u16string comparison on the long texts some entries hold.
        return existing.s.size() == s.size() &&
               std::memcmp(existing.s.data(), s.data(), s.size() * sizeof(char16_t)) == 0;
    }
    // Reached only when kind is none of the three enumerators.
    return false;
}

void PreferenceStore::assign(Entry& existing, Kind kind, int32_t i, float f, std::u16string_view s) {
    existing.kind = kind;
    // Fields of the other kinds go back to zero or empty, so an entry changed from Int 7 to Float
    // 1.5 keeps no stale 7.
    existing.i = kind == Kind::Int ? i : 0;
    existing.f = kind == Kind::Float ? f : 0;
    if (kind == Kind::String) existing.s.assign(s);
    else existing.s.clear();
}

} // namespace holdout::platform
