// WaitMilliseconds.
#include "util/widgets/Waiting.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>

namespace {

TEST(WaitMilliseconds, Table)
{
    using Clock = std::chrono::steady_clock;
    struct Row {
        std::int32_t ms;
    };
    const Row rows[] = {{0}, {-5}, {1}, {30}, {120}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.ms);
        // Never shorter than asked; and the best of a few tries within 100 ms
        // of it, so that a machine busy for a moment does not fail the test
        // while a wait that is always too long still does.
        std::int64_t best = std::numeric_limits<std::int64_t>::max();
        for (int attempt = 0; attempt < 5 && best >= std::max(r.ms, 0) + 100; ++attempt) {
            bool ran = false;
            QTimer::singleShot(0, [&] { ran = true; });
            const auto start = Clock::now();
            WaitMilliseconds(r.ms);
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            EXPECT_TRUE(ran);   // the events run at least once
            EXPECT_GE(elapsed.count(), r.ms);
            best = std::min<std::int64_t>(best, elapsed.count());
        }
        EXPECT_LT(best, std::max(r.ms, 0) + 100);
    }
}

TEST(WaitMilliseconds, SleepsRatherThanSpins)
{
    // This thread's processor time against the time that passed: a sleeping
    // wait takes a few wake-ups, a busy loop runs whenever the machine lets it.
    auto cpu = [] {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return now.tv_sec + now.tv_nsec / 1e9;
    };
    using Clock = std::chrono::steady_clock;
    const double cpuBefore = cpu();
    const auto start = Clock::now();
    WaitMilliseconds(200);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double used = cpu() - cpuBefore;
    EXPECT_GE(wall, 0.2);
    EXPECT_LT(used, 0.1 * wall) << used << " s of processor time in " << wall << " s";
}

}
