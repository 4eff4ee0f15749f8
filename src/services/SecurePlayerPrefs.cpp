// Scrambled store layout: MD5(K) -> X(V), MD5(K + suffix) -> X(MD5(X(V))).
#include "services/SecurePlayerPrefs.hpp"

#include <unordered_map>

#include "platform/prefs/PreferenceStore.hpp"
#include "platform/text/Md5.hpp"
#include "platform/text/NumberFormat.hpp"
#include "platform/text/Utf.hpp"
#include "platform/world/World.hpp"

namespace holdout {

using platform::Md5;
using platform::NumberFormat;
using platform::Utf;
using platform::World;

namespace {

platform::PreferenceStore* store() {
    World* w = World::current();
    return w ? &w->prefs() : nullptr;
}

const platform::Project::SecureStore& settings() {
    static const platform::Project::SecureStore defaults;
    World* w = World::current();
    return w ? w->project().secureStore : defaults;
}

char16_t scrambleMask() {
    return static_cast<char16_t>(static_cast<std::uint32_t>(settings().key) & 0xFFFFu);
}

void scramble(std::u16string& text, char16_t mask) {
    for (auto& unit : text)
        unit = static_cast<char16_t>(unit ^ mask);
}

// Hashes a string key without building a std::string for the lookup.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
        return std::hash<std::string_view>{}(key);
    }
};

// The last stored pair of each key and the plain text it stands for. Both directions are pure
// functions of (plain text, mask) and (stored pair, mask), so a key read again while its entries
// are unchanged (a display refreshed every second, a limit read per change) skips the digest, and
// writing the text a key already holds reuses its pair. Kept per thread; correct for any store.
struct KnownPair {
    char16_t mask = 0;
    std::u16string scrambled;
    std::u16string check;
    std::string plain;
};

// The two hashed store names of a logical key and its last known pair. Hashing the same few keys
// again on every change dominated a value's write, so the names are remembered per thread, for
// the check suffix they were made with.
struct HashedNames {
    std::string value;
    std::string check;
    KnownPair known;
};

HashedNames& hashedNames(std::string_view key) {
    thread_local std::unordered_map<std::string, HashedNames, KeyHash, std::equal_to<>> memo;
    thread_local std::string memoSuffix;
    const std::string& suffix = settings().checkSuffix;
    if (suffix != memoSuffix) {
        memo.clear();
        memoSuffix = suffix;
    }
    if (auto it = memo.find(key); it != memo.end()) return it->second;
    if (memo.size() > 4096) memo.clear(); // bounded: the game uses a few hundred keys
    std::string checkName;
    checkName.reserve(key.size() + suffix.size());
    checkName.append(key).append(suffix);
    HashedNames names{
        SecurePlayerPrefs::GenerateMD5(key), SecurePlayerPrefs::GenerateMD5(checkName), {}};
    return memo.emplace(std::string(key), std::move(names)).first->second;
}

// X(MD5(scrambled)) into `check`: the check entry of a scrambled value. Every write and every
// read makes one, so the UTF-8 text goes through a buffer kept per thread, the digits stay on the
// stack and `check` keeps its storage.
void checkInto(std::u16string_view scrambled, char16_t mask, std::u16string& check) {
    thread_local std::string utf8;
    utf8.clear();
    Utf::appendUtf8(scrambled, utf8); // unpaired surrogates encode as U+FFFD
    Md5::Hex hex;
    Md5::hexUpper(utf8, hex);
    check.resize(hex.size());
    for (std::size_t i = 0; i < hex.size(); ++i)
        check[i] = static_cast<char16_t>(static_cast<char16_t>(hex[i]) ^ mask);
}

std::u16string checkOf(std::u16string_view scrambled, char16_t mask) {
    std::u16string check;
    checkInto(scrambled, mask, check);
    return check;
}

bool plainAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

} // namespace

std::int32_t SecurePlayerPrefs::key() {
    return settings().key;
}

std::string SecurePlayerPrefs::checkSuffix() {
    return settings().checkSuffix;
}

std::u16string SecurePlayerPrefs::xorEncryptDecrypt(std::u16string_view text) {
    std::u16string out(text);
    scramble(out, scrambleMask());
    return out;
}

std::string SecurePlayerPrefs::GenerateMD5(std::string_view text) {
    return Md5::hexUpper(text);
}

std::string SecurePlayerPrefs::GenerateMD5(std::u16string_view text) {
    // Unpaired surrogates of a scrambled text encode as U+FFFD, as a UTF-8 encoder does.
    return Md5::hexUpper(Utf::toUtf8(text));
}

void SecurePlayerPrefs::SetString(std::string_view key, std::string_view value) {
    auto* s = store();
    if (!s) return;
    const char16_t mask = scrambleMask();
    HashedNames& names = hashedNames(key);
    KnownPair& known = names.known;
    if (known.mask != mask || known.plain != value || known.check.empty()) {
        if (plainAscii(value)) {
            // Most stored texts (numbers, records): one code unit a byte, read back as written.
            known.plain.assign(value);
            known.scrambled.resize(value.size());
            for (std::size_t i = 0; i < value.size(); ++i)
                known.scrambled[i] =
                    static_cast<char16_t>(static_cast<unsigned char>(value[i]) ^ mask);
        } else {
            std::u16string scrambled = Utf::toUtf16(value);
            // What a read gives back: text that is not UTF-8 reads as its repaired form.
            known.plain = Utf::toUtf8(scrambled);
            scramble(scrambled, mask);
            known.scrambled = std::move(scrambled);
        }
        checkInto(known.scrambled, mask, known.check);
        known.mask = mask;
    }
    s->setString(names.value, known.scrambled);
    s->setString(names.check, known.check);
}

std::string SecurePlayerPrefs::GetString(std::string_view key) {
    auto* s = store();
    if (!s) return "";
    HashedNames& names = hashedNames(key);
    const std::u16string* stored = s->peekString(names.value);
    if (!stored && !s->hasKey(names.value)) return "";
    // A value stored as another kind reads as an empty text, as getString gives it.
    std::u16string_view scrambled = stored ? std::u16string_view(*stored) : std::u16string_view();
    const std::u16string* storedCheck = s->peekString(names.check);
    std::u16string_view check =
        storedCheck ? std::u16string_view(*storedCheck) : std::u16string_view();
    const char16_t mask = scrambleMask();
    KnownPair& known = names.known;
    if (known.mask == mask && !known.check.empty() && known.scrambled == scrambled &&
        known.check == check)
        return known.plain;
    // X is its own inverse, so the stored check matches exactly when it is X(MD5(scrambled)).
    std::u16string expected = checkOf(scrambled, mask);
    if (check != expected) return "";
    std::u16string plain(scrambled);
    scramble(plain, mask);
    known.mask = mask;
    known.scrambled.assign(scrambled);
    known.check = std::move(expected);
    known.plain = Utf::toUtf8(plain);
    return known.plain;
}

std::string SecurePlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    if (HasKey(key)) return GetString(key);
    return std::string(defaultValue);
}

void SecurePlayerPrefs::SetInt(std::string_view key, int value) {
    SetString(key, std::to_string(value));
}

int SecurePlayerPrefs::GetInt(std::string_view key) {
    return NumberFormat::parseInt(GetString(key));
}

void SecurePlayerPrefs::SetFloat(std::string_view key, float value) {
    SetString(key, NumberFormat::general(value));
}

float SecurePlayerPrefs::GetFloat(std::string_view key) {
    return NumberFormat::parseFloat(GetString(key));
}

void SecurePlayerPrefs::SetDouble(std::string_view key, double value) {
    SetString(key, NumberFormat::generalDouble(value));
}

double SecurePlayerPrefs::GetDouble(std::string_view key) {
    return NumberFormat::parseDouble(GetString(key));
}

void SecurePlayerPrefs::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

bool SecurePlayerPrefs::GetBool(std::string_view key) {
    return GetInt(key) == 1;
}

bool SecurePlayerPrefs::HasKey(std::string_view key) {
    auto* s = store();
    return s && s->hasKey(hashedNames(key).value);
}

bool SecurePlayerPrefs::Verifies(std::string_view key) {
    auto* s = store();
    if (!s) return false;
    const HashedNames& names = hashedNames(key);
    const std::u16string* scrambled = s->peekString(names.value);
    const std::u16string* check = s->peekString(names.check);
    return scrambled && check && *check == checkOf(*scrambled, scrambleMask());
}

} // namespace holdout
