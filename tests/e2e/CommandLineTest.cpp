// The command line as a new user meets it: a command's options after its subcommand, an
// unknown command named, a short message for an out-of-range number, help columns that do not
// run into the text, a quiet run that still shows its errors, and a plain run that says what
// it did.
#include <gtest/gtest.h>

#include <set>

#include "../support/Process.hpp"

using namespace holdout::test;

TEST(CommandLine, OptionsOfACommandAreTakenAfterItsSubcommand) {
    TempDir dir;
    const std::string store = "'" + dir.file("prefs.sqlite") + "'";
    auto set = runHoldout("prefs --prefs " + store + " set --secure leader Ann");
    ASSERT_EQ(set.status, 0) << set.output;
    auto secure = runHoldout("prefs --prefs " + store + " get --secure leader");
    EXPECT_EQ(secure.status, 0) << secure.output;
    EXPECT_EQ(secure.output, "Ann\n");
    // The same store read without --secure holds only scrambled entries.
    auto plain = runHoldout("prefs --prefs " + store + " list");
    EXPECT_EQ(plain.output.find("Ann"), std::string::npos) << plain.output;
}

TEST(CommandLine, UsageErrorsSayWhatIsWrongInALine) {
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"bogus", "holdout: unknown command 'bogus'"},
        {"run --dt 1e400", "--dt: expected a number above zero, got 1e400"},
        {"run --dt -0.5", "--dt: expected a number above zero, got -0.5"},
        {"sim --reigns 0", "--reigns: expected a number above zero, got 0"},
        {"run --seed 99999999999999999999999",
         "--seed: expected a whole number from 0 to 18446744073709551615, got 99999999999999999999999"},
        {"sim --seed -1", "--seed: expected a whole number from 0 to 18446744073709551615, got -1"},
    };
    for (const Case& c : cases) {
        auto r = runHoldout(c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_LT(r.output.size(), 200u) << c.args << "\n" << r.output;
    }
    // A key no key has is found before the run, with its line; a key a keyCode field of the
    // scene names is one.
    TempDir dir;
    auto r = runHoldout("run -q --script '" +
                        dir.write("keys.txt", "wait 2\nkey press Lefttarrow\n") + "'");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("script line 2: unknown key 'Lefttarrow'; did you mean LeftArrow?"),
              std::string::npos)
        << r.output;
    r = runHoldout("run -q --script '" +
                   dir.write("ok.txt", "key press LeftArrow\nkey down Escape\n") + "'");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(CommandLine, HelpKeepsEachOptionsTextInItsColumn) {
    auto r = runHoldout("play --help");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("Needs:"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("as PNG to FILE (with --script)"), std::string::npos) << r.output;
}

TEST(CommandLine, AQuietRunShowsItsErrorsAndAPlainRunSaysWhatItDid) {
    TempDir dir;
    auto quiet =
        runHoldout("run -q --script '" +
                   dir.write("bad.txt", "wait 2\ncall /Nowhere#ValueScript.addValue 1\n") + "'");
    EXPECT_EQ(quiet.status, 1) << quiet.output;
    EXPECT_NE(quiet.output.find("script line 2: no object at path '/Nowhere'"), std::string::npos)
        << quiet.output;
    EXPECT_EQ(quiet.output.find("[info]"), std::string::npos) << quiet.output;

    auto plain = runHoldout("run --frames 30");
    EXPECT_EQ(plain.status, 0) << plain.output;
    EXPECT_NE(plain.output.find("holdout run: 30 frame(s), ending in scene 'Game'"),
              std::string::npos)
        << plain.output;
    EXPECT_NE(plain.output.find("no transcript (--transcript - prints it)"), std::string::npos);
}

TEST(CommandLine, TheTranscriptFormatListsEveryLineTypeADemoReignWrites) {
    TempDir dir;
    const std::string transcript = dir.file("demo.jsonl");
    auto r = runHoldout("run -q --script '" HOLDOUT_DEFAULT_CONTENT "/../tools/demo-reign.txt' --transcript '" +
                        transcript + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string doc = readAll(HOLDOUT_DEFAULT_CONTENT "/../docs/transcript.md");
    ASSERT_FALSE(doc.empty());
    std::set<std::string> types;
    for (const auto& line : readTranscript(transcript))
        types.insert(line["type"].get<std::string>());
    EXPECT_GE(types.size(), 10u);
    for (const std::string& type : types)
        EXPECT_NE(doc.find("| `" + type + "` |"), std::string::npos) << type << " is not in docs/transcript.md";
}
