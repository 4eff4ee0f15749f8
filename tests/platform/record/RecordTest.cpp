// Saved records: compact text in declared order, overwrite loading, malformed text.
#include <gtest/gtest.h>

#include "platform/record/Record.hpp"

using namespace holdout::platform;

namespace {

// Drives Record with two small types whose describe() pairs each key with a member; that list
// gives toJson its keys and their order, and tells fromJson which members to fill. Camp holds a
// vector of Survivor, so one value covers nested records, lists, numbers, text and an enum. The
// tests go from exact output, through partial loading and a round trip, to text that is refused.
enum class Mood : int { calm = 0, angry = 2 };

struct Survivor {
    std::string name = "Ada";
    int age = 30;
    float morale = 0.1f;
    Mood mood = Mood::calm;
    std::vector<std::string> skills;
    static void describe(Fields<Survivor>& f) {
        f.field("name", &Survivor::name).field("age", &Survivor::age).field("morale", &Survivor::morale)
            .field("mood", &Survivor::mood).field("skills", &Survivor::skills);
    }
};

struct Camp {
    std::vector<Survivor> survivors;
    bool walled = false;
    static void describe(Fields<Camp>& f) { f.field("survivors", &Camp::survivors).field("walled", &Camp::walled); }
};

} // namespace

// Lists 0 and 2 only, so 1 belongs to no entry; the malformed-text test uses that gap.
template <> struct holdout::platform::EnumTraits<Mood> {
    static std::string_view typeName() { return "Mood"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "calm"}, {2, "angry"}};
        return e;
    }
};

TEST(Records, WriteCompactTextInDeclaredOrder) {
    Camp camp;
    camp.survivors.push_back({});
    camp.survivors[0].skills = {"medic"};
    camp.walled = true;
    // 0.1f has to come out as 0.1; widened to double and printed in full it would read
    // 0.10000000149011612. The mood is written as its number, 0, and not as "calm".
    EXPECT_EQ(Record::toJson(camp),
              R"({"survivors":[{"name":"Ada","age":30,"morale":0.1,"mood":0,"skills":["medic"]}],"walled":true})");
}

TEST(Records, LoadingOverwritesOnlyThePresentFields) {
    Survivor s;
    s.age = 41;
    ASSERT_TRUE(Record::fromJson(s, R"({"name": "Bo", "mood": 2})"));
    EXPECT_EQ(s.name, "Bo");
    EXPECT_EQ(s.age, 41);
    EXPECT_EQ(s.mood, Mood::angry);
    Survivor roundTrip;
    ASSERT_TRUE(Record::fromJson(roundTrip, Record::toJson(s)));
    EXPECT_EQ(Record::toJson(roundTrip), Record::toJson(s));
}

TEST(Records, MalformedTextIsReportedAndChangesNothing) {
    Survivor s;
    std::string error;
    EXPECT_FALSE(Record::fromJson(s, R"({"name": "Bo", "age": )", &error));
    EXPECT_NE(error.find("does not parse"), std::string::npos);
    EXPECT_EQ(s.name, "Ada");
    // Valid JSON is refused too when it is an array, which has no named fields.
    EXPECT_FALSE(Record::fromJson(s, "[1, 2]", &error));
    EXPECT_FALSE(Record::fromJson(s, R"({"age": "old", "mood": 1})", &error));
    EXPECT_EQ(s.age, 30);
    EXPECT_EQ(s.mood, Mood::calm);
    EXPECT_NE(error.find("/age: expected a whole number"), std::string::npos) << error;
}
