#include "FakeHost.h"
#include "ScriptedUi.h"
#include "TestHooks.h"

#include "util/PaperSizes.h"
#include "engine/FigureSettings.h"
#include "platform/SystemColors.h"
#include "settings/Settings.h"
#include "util/Application.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "FreshProgram.h"

#include <cmath>
#include <set>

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

TEST_F(DrawFigureTest, GridLinesRunFromTheOriginOutwards)
{
    set("ZoomFactorX", "56.7");   // one user unit per millimetre
    set("ZoomFactorY", "56.7");
    set("DisplayGridX", "1");
    set("DisplayOriginX", "0");
    set("DisplayOriginY", "0");

    DrawFigure(host.picture);

    // Every 5 mm (283.5 twips) from 30 mm up to the right edge (the picture
    // is 794 pixels, 11910 twips, wide, so 210 mm is still inside) and from
    // 25 mm down to 5 mm; none at the left edge.
    std::set<int> expected;
    for (int k = -5; (30 + 5 * k) * 56.7 < host.picture.width(); ++k)
        expected.insert(static_cast<int>(std::floor((30 + 5 * k) * 56.7 / 15.0)));
    const std::set<int> found = columnsOf(600, buttonFace());
    ASSERT_EQ(found.size(), expected.size());
    auto want = expected.begin();
    for (int column : found)
        EXPECT_NEAR(column, *want++, 1);
    EXPECT_FALSE(found.count(0));
}

TEST_F(DrawFigureTest, NegativeZoomMirrorsAroundTheOrigin)
{
    set("ZoomFactorX", "-1");
    platform::Color red = 0x0000FF;
    Hooks().draw = [&](platform::Surface& surface) { surface.line(300, 500, 1500, 500, red); };

    DrawFigure(host.picture);

    // x from 300 to 1500 user units lies left of the origin at 1701 twips:
    // pixels (1701 - 1500) / 15 .. (1701 - 300) / 15.
    const QRgb want = qRgb(255, 0, 0);
    const int y = host.picture.image().height() - 1 - static_cast<int>((1701 + 500) / 15.0);
    std::set<int> redColumns;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int x : columnsOf(y + dy, want))
            redColumns.insert(x);
    }
    ASSERT_FALSE(redColumns.empty());
    EXPECT_NEAR(*redColumns.begin(), (1701 - 1500) / 15.0, 1.5);
    EXPECT_NEAR(*redColumns.rbegin(), (1701 - 300) / 15.0, 1.5);
    EXPECT_EQ(host.caption.substr(host.caption.size() - 10), " X (-1, 1)");
}

struct BadSetting {
    const char* key;
    const char* value;
};

class DrawFigureFailure : public DrawFigureTest, public ::testing::WithParamInterface<BadSetting> {};

TEST_P(DrawFigureFailure, EndsWithOneMessageInTwipsAndIdle)
{
    set(GetParam().key, GetParam().value);

    DrawFigure(host.picture);

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Error occured.");
    EXPECT_EQ(ui.messages[0].title, "drawtest");
    EXPECT_EQ(ui.messages[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(host.picture.scaleMode(), 1);
    ASSERT_FALSE(host.states.empty());
    EXPECT_EQ(host.states.back(), CommandState::Idle);
    EXPECT_EQ(ui.pointer(), platform::Pointer::Default);
    EXPECT_EQ(ErrorNumber, 0);
}

INSTANTIATE_TEST_SUITE_P(BadSettings, DrawFigureFailure,
                         ::testing::Values(BadSetting{"ZoomFactorX", "abc"}, BadSetting{"ZoomFactorY", "0"},
                                           BadSetting{"FontSize", ""}, BadSetting{"DisplayGridX", "40000"},
                                           BadSetting{"DrawMode", "17"}));

TEST_F(DrawFigureTest, GridThatOverflowsItsCounterFails)
{
    set("ZoomFactorX", "0.01");
    set("GridX", "1");
    set("DisplayGridX", "1");

    DrawFigure(host.picture);

    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Error occured."});
    EXPECT_EQ(host.picture.scaleMode(), 1);
}

TEST_F(DrawFigureTest, PaperCodeOutsideTheCatalogueFails)
{
    PaperSizes.assign({});   // no entry for the printer's paper code
    DrawFigure(host.picture);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Error occured."});
    EXPECT_EQ(host.states.back(), CommandState::Idle);
    FillPaperSizes();
}

TEST_F(DrawFigureTest, StoredWidthKeepsWholeMillimetres)
{
    set("Width", "215.9");
    DrawFigure(host.picture);
    EXPECT_NEAR(host.picture.width(), 215 * 56.7, 15);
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
