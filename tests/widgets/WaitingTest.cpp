// WaitMilliseconds.
#include "util/widgets/Waiting.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>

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
        bool ran = false;
        QTimer::singleShot(0, [&] { ran = true; });
        const auto start = Clock::now();
        WaitMilliseconds(r.ms);
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        EXPECT_TRUE(ran);   // the events run at least once
        EXPECT_GE(elapsed.count(), r.ms);
        EXPECT_LT(elapsed.count(), std::max(r.ms, 0) + 200);
    }
}

TEST(WaitMilliseconds, DoesNotSpin)
{
    const std::clock_t cpu = std::clock();
    WaitMilliseconds(200);
    const double used = double(std::clock() - cpu) / CLOCKS_PER_SEC;
    EXPECT_LT(used, 0.1);
}

}
