// WaitMilliseconds and AgeText.
#include "util/Utility.h"

#include <QTimer>
#include <gtest/gtest.h>

#include "ErrorOf.h"

#include <chrono>

namespace {

TEST(WaitMilliseconds, Table)
{
    using Clock = std::chrono::steady_clock;
    struct Row {
        std::int32_t ms;
    };
    // Zero and negative waits have to return promptly, yet still process events.
    const Row rows[] = {{0}, {-5}, {1}, {30}, {120}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.ms);
        bool ran = false;
        // A zero timer fires only when the event loop runs, so the flag proves that the wait
        // processed events.
        QTimer::singleShot(0, [&] { ran = true; });
        const auto start = Clock::now();
        WaitMilliseconds(r.ms);
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        EXPECT_TRUE(ran);   // the events run at least once
        EXPECT_GE(elapsed.count(), r.ms);
        // Allows 200 ms for a busy machine. A negative wait is taken as 0 here, so -5 gets the
        // full allowance.
        EXPECT_LT(elapsed.count(), std::max(r.ms, 0) + 200);
    }
}

TEST(WaitMilliseconds, DoesNotSpin)
{
    // std::clock counts processor time, not elapsed time: polling in a tight loop for 200 ms would
    // use about 0.2 s, twice the limit below.
    const std::clock_t cpu = std::clock();
    WaitMilliseconds(200);
    const double used = double(std::clock() - cpu) / CLOCKS_PER_SEC;
    EXPECT_LT(used, 0.1);
}

TEST(AgeText, Table)
{
    struct Row {
        std::string birth, today, expected;
    };
    // The rows sit around the day that completes a month or year: for 20000420, 19 April 2024 is
    // still 23 years 11 months, and the 20th makes 24 years.
    const Row rows[] = {
        {"20000420", "20240510", "24歳0ヶ月"},
        {"20000420", "20240419", "23歳11ヶ月"},
        {"20000420", "20240420", "24歳0ヶ月"},
        {"20000420", "20240520", "24歳1ヶ月"},
        {"20000131", "20000229", "0歳0ヶ月"},
        {"20001215", "20010114", "0歳0ヶ月"},
        {"20001215", "20010115", "0歳1ヶ月"},
        {"19991231", "20240101", "24歳0ヶ月"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.birth + " on " + r.today);
        EXPECT_EQ(AgeText(r.birth, r.today), r.expected);
    }
    // The one-argument form measures up to the current day, but these texts have to fail before
    // any age is worked out.
    for (const std::string bad : {"2000042", "200004200", "2000-4-2", "", "abcdefgh", "2000042x"})
        EXPECT_EQ(errorOf([&] { AgeText(bad); }), err::TypeMismatch) << bad;
    EXPECT_EQ(TodayText().size(), 8u);
    EXPECT_EQ(AgeText(TodayText()), "0歳0ヶ月");
}

}
