// holdout check over the default game with its style list extended: the default styles are
// complete, and a style without a card template or an icon is named, one warning per missing
// part, with the list's file, while the check still passes (an incomplete style still draws).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/Process.hpp"

using namespace holdout::test;
namespace fs = std::filesystem;

TEST(CardStyleCheck, HoldoutCheckNamesIncompleteStylesOfTheList) {
    TempDir dir;
    fs::path content = dir.path() / "content";
    fs::copy(HOLDOUT_DEFAULT_CONTENT, content, fs::copy_options::recursive);
    auto complete = runHoldout("check --content '" + content.string() + "'");
    EXPECT_EQ(complete.status, 0) << complete.output;
    EXPECT_EQ(complete.output.find("is missing a missing"), std::string::npos) << complete.output;

    std::ofstream(content / "assets" / "cardStyles" / "bare.json") << R"({"cardColor": "#808080"})";
    std::ofstream(content / "assets" / "cardStyles" / "loose.json") << R"({"icon": "art/cards/styles/item_icon.png"})";
    std::ofstream(content / "assets" / "cardStyleLists" / "cards.json")
        << R"({"cardStyles": [{"style": "character"}, {"style": "bare"}, {"style": "event"}, {"style": "loose"}]})";
    auto r = runHoldout("check --content '" + content.string() + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    const std::string file = "cards.json: ";
    for (const std::string& line : {file + "Element 1 ('bare') is missing a missing a prefab.",
                                    file + "Element 1 ('bare') is missing a missing an icon.",
                                    file + "Element 3 ('loose') is missing a missing a prefab."})
        EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
    EXPECT_EQ(r.output.find("('loose') is missing a missing an icon"), std::string::npos);
    EXPECT_EQ(r.output.find("('character')"), std::string::npos);
}
