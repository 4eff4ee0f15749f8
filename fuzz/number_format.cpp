// Fuzz target: number patterns and parsing. The first eight bytes of the input are a value
// (read as a double, a float from the first four, an int32 and an int64), the rest a pattern
// that each of them is formatted with and a text that every parse function reads. The general
// forms must read back (a float's to within its seven digits, a double's to within fifteen,
// an int32's exactly), as the scrambled store writes and reads them.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzWorld.hpp"
#include "platform/text/NumberFormat.hpp"

using holdout::fuzz::fail;
using holdout::platform::NumberFormat;

namespace {

// The general form of a finite value reads back to within its digits. A value so near the
// largest one that its rounded digits lie beyond it overflows when read, as in the runtime the
// module follows (its parse refuses "1.79769313486232E+308"): refused, or the infinity of its
// sign, are both fine there.
template <class T>
void readsBack(T v, const std::string& text, std::optional<T> parsed, T relative) {
    if (!std::isfinite(v)) return;
    bool nearLargest = std::fabs(v) >= std::numeric_limits<T>::max() * (1 - relative);
    if (!parsed && nearLargest) return;
    if (!parsed) fail("the general form '" + text + "' does not parse");
    if (std::isinf(*parsed) && std::signbit(*parsed) == std::signbit(v) && nearLargest) return;
    const T tolerance = std::max(std::fabs(v) * relative, std::numeric_limits<T>::denorm_min());
    if (!(std::fabs(*parsed - v) <= tolerance))
        fail("the general form '" + text + "' reads back as " +
             NumberFormat::generalDouble(*parsed));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    unsigned char bytes[8] = {};
    std::memcpy(bytes, data, size < 8 ? size : 8);
    double d;
    float f;
    std::int32_t i32;
    std::int64_t i64;
    std::memcpy(&d, bytes, 8);
    std::memcpy(&f, bytes, 4);
    std::memcpy(&i32, bytes, 4);
    std::memcpy(&i64, bytes, 8);
    std::string_view rest =
        size > 8 ? std::string_view(reinterpret_cast<const char*>(data) + 8, size - 8)
                 : std::string_view();

    NumberFormat::format(f, rest);
    NumberFormat::format(d, rest);
    NumberFormat::format(i32, rest);
    NumberFormat::format(i64, rest);

    NumberFormat::tryParseFloat(rest);
    NumberFormat::tryParseDouble(rest);
    NumberFormat::tryParseInt(rest);
    NumberFormat::parseFloat(rest);
    NumberFormat::parseDouble(rest);
    NumberFormat::parseInt(rest);

    std::string text = NumberFormat::general(f);
    readsBack(f, text, NumberFormat::tryParseFloat(text), 1e-6f);
    text = NumberFormat::generalDouble(d);
    readsBack(d, text, NumberFormat::tryParseDouble(text), 1e-14);
    text = NumberFormat::format(i32, "");
    if (NumberFormat::tryParseInt(text) != i32)
        fail("the int " + std::to_string(i32) + " reads back from '" + text + "' as another");
    return 0;
}
