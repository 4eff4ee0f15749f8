// Md5: the RFC 1321 test suite in upper-case hex, bytes that text handling could lose, and the
// padding of every tail length around the block size.
#include "platform/text/Md5.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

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

TEST(Md5, PadsEveryTailLengthAroundTheBlockSize) {
    // Bytes (7 i + 3) mod 256; tails that just fit the length, just do not, and whole blocks.
    const std::pair<std::size_t, const char*> cases[] = {
        {55, "52C0E574E1198DE5FE3F8F11440DCB1B"},  {56, "46C9907FC908EE68B1E7B8E71286A518"},
        {57, "1C805DD236C35CAB25FCB1BC73802C51"},  {63, "A62F6D59E837867693F042F5B8F5A236"},
        {64, "7160B8FB5E9E4023D549C3971FBAEEAD"},  {65, "70BD662E7AEFBDA85A0F7244167B7897"},
        {119, "E84905D4214F4D1CA56C2CDCC152B143"}, {120, "E3EB5A6C8669EA01A8C185B8ABC8A5DC"},
        {127, "ACCE2474D6CC8302120D09C818D17EF7"}, {128, "10B2DA1A82F16D99A81A7203FE9F02CB"},
        {1000, "10046F077F2082AC19676B8079F1CB1A"},
    };
    for (const auto& [size, digest] : cases) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + 3) % 256);
        EXPECT_EQ(Md5::hexUpper(bytes), digest) << size << " bytes";
    }
}
