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
// The other tests compare with this computed value, so that rounding in the 0.7 cannot fail them;
// the DefaultPlacementRect test ties it to plain numbers.
const TwipsRect Default = DefaultPlacementRect(Screen);

// One fake stands for one lifetime of a window: a test saves from a closing one, then restores
// into a fresh one, so whatever the second shows came from the settings file. The setters and
// letEventsRun append to calls, which lets a test check the order of the steps as well as their
// result.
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
    // Kept apart from rect_, so a test can tell a rectangle meant for a later un-maximise from one
    // that moves the window now.
    void setNormalRect(const TwipsRect& rect) override
    {
        normal = rect;
        calls.push_back("normal rect");
    }
    TwipsSize screenSize() const override { return Screen; }
    void letEventsRun() override { calls.push_back("events"); }
    std::vector<TwipsRect> screenAreas() const override { return areas; }
    void keepStoredRect(std::optional<TwipsRect> stored) override { kept = stored; }
    // Once the user has moved the window the kept rectangle is withheld, though kept still holds
    // it, and saving then takes the window's own rectangle.
    std::optional<TwipsRect> keptStoredRect() const override { return moved ? std::nullopt : kept; }

    std::vector<TwipsRect> areas{{0, 0, Screen.width, Screen.height}};
    std::optional<TwipsRect> kept;
    bool moved = false;   // by the user, since it was placed

    // The window as the user left it.
    void place(int state, TwipsRect rect)
    {
        // The fields are set directly, not through the setters, so calls holds just what the code
        // under test did.
        state_ = state;
        rect_ = rect;
    }

    // Compared as a whole vector: an extra, missing or swapped call fails the test.
    std::vector<std::string> calls;
    TwipsRect normal;

private:
    std::string name_;
    bool child_;
    // 0 is normal, 1 minimised, 2 maximised.
    int state_ = 0;
    TwipsRect rect_;
};

using PlacementTest = SettingsFixture;

}

// GoogleTest looks this up through the argument's type, which would not find it inside the unnamed
// namespace above.
void PrintTo(const TwipsRect& r, std::ostream* os)
{
    *os << r.left << ", " << r.top << ", " << r.width << " x " << r.height;
}

// Within a hundredth of a twip: a default that goes through the settings
// file comes back as its seven-digit text.
::testing::AssertionResult SameRect(const TwipsRect& a, const TwipsRect& b)
{
    // A NaN on either side makes the comparison false, so such a rectangle counts as different.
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
    // The margins are half of what the size leaves: (12000 - 8400) / 2 = 1800 and (9000 - 6300) /
    // 2 = 1350. The comparison allows a few units in the last place, as 0.7 is not exact.
    EXPECT_FLOAT_EQ(Default.left, 1800);
    EXPECT_FLOAT_EQ(Default.top, 1350);
    EXPECT_FLOAT_EQ(Default.width, 8400);
    EXPECT_FLOAT_EQ(Default.height, 6300);
}

TEST_F(PlacementTest, FirstStartOpensNormalAtTheDefaultRectangle)
{
    FakeWindow main("mdiMain", false);
    // Nothing was saved before, and the window begins maximised at an odd rectangle, so the
    // expected values can only come from the restore.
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
    // Differs from Default in each member, so the cases show which of the two rectangles was used.
    const TwipsRect closedAt{1000, 800, 9000, 6000};
    const Case cases[] = {
        {"normal", 0, 0, closedAt, {"state 0", "rect"}},
        {"minimised", 1, 0, Default, {"state 0", "rect"}},
        {"maximised", 2, 2, {}, {"normal rect", "state 2"}},
    };
    // The cases share one file and run in order: the minimised and maximised ones are saved over
    // the rectangle that the normal case stored, and must still open with the default one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWindow closing("mdiMain", false);
        closing.place(c.closedState, closedAt);
        SaveFormPlacement(closing, file);

        FakeWindow next("mdiMain", false);
        RestoreFormPlacement(next, file);
        EXPECT_EQ(next.state(), c.openedState);
        EXPECT_EQ(next.calls, c.calls);
        // A maximised window gets no setRect call, so its rect() says nothing; the rectangle to
        // check is the one passed to setNormalRect.
        if (c.openedState == 2)
            EXPECT_TRUE(SameRect(next.normal, Default));   // un-maximising gives the default rectangle
        else
            EXPECT_TRUE(SameRect(next.rect(), c.openedRect));
    }
}

TEST_F(PlacementTest, MainWindowIsWrittenAsSingleText)
{
    FakeWindow main("mdiMain", false);
    // The half twip shows that a fraction is kept, while whole numbers are written without a
    // decimal point.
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
    // Closed state, then the state it opens with. A minimised window is stored as 1 and becomes 0
    // when it is restored, not when it is saved.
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
        // Events run after the state is set, and no rectangle call is made for a child window.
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
    // A missing key is replaced alone, so the first case gives 1000, 1350, 9000 x 6300. A key that
    // is present but unusable drops the whole rectangle: Left=abc loses the good Top=800 too. An
    // empty Width counts as unusable, not as missing, and 1E+40 is beyond the largest single,
    // about 3.4E+38.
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
        // Replaces the whole file, so no key of the case before can fill a gap in this one.
        put(std::string("[mdiMain]\n") + c.stored);
        FakeWindow main("mdiMain", false);
        RestoreFormPlacement(main, file);
        EXPECT_EQ(main.state(), c.state);
        EXPECT_TRUE(SameRect(main.rect(), c.rect));
    }
}

TEST(KeepOnScreen, MovesAndShrinksOnlyARectangleMostlyOffTheScreens)
{
    // The second screen stands to the right of the first and is twice as large each way: it spans
    // 12000 to 36000 across and 0 to 18000 down.
    const std::vector<TwipsRect> two{{0, 0, 12000, 9000}, {12000, 0, 24000, 18000}};
    struct Case {
        const char* what;
        TwipsRect stored;
        TwipsRect shown;
    };
    // A rectangle that must move goes to the nearest screen, just far enough to fit. From 40000
    // the left edge comes back to 36000 - 9000 = 27000. The one at top 30000 is 21000 below the
    // first screen but 12000 below the second, so it lands there at 12000, 18000 - 6000 = 12000. A
    // side longer than the screen's is cut to it, each axis by itself.
    const Case cases[] = {
        {"on the first screen", {1000, 800, 9000, 6000}, {1000, 800, 9000, 6000}},
        {"half off the left edge", {-4500, 800, 9000, 6000}, {-4500, 800, 9000, 6000}},
        {"across both screens", {8000, 800, 9000, 6000}, {8000, 800, 9000, 6000}},
        {"mostly off the left edge", {-5000, 800, 9000, 6000}, {0, 800, 9000, 6000}},
        {"above the first screen", {1000, -30000, 9000, 6000}, {1000, 0, 9000, 6000}},
        {"below the first screen, nearer the taller second", {1000, 30000, 9000, 6000}, {12000, 12000, 9000, 6000}},
        {"where a third screen was", {40000, 2000, 9000, 6000}, {27000, 2000, 9000, 6000}},
        {"larger than the nearest", {-20000, -20000, 15000, 10000}, {0, 0, 12000, 9000}},
        // The edge of the rule along each axis: half shown stays, a twip more off moves.
        {"half off the top edge", {1000, -3000, 9000, 6000}, {1000, -3000, 9000, 6000}},
        {"a twip more off the top edge", {1000, -3001, 9000, 6000}, {1000, 0, 9000, 6000}},
        {"a twip more off the left edge", {-4501, 800, 9000, 6000}, {0, 800, 9000, 6000}},
        {"only wider than the nearest", {-20000, 100, 15000, 6000}, {0, 100, 12000, 6000}},
        {"only taller than the nearest", {100, -20000, 9000, 10000}, {100, 0, 9000, 9000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeepOnScreen(c.stored, two), c.shown);
    }
    // With no screen areas known there is nothing to move it to, so the rectangle comes back
    // unchanged.
    EXPECT_EQ(KeepOnScreen({-90000, 0, 100, 100}, {}), (TwipsRect{-90000, 0, 100, 100}));
}

TEST_F(PlacementTest, AWindowShownOnScreenKeepsItsStoredRectangleUntilTheUserMovesIt)
{
    const TwipsRect offScreen{-50000, 40000, 9000, 6000};
    FakeWindow closing("mdiMain", false);
    closing.place(0, offScreen);
    SaveFormPlacement(closing, file);

    FakeWindow next("mdiMain", false);
    RestoreFormPlacement(next, file);
    // Left comes up to 0 and top down to 9000 - 6000 = 3000; the size fits and stays.
    EXPECT_EQ(next.rect(), (TwipsRect{0, 3000, 9000, 6000}));   // in the screen's area
    // The user has not moved it, so the kept rectangle is written again; otherwise the file would
    // now hold 0 and 3000, and the stored place would be lost.
    SaveFormPlacement(next, file);   // closed where it was shown
    EXPECT_EQ(ReadIniString("mdiMain", "Left", "", file), "-50000");
    EXPECT_EQ(ReadIniString("mdiMain", "Top", "", file), "40000");

    FakeWindow again("mdiMain", false);
    RestoreFormPlacement(again, file);
    // The restore has just kept the off-screen rectangle again; this flag is what makes the next
    // save pass it over.
    again.moved = true;
    again.place(0, {2000, 1000, 8000, 5000});
    SaveFormPlacement(again, file);
    EXPECT_EQ(ReadIniString("mdiMain", "Left", "", file), "2000");
    EXPECT_EQ(ReadIniString("mdiMain", "Width", "", file), "8000");

    // A window placed where it was stored keeps nothing else.
    FakeWindow onScreen("mdiMain", false);
    // The file now holds 2000, 1000, 8000 x 5000, which lies wholly on the 12000 x 9000 screen, so
    // the window is shown where it was stored.
    RestoreFormPlacement(onScreen, file);
    EXPECT_EQ(onScreen.kept, std::nullopt);
}
