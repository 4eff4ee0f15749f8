// Fuzz target: the text codecs under the scrambled store. The input is read as UTF-8 (repaired
// where invalid) and as UTF-16 code units: conversions must give valid text and leave valid
// text as it was, MD5 must give its 32 upper-case digits, and a text stored in the scrambled
// store must read back as its repaired form.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzWorld.hpp"
#include "platform/text/Md5.hpp"
#include "platform/text/Utf.hpp"
#include "services/SecurePlayerPrefs.hpp"

using holdout::SecurePlayerPrefs;
using holdout::fuzz::fail;
using holdout::fuzz::FuzzWorld;
using holdout::platform::Md5;
using holdout::platform::Utf;

namespace {

// True when each high surrogate is followed at once by a low one and no low one stands alone: D83D
// DE00 passes, DE00 by itself does not. Empty text passes.
bool wellFormed(std::u16string_view units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF) {
            // The end is tested first, so a high surrogate in last place never reads past the
            // text.
            if (i + 1 == units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF)
                return false;
            // Steps over the low half, which the next turn would otherwise take for an unpaired
            // one.
            ++i;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

void checkUtf8(std::string_view bytes) {
    std::u16string units = Utf::toUtf16(bytes);
    if (!wellFormed(units)) fail("UTF-8 became UTF-16 with an unpaired surrogate");
    std::string back = Utf::toUtf8(units);
    if (!Utf::isValidUtf8(back)) fail("UTF-16 became invalid UTF-8");
    // Only valid input must come back byte for byte; invalid input is changed by the repair.
    if (Utf::isValidUtf8(bytes) && back != bytes)
        fail("valid UTF-8 changed on the way through UTF-16");
    // Holds for invalid input too: once repaired, a text must convert to the same units again.
    if (Utf::toUtf16(back) != units) fail("repaired text changed when converted again");
}

void checkUtf16(std::string_view bytes) {
    // An odd last byte is left out: five bytes give two units.
    std::u16string units(bytes.size() / 2, u'\0');
    std::memcpy(units.data(), bytes.data(), units.size() * 2);
    std::string utf8 = Utf::toUtf8(units);
    if (!Utf::isValidUtf8(utf8)) fail("UTF-16 became invalid UTF-8");
    // Starting from text already there shows that appendUtf8 adds to its output rather than
    // replacing it.
    std::string appended = "prefix ";
    Utf::appendUtf8(units, appended);
    if (appended != "prefix " + utf8) fail("appending UTF-16 gave another text than converting it");
    // An unpaired surrogate has no valid UTF-8 form, so only well-formed units can be expected
    // back.
    if (wellFormed(units) && Utf::toUtf16(utf8) != units)
        fail("well-formed UTF-16 changed on the way through UTF-8");
}

void checkMd5(std::string_view bytes) {
    std::string hex = Md5::hexUpper(bytes);
    if (hex.size() != 32 || hex.find_first_not_of("0123456789ABCDEF") != std::string::npos)
        fail("MD5 digits are not 32 upper-case hexadecimal digits: " + hex);
    // The second form fills a caller's buffer; it is compared over its full size, so an extra or
    // missing character shows as well.
    Md5::Hex digits;
    Md5::hexUpper(bytes, digits);
    if (std::string(digits.data(), digits.size()) != hex)
        fail("the two MD5 forms disagree");
}

void checkScrambledStore(std::string_view bytes) {
    FuzzWorld run;
    // Declared after `run`, so the scope closes before its World is destroyed.
    holdout::platform::World::Scope scope(run.world());
    // The expected text is worked out without the store, by the same round trip that checkUtf8
    // tests.
    std::string repaired = Utf::toUtf8(Utf::toUtf16(bytes));
    SecurePlayerPrefs::SetString("fuzzed", bytes);
    if (SecurePlayerPrefs::GetString("fuzzed") != repaired)
        fail("a scrambled text does not read back");
    std::u16string units = Utf::toUtf16(bytes);
    // One function both scrambles and unscrambles, so applying it twice must give back the same
    // units, whatever they are.
    if (SecurePlayerPrefs::xorEncryptDecrypt(SecurePlayerPrefs::xorEncryptDecrypt(units)) != units)
        fail("scrambling twice is not the identity");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkUtf8(bytes);
    checkUtf16(bytes);
    checkMd5(bytes);
    checkScrambledStore(bytes);
    return 0;
}
