#include "FakeHost.h"
#include "ScriptedUi.h"
#include "TestHooks.h"

#include "util/PaperSizes.h"
#include "engine/DrawFigure.h"
#include "engine/ErrorNumber.h"
#include "engine/FigureSettings.h"
#include "util/AppError.h"
#include "engine/Pause.h"
#include "platform/SystemColors.h"
#include "settings/SettingKeys.h"
#include "util/Application.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "FreshProgram.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <vector>

namespace {

class DrawFigureTest : public ::testing::Test {
protected:
    FreshProgram program{"drawtest", 7};

    void SetUp() override
    {
        FillPaperSizes();
        ResetHooks();
    }

    static void set(const char* key, const char* value) { WriteIni("Obj", key, value, SettingsFileName()); }

    QRgb pixel(int x, int y) const { return host.picture.image().pixel(x, y); }
    QRgb titleBar() const
    {
        return platform::ResolveColor(platform::SystemActiveTitleBar, host.picture.palette()).rgb();
    }
    QRgb buttonFace() const
    {
        return platform::ResolveColor(platform::SystemButtonFace, host.picture.palette()).rgb();
    }
    // Columns of row y whose pixel has the colour.
    std::set<int> columnsOf(int y, QRgb colour) const
    {
        std::set<int> columns;
        const QImage& image = host.picture.image();
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour)
                columns.insert(x);
        }
        return columns;
    }

    ScriptedUi ui;
    FakeHost host;
};

TEST_F(DrawFigureTest, DefaultsGiveAnA4PictureWithTwoAxisLines)
{
    DrawFigure(host.picture);

    EXPECT_TRUE(ui.messages.empty());
    // 210 x 297 mm at 15 twips per pixel.
    EXPECT_EQ(host.picture.image().size(), QSize(794, 1123));
    EXPECT_NEAR(host.picture.width(), 210 * 56.7, 15);
    EXPECT_NEAR(host.picture.height(), 297 * 56.7, 15);
    EXPECT_EQ(host.picture.scaleMode(), 1);

    // The vertical axis 1701 twips (113.4 pixels) from the left edge, 2 pixels wide.
    const std::set<int> axis = columnsOf(500, titleBar());
    ASSERT_EQ(axis.size(), 2u);
    EXPECT_NEAR(*axis.begin() + 1, 1701 / 15.0, 1.0);
    EXPECT_EQ(*axis.rbegin(), *axis.begin() + 1);
    // The horizontal axis 1701 twips above the bottom edge.
    const int bottom = host.picture.image().height();
    int rows = 0;
    int firstRow = -1;
    for (int y = 0; y < bottom; ++y) {
        if (pixel(400, y) == titleBar()) {
            ++rows;
            if (firstRow < 0)
                firstRow = y;
        }
    }
    EXPECT_EQ(rows, 2);
    EXPECT_NEAR(bottom - (firstRow + 1), 1701 / 15.0, 1.0);
    // Elsewhere the picture is white; no grid.
    EXPECT_EQ(pixel(50, 50), qRgb(255, 255, 255));
    EXPECT_EQ(columnsOf(500, buttonFace()).size(), 0u);

    EXPECT_EQ(host.states, (std::vector{CommandState::Drawing, CommandState::Idle}));
    EXPECT_EQ(host.caption, "/.../data/mesh.dat A4、210 x 297 mm Portrait X (1, 1)");
    EXPECT_EQ(Hooks().draws, 1);
}

TEST_F(DrawFigureTest, TheCaptionNamesThePrintersPaperAndOrientation)
{
    struct Case {
        int paper, orientation;
        const char* expected;
    };
    const Case cases[] = {
        {9, 1, "/.../data/mesh.dat A4、210 x 297 mm Portrait X (0.5, -2)"},
        {1, 2, "/.../data/mesh.dat レター、8 1/2 x 11 インチ Landscape X (0.5, -2)"},
        {11, 2, "/.../data/mesh.dat A5、148 x 210 mm Landscape X (0.5, -2)"},
    };
    set("ZoomFactorX", "0.5");
    set("ZoomFactorY", "-2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        host.printerSurface.setPaperSize(c.paper);
        host.printerSurface.setOrientation(c.orientation);
        DrawFigure(host.picture);
        EXPECT_EQ(host.caption, c.expected);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DrawFigureTest, EachAxisFollowsItsOwnOriginAndSwitch)
{
    struct Case {
        const char* showX;
        const char* showY;
    };
    // The origin 20 mm from the left and 50 mm from the bottom edge.
    const int column = static_cast<int>(20 * 56.7 / 15.0);
    const int row = 1123 - static_cast<int>(50 * 56.7 / 15.0);
    for (const Case c : {Case{"1", "1"}, Case{"1", "0"}, Case{"0", "1"}}) {
        SCOPED_TRACE(std::string("DisplayOriginX ") + c.showX + ", DisplayOriginY " + c.showY);
        set("OriginX", "20");
        set("OriginY", "50");
        set("DisplayOriginX", c.showX);
        set("DisplayOriginY", c.showY);
        DrawFigure(host.picture);
        const std::set<int> vertical = columnsOf(300, titleBar());
        std::set<int> horizontal;
        for (int y = 0; y < host.picture.image().height(); ++y) {
            if (pixel(600, y) == titleBar())
                horizontal.insert(y);
        }
        if (std::string(c.showX) == "1") {
            ASSERT_EQ(vertical.size(), 2u);
            EXPECT_NEAR(*vertical.begin(), column, 1.5);
        } else {
            EXPECT_TRUE(vertical.empty());
        }
        if (std::string(c.showY) == "1") {
            ASSERT_EQ(horizontal.size(), 2u);
            EXPECT_NEAR(*horizontal.begin(), row, 1.5);
        } else {
            EXPECT_TRUE(horizontal.empty());
        }
    }
}

struct GridCase {
    const char* name;
    bool vertical;     // the X grid's vertical lines, else the Y grid's horizontal ones
    const char* zoom;
    friend void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }
};

class GridLines : public DrawFigureTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLines, RunFromTheOriginOutwardsAtTheSpacingsMagnitude)
{
    const GridCase& c = GetParam();
    const char* axis = c.vertical ? "X" : "Y";
    set((std::string("ZoomFactor") + axis).c_str(), c.zoom);   // one user unit per millimetre
    set((std::string("DisplayGrid") + axis).c_str(), "1");
    // The other axis's origin stays at 30 mm, off this one's lattice.
    set(c.vertical ? "OriginX" : "OriginY", c.vertical ? "30" : "42");
    set("DisplayOriginX", "0");
    set("DisplayOriginY", "0");
    set("DrawStyle", "2");   // the figure's own pen: the grid draws solid and thin all the same
    set("DrawWidth", "3");

    DrawFigure(host.picture);
    ASSERT_TRUE(ui.messages.empty());

    // Every 5 mm (283.5 twips) from the origin up to the far edge, and from
    // the origin back to 5 mm; none on the near edge. Vertical lines are
    // measured from the left edge, horizontal ones from the bottom edge.
    const QImage& image = host.picture.image();
    const double extent = c.vertical ? host.picture.width() : host.picture.height();
    const int origin = c.vertical ? 30 : 42;
    std::vector<int> expected;
    for (int k = -((origin - 1) / 5); (origin + 5 * k) * 56.7 < extent; ++k) {
        const double twips = (origin + 5 * k) * 56.7;
        expected.push_back(static_cast<int>(std::floor((c.vertical ? twips : extent - twips) / 15.0)));
    }
    std::sort(expected.begin(), expected.end());
    std::vector<int> found;
    const int across = c.vertical ? image.width() : image.height();
    for (int i = 0; i < across; ++i) {
        if ((c.vertical ? pixel(i, 600) : pixel(400, i)) == buttonFace())
            found.push_back(i);
    }
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_NEAR(found[i], expected[i], 1) << "line " << i;
    if (c.vertical) {
        EXPECT_NE(found.front(), 0);
    }
    int along = 0;
    const int length = c.vertical ? image.height() : image.width();
    for (int i = 0; i < length; ++i)
        along += (c.vertical ? pixel(found[1], i) : pixel(i, found[1])) == buttonFace();
    EXPECT_EQ(along, length) << "a solid line across the whole picture";
}

INSTANTIATE_TEST_SUITE_P(Axes, GridLines,
                         ::testing::Values(GridCase{"X", true, "56.7"}, GridCase{"XMirrored", true, "-56.7"},
                                           GridCase{"Y", false, "56.7"}, GridCase{"YMirrored", false, "-56.7"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawFigureTest, NegativeZoomMirrorsAroundTheOrigin)
{
    // Each axis has its own origin and zoom: x mirrored at 1 twip a unit,
    // y at 2 twips a unit from 40 mm (2268 twips) above the bottom edge.
    set("ZoomFactorX", "-1");
    set("ZoomFactorY", "2");
    set("OriginY", "40");
    const platform::Color red = 0x0000FF;
    const platform::Color blue = 0xFF0000;
    Hooks().draw = [&](platform::Surface& surface) {
        surface.line(300, 500, 1500, 500, red);
        surface.line(-200, 100, -200, 600, blue);
    };

    DrawFigure(host.picture);

    // Pixels of a colour: their columns and rows.
    std::set<int> columns, rows;
    auto collect = [&](QRgb colour) {
        columns.clear();
        rows.clear();
        const QImage& image = host.picture.image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == colour) {
                    columns.insert(x);
                    rows.insert(y);
                }
    };
    const double bottom = host.picture.image().height();
    // x from 300 to 1500 user units lies left of the origin at 1701 twips:
    // pixels (1701 - 1500) / 15 .. (1701 - 300) / 15; y 500 lies 2268 + 1000
    // twips above the bottom edge.
    collect(qRgb(255, 0, 0));
    ASSERT_FALSE(columns.empty());
    EXPECT_NEAR(*columns.begin(), (1701 - 1500) / 15.0, 1.5);
    EXPECT_NEAR(*columns.rbegin(), (1701 - 300) / 15.0, 1.5);
    EXPECT_NEAR(*rows.begin(), bottom - (2268 + 1000) / 15.0, 1.5);
    EXPECT_LE(rows.size(), 2u);
    // x -200 lies right of the origin; y from 100 to 600 spans 2268 + 200 to
    // 2268 + 1200 twips above the bottom edge.
    collect(qRgb(0, 0, 255));
    ASSERT_FALSE(columns.empty());
    EXPECT_NEAR(*columns.begin(), (1701 + 200) / 15.0, 1.5);
    EXPECT_LE(columns.size(), 2u);
    EXPECT_NEAR(*rows.begin(), bottom - (2268 + 1200) / 15.0, 1.5);
    EXPECT_NEAR(*rows.rbegin(), bottom - (2268 + 200) / 15.0, 1.5);
    EXPECT_EQ(host.caption.substr(host.caption.size() - 10), " X (-1, 2)");
}

struct BadSetting {
    const char* key;
    const char* value;
    const char* reason;   // under the message
};

class DrawFigureFailure : public DrawFigureTest, public ::testing::WithParamInterface<BadSetting> {};

TEST_P(DrawFigureFailure, EndsWithOneMessageInTwipsAndIdle)
{
    set(GetParam().key, GetParam().value);

    DrawFigure(host.picture);

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Error occured.");
    EXPECT_EQ(ui.messages[0].informativeText, GetParam().reason);
    EXPECT_EQ(ui.messages[0].title, "drawtest");
    EXPECT_EQ(ui.messages[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(host.picture.scaleMode(), 1);
    ASSERT_FALSE(host.states.empty());
    EXPECT_EQ(host.states.back(), CommandState::Idle);
    EXPECT_EQ(ui.pointer(), platform::Pointer::Default);
    EXPECT_EQ(ErrorNumber, 0);
}

INSTANTIATE_TEST_SUITE_P(BadSettings, DrawFigureFailure,
                         ::testing::Values(BadSetting{"ZoomFactorY", "0", "Error 11: a zoom factor is 0"},
                                           BadSetting{"DisplayGridX", "40000", "Error 6: setting DisplayGridX is out of range"},
                                           BadSetting{"DrawMode", "17", "Error 380: Invalid property value"}));

// A stored value that is no number draws with its default and is named in
// one message; the file keeps it, and every other key is read as stored.
TEST_F(DrawFigureTest, ValueThatIsNoNumberDrawsWithItsDefaultAndIsNamed)
{
    set("ZoomFactorX", "1..2");
    set("FontSize", "");
    set("BackColor", "abc");
    set("ZoomFactorY", "2");
    set("OriginX", "99999999999999999999999999999999999999999");   // beyond a single

    DrawFigure(host.picture);

    ASSERT_EQ(ui.messages.size(), 1u);
    const std::string& text = ui.messages[0].text;
    for (const char* named : {"\"ZoomFactorX\"", "\"1..2\"", "\"FontSize\"", "\"BackColor\"", "\"OriginX\""})
        EXPECT_NE(text.find(named), std::string::npos) << named << " in " << text;
    EXPECT_EQ(text.find("ZoomFactorY"), std::string::npos);
    EXPECT_NE(text.find(ProfilePath(SettingsFileName())), std::string::npos);
    EXPECT_EQ(Hooks().draws, 1);
    // The defaults: 1 twip a unit, 30 mm, 9 points, white.
    EXPECT_EQ(FigureSettings.ZoomFactorX, 1);
    EXPECT_EQ(FigureSettings.ZoomFactorY, 2);
    EXPECT_FLOAT_EQ(FigureSettings.OriginX, 1701);
    EXPECT_EQ(host.picture.fontSize(), 9);
    EXPECT_EQ(host.picture.backColor(), 16777215u);
    EXPECT_EQ(host.states.back(), CommandState::Idle);
    EXPECT_EQ(ReadIniString("Obj", "ZoomFactorX", "", SettingsFileName()), "1..2");
}

// A drawing without settings: every key's default as the settings file's
// catalogue states it, spelled out here so that a wrong default is seen.
TEST_F(DrawFigureTest, FirstDrawingUsesTheCataloguesDefaults)
{
    DrawFigure(host.picture);

    const platform::Surface& s = host.picture;
    EXPECT_EQ(s.drawMode(), 13);   // copy pen
    EXPECT_EQ(s.drawStyle(), 0);   // solid
    EXPECT_EQ(s.drawWidth(), 1);
    EXPECT_EQ(s.fillStyle(), 1);   // transparent
    EXPECT_EQ(s.fontName(), "ＭＳ Ｐゴシック");
    EXPECT_EQ(s.fontSize(), 9);
    EXPECT_FALSE(s.fontBold());
    EXPECT_FALSE(s.fontItalic());
    EXPECT_FALSE(s.fontStrikethru());
    EXPECT_FALSE(s.fontUnderline());
    EXPECT_TRUE(s.fontTransparent());
    EXPECT_EQ(s.foreColor(), 0u);
    EXPECT_EQ(s.backColor(), 16777215u);
    EXPECT_EQ(s.fillColor(), 0u);
    EXPECT_NEAR(s.width(), 210 * 56.7, 15);
    EXPECT_NEAR(s.height(), 297 * 56.7, 15);

    const FigureSettingsRecord& fs = FigureSettings;
    EXPECT_EQ(fs.ZoomFactorSame, 1);
    EXPECT_EQ(fs.ZoomFactorX, 1);
    EXPECT_EQ(fs.ZoomFactorY, 1);
    EXPECT_EQ(fs.ZoomStepSame, 1);
    EXPECT_EQ(fs.ZoomStepX, 1);
    EXPECT_EQ(fs.ZoomStepY, 1);
    EXPECT_EQ(fs.DisplayOriginX, 1);
    EXPECT_EQ(fs.DisplayOriginY, 1);
    EXPECT_FLOAT_EQ(fs.OriginX, 1701);   // 30 mm
    EXPECT_FLOAT_EQ(fs.OriginY, 1701);
    EXPECT_EQ(fs.DisplayGridX, 0);
    EXPECT_EQ(fs.DisplayGridY, 0);
    EXPECT_EQ(fs.GridX, 5);   // 5 user units at one twip a unit
    EXPECT_EQ(fs.GridY, 5);
    EXPECT_EQ(fs.SnapGridX, 1);
    EXPECT_EQ(fs.SnapGridY, 1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DrawFigureTest, GridThatOverflowsItsCounterFails)
{
    // From the origin (1701 twips) to the right edge (11910) the series at a
    // spacing of 0.31157 twips draws k = 0 to 32766 and stops at 32767, the
    // counter's last value; at 0.3115 it would need 32774.
    struct Case {
        const char* zoom;
        bool fails;
    };
    for (const Case c : {Case{"0.31157", false}, Case{"0.3115", true}, Case{"0.01", true}}) {
        SCOPED_TRACE(c.zoom);
        ui.messages.clear();
        set("ZoomFactorX", c.zoom);
        set("GridX", "1");
        set("DisplayGridX", "1");

        DrawFigure(host.picture);

        EXPECT_EQ(ui.texts(), c.fails ? std::vector<std::string>{"Error occured."} : std::vector<std::string>{});
        EXPECT_EQ(host.picture.scaleMode(), 1);
    }
}

// What a draw hook finds on the surface the pipeline prepared.
struct Prepared {
    int drawMode, drawStyle, drawWidth, fillStyle;
    platform::Color fore, back, fill;
    std::string fontName;
    double fontSize;
    bool bold, italic, strikethru, underline, transparent;
    bool operator==(const Prepared&) const = default;
    friend void PrintTo(const Prepared& p, std::ostream* os)
    {
        *os << "mode " << p.drawMode << ", style " << p.drawStyle << ", width " << p.drawWidth << ", fill style "
            << p.fillStyle << ", colours " << p.fore << "/" << p.back << "/" << p.fill << ", font " << p.fontName
            << " " << p.fontSize << (p.bold ? " bold" : "") << (p.italic ? " italic" : "")
            << (p.strikethru ? " struck" : "") << (p.underline ? " underlined" : "")
            << (p.transparent ? " transparent" : " opaque");
    }
};

TEST_F(DrawFigureTest, TheSurfaceTakesEveryDrawingSettingFromItsOwnKey)
{
    Prepared seen{};
    int errorNumber = -1;
    Hooks().draw = [&](platform::Surface& s) {
        seen = {s.drawMode(), s.drawStyle(), s.drawWidth(), s.fillStyle(), s.foreColor(), s.backColor(),
                s.fillColor(), s.fontName(), s.fontSize(), s.fontBold(), s.fontItalic(), s.fontStrikethru(),
                s.fontUnderline(), s.fontTransparent()};
        errorNumber = ErrorNumber;
    };
    struct Case {
        std::vector<std::pair<const char*, const char*>> settings;   // added to those before
        Prepared expected;
    };
    const Case cases[] = {
        {{}, {13, 0, 1, 1, 0, 0xFFFFFF, 0, "ＭＳ Ｐゴシック", 9, false, false, false, false, true}},
        // Each key with a value of its own; the grid and axes leave the pen as set.
        {{{"DrawMode", "7"}, {"DrawStyle", "2"}, {"DrawWidth", "3"}, {"FontName", "DejaVu Serif"},
          {"FontSize", "12.5"}, {"FontBold", "1"}, {"FontItalic", "-1"}, {"FontStrikeThru", "1"},
          {"FontUnderline", "1"}, {"FontTransparent", "0"}, {"ForeColor", "255"}, {"BackColor", "65535"},
          {"FillColor", "16711680"}, {"FillStyle", "0"}},
         {7, 2, 3, 0, 255, 65535, 16711680, "DejaVu Serif", 12.5, true, true, true, true, false}},
        // Only the italic switch left on, to tell the font switches apart.
        {{{"FontBold", "0"}, {"FontStrikeThru", "0"}, {"FontUnderline", "0"}},
         {7, 2, 3, 0, 255, 65535, 16711680, "DejaVu Serif", 12.5, false, true, false, false, false}},
    };
    for (const Case& c : cases) {
        for (const auto& [key, value] : c.settings)
            set(key, value);
        ErrorNumber = 1;   // left by a stopped drawing: every drawing starts clear
        DrawFigure(host.picture);
        ASSERT_TRUE(ui.messages.empty());
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(errorNumber, 0);
    }
}

TEST_F(DrawFigureTest, TheFigureRecordIsLoadedFromItsOwnKeys)
{
    for (const auto& [key, value] :
         {std::pair{"ZoomFactorSame", "0"}, {"ZoomFactorX", "2"}, {"ZoomFactorY", "3"}, {"ZoomStepSame", "0"},
          {"ZoomStepX", "0.25"}, {"ZoomStepY", "0.75"}, {"DisplayOriginX", "0"}, {"DisplayOriginY", "1"},
          {"OriginX", "20"}, {"OriginY", "25"}, {"DisplayGridX", "1"}, {"DisplayGridY", "0"}, {"GridX", "7"},
          {"GridY", "11"}, {"SnapGridX", "0"}, {"SnapGridY", "1"}})
        set(key, value);
    DrawFigure(host.picture);
    ASSERT_TRUE(ui.messages.empty());
    const FigureSettingsRecord& fs = FigureSettings;
    EXPECT_EQ(fs.ZoomFactorSame, 0);
    EXPECT_EQ(fs.ZoomFactorX, 2);
    EXPECT_EQ(fs.ZoomFactorY, 3);
    EXPECT_EQ(fs.ZoomStepSame, 0);
    EXPECT_EQ(fs.ZoomStepX, 0.25f);
    EXPECT_EQ(fs.ZoomStepY, 0.75f);
    EXPECT_EQ(fs.DisplayOriginX, 0);
    EXPECT_EQ(fs.DisplayOriginY, 1);
    EXPECT_EQ(fs.OriginX, 20 * TwipsPerMillimetre);
    EXPECT_EQ(fs.OriginY, 25 * TwipsPerMillimetre);
    EXPECT_EQ(fs.DisplayGridX, 1);
    EXPECT_EQ(fs.DisplayGridY, 0);
    EXPECT_EQ(fs.GridX, 14);   // user units times the axis's zoom
    EXPECT_EQ(fs.GridY, 33);
    EXPECT_EQ(fs.SnapGridX, 0);
    EXPECT_EQ(fs.SnapGridY, 1);
}

TEST_F(DrawFigureTest, ARedrawKeepsNothingOfTheLastDrawing)
{
    Hooks().draw = [](platform::Surface& surface) { surface.line(100, 100, 3000, 3000, 0x0000FF); };
    DrawFigure(host.picture);
    auto redPixels = [&] {
        const QImage& image = host.picture.image();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == qRgb(255, 0, 0);
        return count;
    };
    ASSERT_GT(redPixels(), 100);
    Hooks().draw = nullptr;
    DrawFigure(host.picture);
    EXPECT_EQ(redPixels(), 0);
}

TEST_F(DrawFigureTest, AFailingPrinterDrawingPrintsNothing)
{
    // The hook draws, asks to stop and then fails.
    Hooks().draw = [](platform::Surface& surface) {
        surface.line(0, 0, 1000, 1000);
        StopDrawing();
        throw AppError(err::Internal, "broken data");
    };
    testing::internal::CaptureStderr();
    DrawFigure(host.printerSurface);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "drawtest: Error occured. Error 51: broken data\n");
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Error occured."});
    EXPECT_EQ(ui.informativeTexts(), std::vector<std::string>{"Error 51: broken data"});
    EXPECT_FALSE(host.printerSurface.documentOpen());
    EXPECT_TRUE(QDir(host.pdfFolder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(host.caption.find("/.../data/mesh.dat"), 0u);   // the file line again
    EXPECT_EQ(host.states.back(), CommandState::Idle);
    EXPECT_EQ(ErrorNumber, 0);   // a failure is no stop
}

TEST_F(DrawFigureTest, PaperCodeOutsideTheCatalogueFails)
{
    PaperSizes.assign({});   // no entry for the printer's paper code
    DrawFigure(host.picture);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Error occured."});
    EXPECT_EQ(host.states.back(), CommandState::Idle);
    FillPaperSizes();
}

TEST_F(DrawFigureTest, StoredPaperSizeKeepsWholeMillimetres)
{
    set("Width", "215.9");
    set("Height", "150.2");
    DrawFigure(host.picture);
    EXPECT_NEAR(host.picture.width(), 215 * 56.7, 15);
    EXPECT_NEAR(host.picture.height(), 150 * 56.7, 15);
}

TEST_F(DrawFigureTest, AStoredPaperOfNoSizeDrawsOnTheDefaultPage)
{
    // Older versions stored 0 x 0 for the C, D and E sheets.
    const struct { const char* width; const char* height; } stored[] = {
        {"0", "0"}, {"0", "297"}, {"420", "0"}, {"-210", "-297"}, {"0.4", "150"},
    };
    for (const auto& paper : stored) {
        SCOPED_TRACE(std::string(paper.width) + " x " + paper.height);
        ui.messages.clear();
        set("Width", paper.width);
        set("Height", paper.height);
        DrawFigure(host.picture);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(host.states.back(), CommandState::Idle);
        EXPECT_NEAR(host.picture.width(), 210 * 56.7, 15);
        EXPECT_NEAR(host.picture.height(), 297 * 56.7, 15);
    }
}

TEST_F(DrawFigureTest, PrinterDrawingShowsThePageLineThenTheFileLine)
{
    std::vector<std::string> captions;
    Hooks().draw = [&](platform::Surface&) { captions.push_back(host.caption); };

    DrawFigure(host.printerSurface);

    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0], "1P " + host.printerSurface.deviceName());
    EXPECT_EQ(host.caption.find("/.../data/mesh.dat"), 0u);
    EXPECT_EQ(QDir(host.pdfFolder.path()).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(ui.messages.empty());
}

}
