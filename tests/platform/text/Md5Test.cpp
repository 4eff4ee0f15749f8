// Md5: the RFC 1321 test suite in upper-case hex, plus bytes that text handling could lose.
#include "platform/text/Md5.hpp"

#include <gtest/gtest.h>

#include <string>

using holdout::platform::Md5;

namespace {

struct DigestCase {
    std::string bytes;
    const char* digest;
};

} // namespace

TEST(Md5, MatchesRfc1321Suite) {
    const DigestCase cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Md5::hexUpper(c.bytes), c.digest) << c.bytes;
}

TEST(Md5, HashesEveryByte) {
    EXPECT_EQ(Md5::hexUpper(std::string("\0", 1)), "93B885ADFE0DA089CDF634904FD59F71");
    EXPECT_EQ(Md5::hexUpper("\xC3\xA9"), "66DDCD97CFDEABB2F6FB8A999B4BC76F"); // "é" in UTF-8
}
