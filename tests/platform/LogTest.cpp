// Log: exact texts, levels, capture, and sinks that change during a delivery.
#include "platform/log/Log.hpp"

#include <gtest/gtest.h>

using namespace holdout::platform;

TEST(Log, CapturesExactTextsAndCountsLevels) {
    Log log;
    log.setConsole(false);
    Log::setCurrent(&log);
    holdout::log::info("Value 'soldiers' is now 5 (after limiter)");
    holdout::log::warning("Missing value type: days");
    holdout::log::error("Multiple value managers, this is error prone.");
    // Detached before the checks, because a failed ASSERT_EQ returns at once and would leave the
    // current log pointing at a destroyed local.
    Log::setCurrent(nullptr);
    ASSERT_EQ(log.entries().size(), 3u);
    EXPECT_EQ(log.entries()[1].text, "Missing value type: days");
    EXPECT_EQ(log.entries()[1].level, LogLevel::warning);
    EXPECT_EQ(log.count(LogLevel::error), 1u);
    EXPECT_TRUE(log.contains("Multiple value managers, this is error prone."));
}

TEST(Log, SinkMayUnsubscribeItselfAndOthersDuringDelivery) {
    Log log;
    log.setConsole(false);
    int first = 0, second = 0;
    // Both ids are declared ahead of the sinks because the first sink captures them by reference.
    // It reads idSecond at delivery, after the second subscribe has filled it in.
    int idSecond = 0;
    int idFirst = 0;
    idFirst = log.subscribe([&](const LogEntry&) {
        ++first;
        log.unsubscribe(idFirst);
        log.unsubscribe(idSecond);
    });
    idSecond = log.subscribe([&](const LogEntry&) { ++second; });
    // The first sink removes both during "a", so the second is skipped in that same delivery and
    // "b" reaches neither.
    log.write(LogLevel::info, "a");
    log.write(LogLevel::info, "b");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}
