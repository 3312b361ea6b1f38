// Window placement rules on a fake window that records what is done to it.
#include "settings/WindowPlacement.h"

#include "SettingsFixture.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A 12000 x 9000 twips screen: the default rectangle is about 1800, 1350,
// 8400 x 6300 (0.7 is a single, so 1 - 0.7 is a little above 0.3).
constexpr TwipsSize Screen{12000, 9000};
const TwipsRect Default = DefaultPlacementRect(Screen);

class FakeWindow : public PlacedWindow {
public:
    FakeWindow(std::string name, bool child) : name_(std::move(name)), child_(child) {}

    std::string formName() const override { return name_; }
    bool isChildWindow() const override { return child_; }
    int state() const override { return state_; }
    void setState(int state) override
    {
        state_ = state;
        calls.push_back("state " + std::to_string(state));
    }
    TwipsRect rect() const override { return rect_; }
    void setRect(const TwipsRect& rect) override
    {
        rect_ = rect;
        calls.push_back("rect");
    }
    void setNormalRect(const TwipsRect& rect) override
    {
        normal = rect;
        calls.push_back("normal rect");
    }
    TwipsSize screenSize() const override { return Screen; }
    void letEventsRun() override { calls.push_back("events"); }

    // The window as the user left it.
    void place(int state, TwipsRect rect)
    {
        state_ = state;
        rect_ = rect;
    }

    std::vector<std::string> calls;
    TwipsRect normal;

private:
    std::string name_;
    bool child_;
    int state_ = 0;
    TwipsRect rect_;
};

using PlacementTest = SettingsFixture;

}

void PrintTo(const TwipsRect& r, std::ostream* os)
{
    *os << r.left << ", " << r.top << ", " << r.width << " x " << r.height;
}

// Within a hundredth of a twip: a default that goes through the settings
// file comes back as its seven-digit text.
::testing::AssertionResult SameRect(const TwipsRect& a, const TwipsRect& b)
{
    auto near = [](float x, float y) { return std::fabs(x - y) < 0.01f; };
    if (near(a.left, b.left) && near(a.top, b.top) && near(a.width, b.width)
        && near(a.height, b.height))
        return ::testing::AssertionSuccess();
    std::ostringstream text;
    PrintTo(a, &text);
    text << " is not ";
    PrintTo(b, &text);
    return ::testing::AssertionFailure() << text.str();
}

TEST(DefaultPlacementRect, IsSeventyPercentCentred)
{
    EXPECT_FLOAT_EQ(Default.left, 1800);
    EXPECT_FLOAT_EQ(Default.top, 1350);
    EXPECT_FLOAT_EQ(Default.width, 8400);
    EXPECT_FLOAT_EQ(Default.height, 6300);
}

TEST_F(PlacementTest, FirstStartOpensNormalAtTheDefaultRectangle)
{
    FakeWindow main("mdiMain", false);
    main.place(2, {1, 2, 3, 4});
    RestoreFormPlacement(main, file);
    EXPECT_EQ(main.state(), 0);
    EXPECT_TRUE(SameRect(main.rect(), Default));
    EXPECT_EQ(main.calls, (std::vector<std::string>{"state 0", "rect"}));
}

TEST_F(PlacementTest, MainWindowRestartsAsItWasClosed)
{
    struct Case {
        const char* name;
        int closedState;
        int openedState;
        TwipsRect openedRect;      // rectangle while normal
        std::vector<std::string> calls;
    };
    const TwipsRect closedAt{1000, 800, 9000, 6000};
    const Case cases[] = {
        {"normal", 0, 0, closedAt, {"state 0", "rect"}},
        {"minimised", 1, 0, Default, {"state 0", "rect"}},
        {"maximised", 2, 2, {}, {"normal rect", "state 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWindow closing("mdiMain", false);
        closing.place(c.closedState, closedAt);
        SaveFormPlacement(closing, file);

        FakeWindow next("mdiMain", false);
        RestoreFormPlacement(next, file);
        EXPECT_EQ(next.state(), c.openedState);
        EXPECT_EQ(next.calls, c.calls);
        if (c.openedState == 2)
            EXPECT_TRUE(SameRect(next.normal, Default));   // un-maximising gives the default rectangle
        else
            EXPECT_TRUE(SameRect(next.rect(), c.openedRect));
    }
}

TEST_F(PlacementTest, MainWindowIsWrittenAsSingleText)
{
    FakeWindow main("mdiMain", false);
    main.place(0, {1000, 800.5f, 9000, 6000});
    SaveFormPlacement(main, file);
    std::vector<std::string> keys, values;
    ReadIniKeyNames("mdiMain", keys, file);
    for (const auto& key : keys)
        values.push_back(ReadIniString("mdiMain", key, "", file));
    EXPECT_EQ(keys, (std::vector<std::string>{"State", "Left", "Top", "Width", "Height"}));
    EXPECT_EQ(values, (std::vector<std::string>{"0", "1000", "800.5", "9000", "6000"}));
}

TEST_F(PlacementTest, FigureWindowKeepsOnlyItsState)
{
    const std::pair<int, int> cases[] = {{2, 2}, {1, 0}, {0, 0}};
    for (const auto& [closed, opened] : cases) {
        SCOPED_TRACE(closed);
        FakeWindow closing("frmFigure", true);
        closing.place(closed, {1, 2, 3, 4});
        SaveFormPlacement(closing, file);
        std::vector<std::string> sections, keys;
        ReadIniSectionNames(sections, file);
        ReadIniKeyNames("frmFigure", keys, file);
        EXPECT_EQ(sections, std::vector<std::string>{"frmFigure"});
        EXPECT_EQ(keys, std::vector<std::string>{"State"});
        EXPECT_EQ(ReadIniString("frmFigure", "State", "", file), std::to_string(closed));

        FakeWindow next("frmFigure", true);
        RestoreFormPlacement(next, file);
        EXPECT_EQ(next.state(), opened);
        EXPECT_EQ(next.calls, (std::vector<std::string>{"state " + std::to_string(opened), "events"}));
    }
}

TEST_F(PlacementTest, StoredValuesThatCannotPlaceTheWindowGiveTheDefault)
{
    struct Case {
        const char* stored;
        int state;
        TwipsRect rect;
    };
    const Case cases[] = {
        // Missing keys take the default's matching value.
        {"State=0\nLeft=1000\nWidth=9000\n", 0, {1000, Default.top, 9000, Default.height}},
        {"State=0\nLeft=abc\nTop=800\nWidth=9000\nHeight=6000\n", 0, Default},
        {"State=0\nLeft=1000\nTop=800\nWidth=\nHeight=6000\n", 0, Default},
        {"State=0\nLeft=1000\nTop=800\nWidth=1E+40\nHeight=6000\n", 0, Default},
        {"State=0\nLeft=1000\nTop=800\nWidth=0\nHeight=6000\n", 0, Default},
        {"State=0\nLeft=1000\nTop=800\nWidth=9000\nHeight=-6000\n", 0, Default},
        // An unknown state opens normal at the stored rectangle.
        {"State=7\nLeft=1000\nTop=800\nWidth=9000\nHeight=6000\n", 0, {1000, 800, 9000, 6000}},
        {"State=x\n", 0, Default},
        // Negative edges are the user's own choice (a second screen on the left).
        {"State=0\nLeft=-500\nTop=-20\nWidth=9000\nHeight=6000\n", 0, {-500, -20, 9000, 6000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        put(std::string("[mdiMain]\n") + c.stored);
        FakeWindow main("mdiMain", false);
        RestoreFormPlacement(main, file);
        EXPECT_EQ(main.state(), c.state);
        EXPECT_TRUE(SameRect(main.rect(), c.rect));
    }
}
