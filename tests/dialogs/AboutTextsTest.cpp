// The texts of the About box.
#include <gtest/gtest.h>

#include "dialogs/AboutTexts.h"
#include "platform/HostFacts.h"

TEST(AboutTexts, TheVersionLineNamesTheSystemItsKernelAndTheKernelsText)
{
    const platform::OsRelease os{"Debian GNU/Linux", "12", ""};
    EXPECT_EQ(SystemVersionLine(os, {"Linux", "6.1.0-18-amd64", "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1", "x86_64"}),
              "Debian GNU/Linux Version 12 (Build 6.1.0-18-amd64: #1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1)");
    // An empty text leaves the colon and a blank before the bracket.
    EXPECT_EQ(SystemVersionLine(os, {"Linux", "6.1", "", ""}), "Debian GNU/Linux Version 12 (Build 6.1: )");
}

TEST(AboutTexts, ScreenTexts)
{
    EXPECT_EQ(ResolutionText(1920, 1080), "1920 x 1080 dots");
    struct Case { int planes, bits; const char* text; };
    // The number of colours is 2 to the power of planes times bits: 4 planes of 1 bit give 16, one
    // of 8 bits gives 256. From 15 bits on a name replaces the number, High up to 16 and True for
    // 24 and 32.
    const Case cases[] = {{1, 16, "High Color (1plane/16bit)"}, {1, 15, "High Color (1plane/15bit)"},
                          {1, 24, "True Color (1plane/24bit)"}, {1, 32, "True Color (1plane/32bit)"},
                          {1, 8, "256 Colors (1plane/8bit)"},   {4, 1, "16 Colors (4plane/1bit)"},
                          {1, 1, "2 Colors (1plane/1bit)"}};
    for (const Case& c : cases)
        EXPECT_EQ(ColorsText(c.planes, c.bits), c.text);
}

TEST(AboutTexts, MemoryInGroupedKilobytesAndShares)
{
    // Bytes are rounded to the nearest kilobyte, and a result of 0 leaves its digits out: 511
    // bytes round down to that blank, 512 round up to 1.
    EXPECT_EQ(KilobytesText(0), " KB");
    EXPECT_EQ(KilobytesText(511), " KB");
    EXPECT_EQ(KilobytesText(512), "1 KB");
    EXPECT_EQ(KilobytesText(999 * 1024), "999 KB");
    EXPECT_EQ(KilobytesText(1000 * 1024), "1,000 KB");
    // 48 GiB are 48 x 1024 x 1024 kilobytes.
    EXPECT_EQ(KilobytesText(48ull << 30), "50,331,648 KB");   // beyond 32 bits
    // A total of 0, as on a host without swap, gives 0 instead of a division by zero.
    EXPECT_EQ(SharePercent(0, 0), 0);
    EXPECT_EQ(SharePercent(48ull << 30, 64ull << 30), 75);
    EXPECT_EQ(SharePercent(5, 1000), 1);   // 0.5 rounds up
    // 200 percent is cut to 100.
    EXPECT_EQ(SharePercent(2000, 1000), 100);
}
