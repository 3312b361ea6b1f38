// AgeText.
#include "util/Utility.h"

#include <gtest/gtest.h>

#include "ErrorOf.h"

namespace {

TEST(AgeText, Table)
{
    struct Row {
        std::string birth, today, expected;
    };
    // A month counts only once its day is reached: from 20001215, 14 January gives 0 months and
    // the 15th gives 1. The end of February does not complete a month begun on the 31st.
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
    // Three of these have eight characters, so the right length alone is not enough.
    for (const std::string bad : {"2000042", "200004200", "2000-4-2", "", "abcdefgh", "2000042x"})
        EXPECT_EQ(errorOf([&] { AgeText(bad); }), err::TypeMismatch) << bad;
    EXPECT_EQ(TodayText().size(), 8u);
    EXPECT_EQ(AgeText(TodayText()), "0歳0ヶ月");
}

}
