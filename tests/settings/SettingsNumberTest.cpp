// The numeric reads of the settings file convert the stored text as it
// stands: rounded once, from the text, and an underflow is 0.
#include "SettingsFixture.h"

#include "ErrorOf.h"

#include <cfloat>

namespace {

class SettingsNumber : public SettingsFixture {};

TEST_F(SettingsNumber, ReadsRoundTheStoredTextOnce)
{
    put("[Obj]\nA=3.49999999999999999999\nB=-2.50000000000000000001\nC=2147483647.4999\n"
        "D=3.4028235e38\nE=1e-400\nF=+-1\nG=1e-50\n");
    EXPECT_EQ(ReadIniLong("Obj", "A", 0, file), 3);
    EXPECT_EQ(ReadIniLong("Obj", "B", 0, file), -3);
    EXPECT_EQ(ReadIniLong("Obj", "C", 0, file), 2147483647);
    EXPECT_EQ(ReadIniSingle("Obj", "D", 0, file), FLT_MAX);
    EXPECT_EQ(ReadIniDouble("Obj", "E", 1, file), 0.0);
    EXPECT_EQ(ReadIniSingle("Obj", "G", 1, file), 0.0f);
    EXPECT_EQ(errorOf([&] { ReadIniLong("Obj", "F", 0, file); }), 13);
    EXPECT_EQ(errorOf([&] { ReadIniSingle("Obj", "F", 0, file); }), 13);
}

}
