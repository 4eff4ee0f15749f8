// Preference store: the typed reads and writes every backend shares, built on the backend's
// find/put, and the UTF-8 conveniences.
#include "platform/prefs/PreferenceStore.hpp"

#include <bit>
#include <utility>

#include "platform/text/Utf.hpp" // UTF-8 <-> UTF-16 for the UTF-8 conveniences

namespace holdout::platform {

// --- typed reads

int32_t PreferenceStore::getInt(std::string_view key, int32_t def) const {
    const Entry* e = find(key);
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

void PreferenceStore::setInt(std::string_view key, int32_t value) {
    put(Entry{std::string(key), Kind::Int, value, 0, {}});
}

void PreferenceStore::setFloat(std::string_view key, float value) {
    put(Entry{std::string(key), Kind::Float, 0, value, {}});
}

void PreferenceStore::setString(std::string_view key, std::u16string value) {
    put(Entry{std::string(key), Kind::String, 0, 0, std::move(value)});
}

void PreferenceStore::setStringUtf8(std::string_view key, std::string_view value) {
    setString(key, Utf::toUtf16(value));
}

// --- queries

std::optional<PreferenceStore::Entry> PreferenceStore::entry(std::string_view key) const {
    const Entry* e = find(key);
    if (!e) return std::nullopt;
    return *e;
}

const std::u16string* PreferenceStore::peekString(std::string_view key) const {
    const Entry* e = find(key);
    return e && e->kind == Kind::String ? &e->s : nullptr;
}

bool PreferenceStore::sameValue(const Entry& existing, const Entry& candidate) {
    if (existing.kind != candidate.kind) return false;
    switch (candidate.kind) {
    case Kind::Int:
        return existing.i == candidate.i;
    case Kind::Float:
        return std::bit_cast<uint32_t>(existing.f) == std::bit_cast<uint32_t>(candidate.f);
    case Kind::String:
        return existing.s == candidate.s;
    }
    return false;
}

} // namespace holdout::platform
