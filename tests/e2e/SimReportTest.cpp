// `holdout sim --report`: the page of a game made by `holdout new` holds every part (a histogram
// per policy, the causes, every card with its effect on each meter, what was never reached),
// refers to nothing outside itself and escapes the content's texts; headless Chromium renders it
// and a pixel check finds both policies' histogram bars in the picture.
#include <gtest/gtest.h>

#include <memory>

#if HOLDOUT_HAVE_SDL
#include <SDL_image.h> // reads the browser's picture
#endif

#include "../support/Process.hpp"

namespace holdout::test {
namespace {

struct Report {
    TempDir dir;
    std::string html, output;
    platform::Json summary;
    int status = -1;
    Report() {
        const std::string game = dir.file("game");
        EXPECT_EQ(runHoldout("new '" + game + "' --title '<Camp & Co>'").status, 0);
        auto r = runShell(std::string("{ '") + HOLDOUT_BINARY + "' sim --content '" + game +
                          "' --reigns 60 --json --report '" + dir.file("report.html") + "' 2>'" +
                          dir.file("stderr.txt") + "'; }");
        status = r.status;
        output = r.output + readAll(dir.file("stderr.txt"));
        if (auto json = platform::parseJson(r.output)) summary = *json;
        html = readAll(dir.file("report.html"));
    }
};

const Report& report() {
    static const Report r;
    return r;
}

TEST(SimReport, PageHoldsEveryPartAndNothingFromOutside) {
    const Report& r = report();
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("report written to"), std::string::npos) << r.output;
    for (const char* part :
         {"<!DOCTYPE html>", "<svg id=\"histogram-random\"", "<svg id=\"histogram-balanced\"",
          "Causes of the fall", "<th>followers</th>", "<th>resources</th>", "<td>card_storm</td>",
          "<td>card_stranger</td>", "<td>card_stranger_returns</td>", "Cards never drawn",
          "Follow-ups never reached", "Quests never finished",
          "Balance report: &lt;Camp &amp; Co&gt;"})
        EXPECT_NE(r.html.find(part), std::string::npos) << part;
    EXPECT_EQ(r.html.find("<Camp"), std::string::npos) << "the title is escaped";
    for (const char* outside : {"<script", "src=", "href=", "<link", "url(", "@import"})
        EXPECT_EQ(r.html.find(outside), std::string::npos) << outside;
    // One bar per length class that some reign had, at most one rect per class and policy.
    std::size_t bars = 0;
    for (auto at = r.html.find("<rect"); at != std::string::npos; at = r.html.find("<rect", at + 1))
        ++bars;
    EXPECT_GE(bars, 2u);
    EXPECT_LE(bars, 2u * 24u);
}

TEST(SimReport, EachCardsEffectOnTheMetersIsWhatItsAnswersCanDo) {
    const Report& r = report();
    ASSERT_EQ(r.status, 0) << r.output;
    const platform::Json& effects = r.summary["effects"];
    // The storm's answers: followers -20 and resources +10, or followers +10 and resources -20
    // (less where a limit clamps the change); the stranger's left answer costs 10 followers,
    // the right brings 15 and costs 10 resources.
    struct Range {
        const char* card;
        const char* meter;
        double low, high;
    };
    for (const Range& c :
         {Range{"card_storm", "followers", -20, 10}, Range{"card_storm", "resources", -20, 10},
          Range{"card_stranger", "followers", -10, 15},
          Range{"card_stranger", "resources", -10, 0}}) {
        SCOPED_TRACE(std::string(c.card) + " " + c.meter);
        ASSERT_TRUE(effects.contains(c.card)) << effects.dump();
        EXPECT_GT(effects[c.card]["choices"].get<int>(), 0);
        const double mean = effects[c.card]["meanChange"][c.meter].get<double>();
        EXPECT_GE(mean, c.low);
        EXPECT_LE(mean, c.high);
        EXPECT_NE(mean, 0.0) << "answers that change the meter every time";
    }
    EXPECT_EQ(r.summary["followUpsNeverReached"], platform::Json::array())
        << "the stranger returns in 60 reigns";
}

#if HOLDOUT_HAVE_SDL
TEST(SimReport, HeadlessChromiumRendersThePageWithBothHistograms) {
    if (std::system("command -v chromium >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "chromium is not installed (tools/install-deps.sh installs it; CI has it)";
    const Report& r = report();
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string shot = r.dir.file("report.png");
    auto browser =
        runShell("chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --no-first-run "
                 "--user-data-dir='" +
                 r.dir.file("profile") +
                 "' --enable-logging=stderr --v=0 "
                 "--window-size=1200,900 --screenshot='" +
                 shot + "' 'file://" + r.dir.file("report.html") + "'");
    ASSERT_EQ(browser.status, 0) << browser.output;
    EXPECT_EQ(browser.output.find("CONSOLE("), std::string::npos)
        << "the page logged to the console\n"
        << browser.output;
    struct Deleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Deleter> loaded{IMG_Load(shot.c_str())};
    ASSERT_TRUE(loaded) << IMG_GetError();
    std::unique_ptr<SDL_Surface, Deleter> pic{
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)};
    ASSERT_TRUE(pic);
    // The bar colours of the two policies (SimReport::colourOf): #c8402a and #2a6fc8.
    int random = 0, balanced = 0;
    for (int y = 0; y < pic->h; ++y) {
        const auto* row = static_cast<const Uint8*>(pic->pixels) + y * pic->pitch;
        for (int x = 0; x < pic->w; ++x) {
            const Uint8* p = row + x * 4;
            auto near = [&](int cr, int cg, int cb) {
                return std::abs(p[0] - cr) < 6 && std::abs(p[1] - cg) < 6 &&
                       std::abs(p[2] - cb) < 6;
            };
            random += near(0xc8, 0x40, 0x2a);
            balanced += near(0x2a, 0x6f, 0xc8);
        }
    }
    EXPECT_GT(random, 500) << "the random policy's histogram bars";
    EXPECT_GT(balanced, 500) << "the balanced policy's histogram bars";
}
#endif

} // namespace
} // namespace holdout::test
