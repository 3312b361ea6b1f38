// The band and the pointer read-out under real mouse events, at the edges of
// the picture and with grids finer than a 16-bit step count can hold.
#include "ScriptedUi.h"
#include "TestHooks.h"
#include "TitleBar.h"

#include "figure/FigureWindow.h"
#include "platform/PictureBox.h"
#include "settings/Settings.h"
#include "shell/MainWindow.h"
#include "shell/StatusPanels.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "FreshMainWindow.h"

#include <fstream>

namespace {

class Selection : public FreshMainWindowTest {
protected:
    Selection() : FreshMainWindowTest("selectiontest", 1, {1000, 800}) {}

    void SetUp() override { ResetHooks(); }

    FigureWindow& open(bool select = true)
    {
        FigureWindow* figure = FreshMainWindowTest::open();
        if (select)
            window.actions().toolMouseOperation[1]->trigger();
        return *figure;
    }
    static void drag(platform::PictureBox& picture, QPoint from, QPoint to)
    {
        QTest::mousePress(&picture, Qt::LeftButton, {}, from);
        QTest::mouseMove(&picture, to);
    }
    static bool inside(const QRectF& band, const platform::PictureBox& picture)
    {
        return band.width() >= 0 && band.height() >= 0 && band.left() >= 0 && band.top() >= 0
            && band.right() <= picture.scaleWidth() && band.bottom() <= picture.scaleHeight();
    }
};

TEST_F(Selection, TheBandStaysOnThePictureAtItsTopEdge)
{
    FigureWindow& figure = open();
    figure.vScroll().setValue(0);   // the top of the picture in view
    QGuiApplication::clipboard()->setText("kept");
    const QSize corner = figure.picBuf().image().size();

    // The grid line nearest the top row lies above the picture.
    drag(figure.picMain(), QPoint(300, 0), QPoint(300, -40));
    const QRectF band = figure.picMain().band();
    EXPECT_TRUE(figure.picMain().bandVisible());
    EXPECT_TRUE(inside(band, figure.picMain())) << band.top() << " " << band.height();
    QTest::mouseRelease(&figure.picMain(), Qt::LeftButton, {}, QPoint(300, -40));

    // Less than a pixel high: Copy Region has nothing to copy.
    window.actions().editEdit[1]->trigger();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_EQ(figure.picBuf().image().size(), corner);
}

TEST_F(Selection, TheBandStaysOnThePictureAtItsRightEdge)
{
    // Grid lines 40 twips apart from 311.85 twips: the one nearest the
    // rightmost column, at 11911.85, lies beyond the 11910-twip picture.
    WriteIni("Obj", "OriginX", "5.5", SettingsFileName());
    WriteIni("Obj", "GridX", "40", SettingsFileName());
    FigureWindow& figure = open();
    figure.hScroll().setValue(figure.hScroll().maximum());
    const int right = figure.picMain().QWidget::width() - 1;
    drag(figure.picMain(), QPoint(right, 900), QPoint(right + 30, 930));
    const QRectF band = figure.picMain().band();
    EXPECT_TRUE(inside(band, figure.picMain())) << band.left() << " " << band.width();
    EXPECT_EQ(band.right(), figure.picMain().scaleWidth());
    QTest::mouseRelease(&figure.picMain(), Qt::LeftButton, {}, QPoint(right + 30, 930));

    // A band of one twip's width copies nothing either.
    QGuiApplication::clipboard()->setText("kept");
    window.actions().editEdit[1]->trigger();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}

TEST_F(Selection, EachPressStartsANewBandAtTheAnchor)
{
    WriteIni("Obj", "GridX", "50", SettingsFileName());
    WriteIni("Obj", "GridY", "50", SettingsFileName());
    FigureWindow& figure = open();
    drag(figure.picMain(), QPoint(200, 800), QPoint(300, 900));
    QTest::mouseRelease(&figure.picMain(), Qt::LeftButton, {}, QPoint(300, 900));
    const QRectF first = figure.picMain().band();
    ASSERT_GT(first.width(), 1000);

    // Within half a grid step of the press: the band is the anchor alone.
    drag(figure.picMain(), QPoint(400, 700), QPoint(401, 701));
    const QRectF band = figure.picMain().band();
    EXPECT_EQ(band.size(), QSizeF(0, 0));
    EXPECT_EQ(band.topLeft(), QPointF(figure.AnchorX, figure.AnchorY));
    QTest::mouseRelease(&figure.picMain(), Qt::LeftButton, {}, QPoint(401, 701));

    QGuiApplication::clipboard()->setText("kept");
    window.actions().editEdit[1]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_FALSE(figure.picMain().bandVisible());
    window.actions().editEdit[1]->trigger();   // with no band: the whole figure
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(794, 1123));
}

// 0.02 user units at zoom 1 is 0.02 twips: a million grid steps across the
// picture, and a zoom of 0.01 puts 160 000 steps up its height.
TEST_F(Selection, AFineGridSnapsEveryPosition)
{
    for (const auto& [grid, zoom] : {std::pair{"0.02", "1"}, std::pair{"5", "0.01"}}) {
        WriteIni("Obj", "GridX", grid, SettingsFileName());
        WriteIni("Obj", "GridY", grid, SettingsFileName());
        WriteIni("Obj", "ZoomFactorX", zoom, SettingsFileName());
        WriteIni("Obj", "ZoomFactorY", zoom, SettingsFileName());
        // A main window of its own for each grid, as the fixture's is.
        MainWindow window;
        window.load();
        window.resize(1000, 800);
        window.openDroppedFiles({QString::fromStdString(dataFile("f.dat", "1\n"))});
        FigureWindow& figure = *window.activeFigure();
        window.actions().toolMouseOperation[1]->trigger();
        drag(figure.picMain(), QPoint(600, 900), QPoint(640, 930));
        EXPECT_TRUE(figure.picMain().bandVisible()) << grid;
        EXPECT_NEAR(figure.picMain().band().width(), 600, 5) << grid;
        EXPECT_TRUE(window.status().text("sbrCoordinate").startsWith("Select Region (")) << grid;
        QTest::mouseRelease(&figure.picMain(), Qt::LeftButton, {}, QPoint(640, 930));

        // A scroll drag moves the picture by the drag, not to an edge.
        window.actions().toolMouseOperation[0]->trigger();
        figure.hScroll().setValue(1000);
        drag(figure.picMain(), QPoint(300, 900), QPoint(280, 900));
        EXPECT_NEAR(figure.hScroll().value(), 1300, 5) << grid;
        QTest::mouseRelease(&figure.picMain(), Qt::LeftButton, {}, QPoint(280, 900));
    }
}

TEST_F(Selection, TheReadOutEmptiesWhenThePointerLeavesOrTheFigureIsMinimised)
{
    FigureWindow& figure = open(false);
    QTest::mouseMove(&figure.picMain(), QPoint(220, 1000));
    ASSERT_EQ(window.status().text("sbrCoordinate"), "(1599,144)");
    QTest::mouseMove(&window.toolbar(), QPoint(5, 5));
    EXPECT_EQ(window.status().text("sbrCoordinate"), "");

    QTest::mouseMove(&figure.picMain(), QPoint(220, 1000));
    ASSERT_EQ(window.status().text("sbrCoordinate"), "(1599,144)");
    ClickTitleBarButton(qobject_cast<QMdiSubWindow*>(figure.parentWidget()), QStyle::SC_TitleBarMinButton);
    ASSERT_TRUE(figure.parentWidget()->isMinimized());
    EXPECT_EQ(window.status().text("sbrCoordinate"), "");
}

TEST_F(Selection, ALeavingPointerLeavesTheBandsText)
{
    FigureWindow& figure = open();
    drag(figure.picMain(), QPoint(200, 800), QPoint(300, 900));
    QTest::mouseRelease(&figure.picMain(), Qt::LeftButton, {}, QPoint(300, 900));
    const QString text = window.status().text("sbrCoordinate");
    ASSERT_TRUE(text.startsWith("Select Region ("));
    QTest::mouseMove(&window.toolbar(), QPoint(5, 5));
    EXPECT_EQ(window.status().text("sbrCoordinate"), text);
}

}
