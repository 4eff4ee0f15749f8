// The placeholder scanner against the regular expression it stands for, on chosen and on many
// random texts. Apart from the other placeholder tests: std::regex alone costs a translation
// unit much of its compiler memory, and the scene fixtures there the rest.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "records/TextReplacement.hpp"

using namespace holdout;
using Strings = std::vector<std::string>;

namespace {

// Every match as "begin:end:inner".
Strings scanned(const std::string& text) {
    Strings out;
    for (auto m = TextReplacement::nextPlaceholder(text); m;
         m = TextReplacement::nextPlaceholder(text, m->end))
        out.push_back(std::to_string(m->begin) + ":" + std::to_string(m->end) + ":" +
                      std::string(m->inner));
    return out;
}

// The same by the pattern "\{(.*?)\}" where '.' is anything but a line feed.
Strings byPattern(const std::string& text) {
    static const std::regex pattern(R"(\{([^\n]*?)\})");
    Strings out;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        out.push_back(std::to_string(it->position(0)) + ":" +
                      std::to_string(it->position(0) + it->length(0)) + ":" + (*it)[1].str());
    return out;
}

} // namespace

TEST(PlaceholderScanner, FindsWhatThePatternFinds) {
    for (const std::string text :
         {"", "no braces", "{}", "{value=days}", "a {x} b {y}", "{a{b}", "{a{b} {b}", "}{a}",
          "{{a}}", "{a}}", "{a\n}", "{a\n{b}", "{\n}{c}", "{a\rb}", "{ value = days }", "{unclosed",
          "day {value=days}\n{dict=camp}", "{é}{日本}"}) {
        EXPECT_EQ(scanned(text), byPattern(text)) << text;
    }
    // And on many texts of the characters that matter.
    std::mt19937 rng(7);
    const std::string alphabet = "{}\n a=";
    std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
    std::uniform_int_distribution<int> length(0, 24);
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        for (int n = length(rng); n > 0; --n)
            text += alphabet[static_cast<std::size_t>(pick(rng))];
        ASSERT_EQ(scanned(text), byPattern(text)) << "text " << i << ": '" << text << "'";
    }
}

