// Field codecs and numbers: a designer number is taken only where the field's type can hold it;
// anything else is a located error and leaves the field as it was.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/data/FieldCodec.hpp"
#include "platform/math/Vector3.hpp"

using namespace holdout::platform;

namespace {

// Feeds small JSON objects to the field codec of a struct, then checks both the collected error
// and the struct. Numbers::describe ties JSON keys to members, EnumTraits gives the codec the
// names and numbers of Mood, and LoadContext gathers the messages. A case with an expected message
// must leave the checked fields at their defaults; the one with an empty message holds values at
// or near the ends of the ranges and must be read without an error.
enum class Mood : int { calm = 0, angry = 2 };

// The 7s are marks: no case writes a 7, so a field that still holds 7 was not touched.
struct Numbers {
    int count = 7;
    std::uint32_t size = 7;
    std::int64_t big = 7;
    float weight = 7;
    double precise = 7;
    Mood mood = Mood::calm;
    Vector3 position = {7, 7, 7};
    static void describe(Fields<Numbers>& f) {
        f.field("count", &Numbers::count)
            .field("size", &Numbers::size)
            .field("big", &Numbers::big)
            .field("weight", &Numbers::weight)
            .field("precise", &Numbers::precise)
            .field("mood", &Numbers::mood)
            .field("position", &Numbers::position);
    }
};

} // namespace

template <> struct holdout::platform::EnumTraits<Mood> {
    static std::string_view typeName() { return "Mood"; }
    static std::span<const EnumEntry> entries() {
        // Static storage keeps the array alive after the return, since the span only points at it.
        static constexpr EnumEntry e[] = {{0, "calm"}, {2, "angry"}};
        return e;
    }
};

TEST(FieldNumbers, NumbersOutsideTheFieldsRangeAreLocatedErrors) {
    struct Case {
        const char* json;
        const char* message; // empty: read without a message
    } cases[] = {
        {R"({"count": 1e30})",
         "test: /count: expected a whole number between -2147483648 and 2147483647, got 1e+30"},
        {R"({"count": 2147483648})", "test: /count: expected a whole number between -2147483648 "
                                     "and 2147483647, got 2147483648"},
        {R"({"count": -2147483649})",
         "test: /count: expected a whole number between -2147483648 and 2147483647"},
        {R"({"size": -1})",
         "test: /size: expected a whole number between 0 and 4294967295, got -1"},
        {R"({"size": -1.0})",
         "test: /size: expected a whole number between 0 and 4294967295, got -1.0"},
        {R"({"big": 18446744073709551615})",
         "test: /big: expected a whole number between -9223372036854775808"},
        {R"({"big": 9.3e18})", "test: /big: expected a whole number between -9223372036854775808"},
        {R"({"weight": 1e39})",
         "test: /weight: expected a number between -3.402823e+38 and 3.402823e+38, got 1e+39"},
        {R"({"weight": -3.5e38})",
         "test: /weight: expected a number between -3.402823e+38 and 3.402823e+38"},
        {R"({"mood": 4294967298})", "test: /mood: expected a Mood name or number, got 4294967298"},
        {R"({"position": [1, 1e300, 0]})",
         "test: /position: expected [x, y, z] or {\"x\", \"y\", \"z\"}"},
        {R"({"position": {"x": -1e200}})",
         "test: /position: expected [x, y, z] or {\"x\", \"y\", \"z\"}"},
        {R"({"position": [1e300, 0]})", "test: /position: expected [x, y, z]"},
        // The ends of each range are taken.
        {R"({"count": -2147483648, "size": 4294967295, "big": -9223372036854775808, "weight": 3.4e38,
             "precise": 1e300, "mood": 2, "position": [0, -3.4e38, 1e-50]})",
         ""},
    };
    for (const Case& c : cases) {
        Numbers n;
        LoadContext ctx("test");
        ctx.setLogging(false);
        // Even 1e300 fits a double, so the text parses and the refusal comes from the field, not
        // from the reader.
        FieldCodec<Numbers>::read(n, *parseJson(c.json), ctx);
        if (std::string(c.message).empty()) {
            EXPECT_EQ(ctx.errorCount(), 0) << c.json << "\n"
                                           << (ctx.messages().empty() ? "" : ctx.messages()[0]);
            EXPECT_EQ(n.count, -2147483648LL);
            EXPECT_EQ(n.size, 4294967295u);
            EXPECT_EQ(n.mood, Mood::angry);
            // -3.4e38 has no exact float, so the check allows for rounding. The z of 1e-50 is too
            // small for a float, yet it counts as no error.
            EXPECT_FLOAT_EQ(n.position.y, -3.4e38f);
            continue;
        }
        ASSERT_EQ(ctx.errorCount(), 1) << c.json;
        // Only the start is compared, so a case may leave out the tail, such as the number after
        // "got".
        EXPECT_EQ(ctx.messages()[0].substr(0, std::string(c.message).size()), c.message) << c.json;
        EXPECT_EQ(n.count, 7);
        EXPECT_EQ(n.size, 7u);
        EXPECT_EQ(n.big, 7);
        EXPECT_EQ(n.weight, 7.0f);
        // 4294967298 is 2^32 + 2: cut to 32 bits it would be 2 and pass for angry.
        EXPECT_EQ(n.mood, Mood::calm);
        // In [1, 1e300, 0] the 1 is good, yet x stays 7: a vector is written whole or not at all.
        EXPECT_EQ(n.position.x, 7.0f) << c.json;
    }
}
