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

// The two hashed store names of a logical key. Hashing the same few keys again on every change
// dominated a value's write, so the names (never the values) are remembered per thread.
struct HashedNames {
    std::string value;
    std::string check;
};

const HashedNames& hashedNames(std::string_view key) {
    thread_local std::unordered_map<std::string, HashedNames> memo;
    std::string suffix = SecurePlayerPrefs::checkSuffix();
    std::string memoKey;
    memoKey.reserve(key.size() + 1 + suffix.size());
    memoKey.append(key).push_back('\0');
    memoKey.append(suffix);
    auto it = memo.find(memoKey);
    if (it != memo.end()) return it->second;
    if (memo.size() > 4096) memo.clear(); // bounded: the game uses a few hundred keys
    HashedNames names{SecurePlayerPrefs::GenerateMD5(key), SecurePlayerPrefs::GenerateMD5(std::string(key) + suffix)};
    return memo.emplace(std::move(memoKey), std::move(names)).first->second;
}

} // namespace

std::int32_t SecurePlayerPrefs::key() {
    World* w = World::current();
    return w ? w->project().secureStore.key : platform::Project::SecureStore{}.key;
}

std::string SecurePlayerPrefs::checkSuffix() {
    World* w = World::current();
    return w ? w->project().secureStore.checkSuffix : platform::Project::SecureStore{}.checkSuffix;
}

std::u16string SecurePlayerPrefs::xorEncryptDecrypt(std::u16string_view text) {
    const auto mask = static_cast<char16_t>(static_cast<std::uint32_t>(key()) & 0xFFFFu);
    std::u16string out(text);
    for (auto& unit : out) unit = static_cast<char16_t>(unit ^ mask);
    return out;
}

std::string SecurePlayerPrefs::GenerateMD5(std::string_view text) { return Md5::hexUpper(text); }

std::string SecurePlayerPrefs::GenerateMD5(std::u16string_view text) {
    // Unpaired surrogates of a scrambled text encode as U+FFFD, as a UTF-8 encoder does.
    return Md5::hexUpper(Utf::toUtf8(text));
}

void SecurePlayerPrefs::SetString(std::string_view key, std::string_view value) {
    auto* s = store();
    if (!s) return;
    std::u16string scrambled = xorEncryptDecrypt(Utf::toUtf16(value));
    std::u16string check = xorEncryptDecrypt(Utf::toUtf16(GenerateMD5(std::u16string_view(scrambled))));
    const HashedNames& names = hashedNames(key);
    s->setString(names.value, std::move(scrambled));
    s->setString(names.check, std::move(check));
}

std::string SecurePlayerPrefs::GetString(std::string_view key) {
    auto* s = store();
    if (!s) return "";
    const HashedNames& names = hashedNames(key);
    if (!s->hasKey(names.value)) return "";
    std::u16string scrambled = s->getString(names.value);
    std::u16string check = xorEncryptDecrypt(s->getString(names.check));
    if (check != Utf::toUtf16(GenerateMD5(std::u16string_view(scrambled)))) return "";
    return Utf::toUtf8(xorEncryptDecrypt(scrambled));
}

std::string SecurePlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    if (HasKey(key)) return GetString(key);
    return std::string(defaultValue);
}

void SecurePlayerPrefs::SetInt(std::string_view key, int value) { SetString(key, std::to_string(value)); }

int SecurePlayerPrefs::GetInt(std::string_view key) { return NumberFormat::parseInt(GetString(key)); }

void SecurePlayerPrefs::SetFloat(std::string_view key, float value) {
    SetString(key, NumberFormat::general(value));
}

float SecurePlayerPrefs::GetFloat(std::string_view key) { return NumberFormat::parseFloat(GetString(key)); }

void SecurePlayerPrefs::SetDouble(std::string_view key, double value) {
    SetString(key, NumberFormat::generalDouble(value));
}

double SecurePlayerPrefs::GetDouble(std::string_view key) {
    return NumberFormat::parseDouble(GetString(key));
}

void SecurePlayerPrefs::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

bool SecurePlayerPrefs::GetBool(std::string_view key) { return GetInt(key) == 1; }

bool SecurePlayerPrefs::HasKey(std::string_view key) {
    auto* s = store();
    return s && s->hasKey(hashedNames(key).value);
}

} // namespace holdout
