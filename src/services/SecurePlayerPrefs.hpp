// Scrambled preference store on top of the World's platform store: the logical key is stored
// only as its MD5, the value is XOR-scrambled over UTF-16 code units, and a check entry (MD5 of
// the key plus a fixed suffix, holding the scrambled MD5 of the scrambled value) makes values
// edited or copied outside the game read back as empty. Static utility: every read and write
// goes to the store; per thread, the hashed names of keys and the last pair each key held are
// remembered, so a pair read again unchanged needs no digest.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace holdout {

class SecurePlayerPrefs {
public:
    // --- the fixed scrambling parameters (project settings; never changed once saves exist)
    static std::int32_t key();
    static std::string checkSuffix();

    // --- strings
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue);

    // --- typed values, stored as their text form
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key);
    static void SetDouble(std::string_view key, double value);
    static double GetDouble(std::string_view key);
    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key);

    // --- queries
    static bool HasKey(std::string_view key);
    // Whether the key is stored with a check entry that matches its value (a value edited or
    // copied outside the game, or half written, does not verify). False when the key is absent.
    static bool Verifies(std::string_view key);

    // --- the building blocks
    static std::u16string xorEncryptDecrypt(std::u16string_view text);
    static std::string GenerateMD5(std::string_view text);
    static std::string GenerateMD5(std::u16string_view text);
};

} // namespace holdout
