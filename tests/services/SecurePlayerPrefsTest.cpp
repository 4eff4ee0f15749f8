// Secure store: layout in the plain store, typed reads, tampering, keys and code units.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "platform/text/Utf.hpp"
#include "services/SecurePlayerPrefs.hpp"

using holdout::SecurePlayerPrefs;
using holdout::platform::Utf;

namespace {
// Every test gets a new world and so its own plain store. The static secure calls write into that
// store, which lets the tests look at and alter the raw entries through game.prefs().
struct SecureStore : ::testing::Test {
    holdout::test::GameWorld game;
};
} // namespace

// The digests serve as entry names in the plain store, so a change of letter case or text encoding
// would make saved entries impossible to find.
TEST(SecureDigest, Md5IsUpperCaseHexOfUtf8) {
    EXPECT_EQ(SecurePlayerPrefs::GenerateMD5(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(SecurePlayerPrefs::GenerateMD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

// One secure value takes two plain entries: the scrambled text under the digest of the key, and a
// check under the digest of the key with "_chk" added. The readable key never appears.
TEST_F(SecureStore, WritesHashedKeysScrambledValueAndScrambledCheck) {
    SecurePlayerPrefs::SetString("soldiers", "42");
    auto& plain = game.prefs();
    std::string h = SecurePlayerPrefs::GenerateMD5("soldiers");
    std::string c = SecurePlayerPrefs::GenerateMD5("soldiers_chk");
    ASSERT_TRUE(plain.hasKey(h));
    ASSERT_TRUE(plain.hasKey(c));
    EXPECT_FALSE(plain.hasKey("soldiers"));
    std::u16string s = plain.getString(h);
    EXPECT_EQ(s, SecurePlayerPrefs::xorEncryptDecrypt(u"42"));
    EXPECT_NE(s, u"42");
    // The check is the digest of the scrambled text, not of the clear one, and is then scrambled
    // itself.
    EXPECT_EQ(SecurePlayerPrefs::xorEncryptDecrypt(plain.getString(c)),
              Utf::toUtf16(SecurePlayerPrefs::GenerateMD5(std::u16string_view(s))));
    // Only the low 16 bits of the key scramble, and twice gives the text back.
    EXPECT_EQ(SecurePlayerPrefs::xorEncryptDecrypt(SecurePlayerPrefs::xorEncryptDecrypt(u"x\U0001F600")),
              u"x\U0001F600");
}

// Every type is stored as text and parsed again on reading, so a value may be read as another type
// than it was written with.
TEST_F(SecureStore, TypedValuesFollowTheirTextForm) {
    SecurePlayerPrefs::SetString("a", "");
    EXPECT_EQ(SecurePlayerPrefs::GetString("a"), "");
    EXPECT_TRUE(SecurePlayerPrefs::HasKey("a"));

    SecurePlayerPrefs::SetInt("n", -5);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("n"), -5);
    EXPECT_EQ(SecurePlayerPrefs::GetFloat("n"), -5.0f);
    // Only a stored 1 is shown to read as true; a non-zero number such as -5 does not.
    EXPECT_FALSE(SecurePlayerPrefs::GetBool("n"));
    SecurePlayerPrefs::SetBool("n", true);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("n"), 1);
    EXPECT_TRUE(SecurePlayerPrefs::GetBool("n"));

    SecurePlayerPrefs::SetFloat("f", 1.5f);
    // The text "1.5" is not a whole number, so it reads as 0 and is not cut down to 1.
    EXPECT_EQ(SecurePlayerPrefs::GetInt("f"), 0);
    EXPECT_EQ(SecurePlayerPrefs::GetString("f"), "1.5");
    SecurePlayerPrefs::SetFloat("big", 12345678.0f); // seven significant digits in the text
    EXPECT_EQ(SecurePlayerPrefs::GetString("big"), "1.234568E+07");
    EXPECT_EQ(SecurePlayerPrefs::GetFloat("big"), 12345680.0f);
    SecurePlayerPrefs::SetDouble("d", 0.1);
    EXPECT_EQ(SecurePlayerPrefs::GetDouble("d"), 0.1);

    EXPECT_EQ(SecurePlayerPrefs::GetInt("missing"), 0);
    EXPECT_FALSE(SecurePlayerPrefs::GetBool("missing"));
    EXPECT_EQ(SecurePlayerPrefs::GetString("missing", "x"), "x");
}

// Two cases must stay apart. A missing value entry gives the caller's default, while an entry that
// is there but fails its check gives an empty text, even when a default is passed.
TEST_F(SecureStore, EditedOrCopiedEntriesReadEmptyAndNeverCrash) {
    auto& plain = game.prefs();
    std::string h = SecurePlayerPrefs::GenerateMD5("gold");
    std::string c = SecurePlayerPrefs::GenerateMD5("gold_chk");

    SecurePlayerPrefs::SetString("gold", "100");
    std::u16string s = plain.getString(h);
    s[0] = static_cast<char16_t>(s[0] ^ 1); // one code unit edited by hand
    plain.setString(h, s);
    EXPECT_EQ(SecurePlayerPrefs::GetString("gold"), "");
    EXPECT_EQ(SecurePlayerPrefs::GetString("gold", "x"), "");
    EXPECT_EQ(SecurePlayerPrefs::GetInt("gold"), 0);

    SecurePlayerPrefs::SetString("gold", "100");
    // A value without its check counts as failed, not as missing, so the default "x" is not used.
    plain.deleteKey(c);
    EXPECT_EQ(SecurePlayerPrefs::GetString("gold", "x"), "");

    SecurePlayerPrefs::SetString("gold", "100");
    // HasKey() goes by the value entry; the check left behind does not make the key exist.
    plain.deleteKey(h);
    EXPECT_FALSE(SecurePlayerPrefs::HasKey("gold"));
    EXPECT_EQ(SecurePlayerPrefs::GetString("gold", "x"), "x");

    // Copied from another key: the check entry belongs to the other key's name.
    SecurePlayerPrefs::SetString("silver", "7");
    SecurePlayerPrefs::SetString("gold", "100");
    // The check of "gold" was made from the scrambled "100", so the scrambled "7" placed here does
    // not match it.
    plain.setString(h, plain.getString(SecurePlayerPrefs::GenerateMD5("silver")));
    EXPECT_EQ(SecurePlayerPrefs::GetString("gold"), "");

    // Garbage of every kind under the hashed names.
    plain.setInt(h, 5);
    // A lone surrogate is not valid UTF-16, so unscrambling and comparing the check must cope with
    // broken text.
    plain.setString(c, std::u16string(1, u'\xD800'));
    EXPECT_EQ(SecurePlayerPrefs::GetString("gold"), "");
    // The length is given because the text holds a zero unit, at which the constructor would
    // otherwise stop.
    plain.setString(h, std::u16string(u"\xDC00\0\xFFFF", 3));
    EXPECT_EQ(SecurePlayerPrefs::GetFloat("gold"), 0.0f);
}

// Keys differing only in case have different digests and so separate entries. Plain names and
// secure names do not see each other, and the empty key is hashed like any other.
TEST_F(SecureStore, KeysAreCaseSensitiveAndSeparateFromPlainNames) {
    SecurePlayerPrefs::SetString("Key", "upper");
    SecurePlayerPrefs::SetString("key", "lower");
    EXPECT_EQ(SecurePlayerPrefs::GetString("Key"), "upper");
    EXPECT_EQ(SecurePlayerPrefs::GetString("key"), "lower");
    game.prefs().setStringUtf8("plainOnly", "v");
    EXPECT_FALSE(SecurePlayerPrefs::HasKey("plainOnly"));
    EXPECT_FALSE(game.prefs().hasKey("key"));
    SecurePlayerPrefs::SetString("", "empty key");
    EXPECT_EQ(SecurePlayerPrefs::GetString(""), "empty key");
}

// Scrambling works on single 16-bit units, so U+1F9DF is handled as its two halves D83E and DDDF.
// Both must survive storing unchanged, or the character would not come back.
TEST_F(SecureStore, TextsOutsideTheBasicPlaneComeBackUnchanged) {
    const std::string text = "Überleben 🧟‍♂️ 🏚 \U0001F9DF 終わり";
    SecurePlayerPrefs::SetString("motto", text);
    EXPECT_EQ(SecurePlayerPrefs::GetString("motto"), text);
}
