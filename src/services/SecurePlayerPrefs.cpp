// Scrambled store layout: MD5(K) -> X(V), MD5(K + suffix) -> X(MD5(X(V))).
#include "services/SecurePlayerPrefs.hpp"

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

std::string checkKey(std::string_view key) {
    return SecurePlayerPrefs::GenerateMD5(std::string(key) + SecurePlayerPrefs::checkSuffix());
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
    s->setString(GenerateMD5(key), scrambled);
    s->setString(checkKey(key), check);
}

std::string SecurePlayerPrefs::GetString(std::string_view key) {
    auto* s = store();
    if (!s) return "";
    std::string valueKey = GenerateMD5(key);
    if (!s->hasKey(valueKey)) return "";
    std::u16string scrambled = s->getString(valueKey);
    std::u16string check = xorEncryptDecrypt(s->getString(checkKey(key)));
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
    return s && s->hasKey(GenerateMD5(key));
}

} // namespace holdout
