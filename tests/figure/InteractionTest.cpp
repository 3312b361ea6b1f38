#include "ScriptedUi.h"
#include "TestHooks.h"

#include "engine/ErrorNumber.h"
#include "figure/FigureWindow.h"
#include "platform/PictureBox.h"
#include "settings/Settings.h"
#include "shell/MainMenus.h"
#include "shell/MainWindow.h"
#include "shell/StatusPanels.h"
#include "util/Application.h"
#include "util/CommandLine.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "FreshMainWindow.h"

#include <cmath>
#include <cstring>
#include <fstream>

namespace {

class Interaction : public FreshMainWindowTest {
protected:
    Interaction() : FreshMainWindowTest("figuretest", 1, {900, 700}) {}

    void SetUp() override { ResetHooks(); }

    FigureWindow& open()
    {
        FigureWindow* figure = FreshMainWindowTest::open();
        EXPECT_NE(figure, nullptr);
        // Smaller than the picture: both bars show.
        frameOf(*figure)->resize(500, 400);
        return *figure;
    }

    static void set(const char* key, const char* value) { WriteIni("Obj", key, value, SettingsFileName()); }
};

// Same size and colours, whatever the images' formats and colour spaces.
bool samePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < x.height(); ++row) {
        if (std::memcmp(x.constScanLine(row), y.constScanLine(row), std::size_t(x.width()) * 4) != 0)
            return false;
    }
    return true;
}

// Twips to whole pixels, as the figure window places its picture.
int pixels(int twips) { return static_cast<int>(std::nearbyint(twips / 15.0)); }

// The user's mouse on a figure's picture box: real mouse events at whole
// pixels, positions given in twips of the picture (15 to a pixel). A move
// while a button is down drags; without one it goes through the cursor.
class Mouse {
public:
    explicit Mouse(FigureWindow& figure) : box_(figure.picMain()) {}
    void press(double x, double y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(&box_, button, Qt::NoModifier, at(x, y));
    }
    void move(double x, double y) { QTest::mouseMove(&box_, at(x, y)); }
    void release(double x, double y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(&box_, button, Qt::NoModifier, at(x, y));
    }
    Qt::CursorShape cursor() const { return box_.cursor().shape(); }

private:
    static QPoint at(double x, double y) { return QPoint(qRound(x / 15), qRound(y / 15)); }
    platform::PictureBox& box_;
};

TEST_F(Interaction, ASnappedSelectionShowsItsCornersAndSize)
{
    // The origin on whole pixels (50 mm is 2835 twips, 189 pixels) and a
    // grid of 40 user units, 40 twips at zoom 1.
    set("OriginX", "50");
    set("OriginY", "50");
    set("GridX", "40");
    set("GridY", "40");
    FigureWindow& figure = open();
    window.actions().toolMouseOperation[1]->trigger();   // Select mode
    Mouse mouse(figure);
    const double ox = 2835;
    const double oy = figure.picMain().height() - 2835;   // twips from the top

    mouse.press(ox + 15, oy - 15);             // snaps onto the origin
    EXPECT_EQ(mouse.cursor(), Qt::CrossCursor);
    mouse.move(ox + 27 * 15, oy - 13 * 15);    // 10.1 and 4.9 grid steps: 10 right, 5 up
    EXPECT_EQ(window.status().text("sbrCoordinate"), "Select Region (0,0)-(400,200)=(400,200)");
    EXPECT_TRUE(figure.picMain().bandVisible());
    EXPECT_EQ(figure.picMain().band(), QRectF(ox, oy - 200, 400, 200));
    mouse.release(ox + 27 * 15, oy - 13 * 15);
    EXPECT_EQ(mouse.cursor(), Qt::ArrowCursor);
    EXPECT_TRUE(figure.picMain().bandVisible());   // the band stays after the release

    // Moving without a button leaves the text and offers the region.
    mouse.move(ox + 40 * 15, oy - 20 * 15);
    EXPECT_EQ(window.status().text("sbrCoordinate"), "Select Region (0,0)-(400,200)=(400,200)");
    EXPECT_EQ(window.actions().editEdit[1]->text(), "&Copy Region");

    // A right click opens the Edit menu with that caption.
    mouse.press(ox + 40 * 15, oy - 20 * 15, Qt::RightButton);
    EXPECT_TRUE(window.menus().edit->isVisible());
    EXPECT_EQ(window.menus().edit->actions().value(1)->text(), "&Copy Region");
    window.menus().edit->close();
    mouse.release(ox + 40 * 15, oy - 20 * 15, Qt::RightButton);

    // A simple click hides the band, and the read-out is back.
    mouse.press(ox + 30 * 15, oy - 10 * 15);
    mouse.release(ox + 30 * 15, oy - 10 * 15);
    EXPECT_FALSE(figure.picMain().bandVisible());
    mouse.move(ox + 20 * 15, oy - 10 * 15);
    EXPECT_EQ(window.status().text("sbrCoordinate"), "(300,150)");
    EXPECT_EQ(window.actions().editEdit[1]->text(), "&Copy All");

    // Left and down of the anchor the size is still counted upwards.
    mouse.press(ox, oy);
    mouse.move(ox - 27 * 15, oy + 13 * 15);
    EXPECT_EQ(window.status().text("sbrCoordinate"), "Select Region (0,0)-(-400,-200)=(400,200)");
    EXPECT_EQ(figure.picMain().band(), QRectF(ox - 400, oy, 400, 200));
    mouse.release(ox - 27 * 15, oy + 13 * 15);
}

// Each axis snaps by its own grid and zoom: 40 units at 2 twips a unit
// across, 25 units at half a twip up.
TEST_F(Interaction, EachAxisOfTheBandSnapsByItsOwnGridAndZoom)
{
    set("OriginX", "50");
    set("OriginY", "50");
    set("GridX", "40");
    set("GridY", "25");
    set("ZoomFactorX", "2");
    set("ZoomFactorY", "0.5");
    FigureWindow& figure = open();
    window.actions().toolMouseOperation[1]->trigger();
    Mouse mouse(figure);
    const double ox = 2835;
    const double oy = figure.picMain().height() - 2835;

    mouse.press(ox, oy);                       // the origin, on whole pixels
    mouse.move(ox + 27 * 15, oy - 13 * 15);    // 405 twips: 5.06 steps of 80; 195: 15.6 of 12.5
    EXPECT_EQ(window.status().text("sbrCoordinate"), "Select Region (0,0)-(200,400)=(200,400)");
    EXPECT_EQ(figure.picMain().band(), QRectF(ox, oy - 200, 400, 200));
    mouse.move(ox - 27 * 15, oy + 13 * 15);    // the other way on both
    EXPECT_EQ(window.status().text("sbrCoordinate"), "Select Region (0,0)-(-200,-400)=(200,400)");
    EXPECT_EQ(figure.picMain().band(), QRectF(ox - 400, oy, 400, 200));
    mouse.release(ox - 27 * 15, oy + 13 * 15);
}

TEST_F(Interaction, TheBandNeverCollapsesAtThePicturesEdges)
{
    WriteIni("Obj", "SnapGridX", "0", SettingsFileName());
    WriteIni("Obj", "SnapGridY", "0", SettingsFileName());
    FigureWindow& figure = open();
    window.actions().toolMouseOperation[1]->trigger();
    const double right = figure.picMain().scaleWidth();
    const double bottom = figure.picMain().scaleHeight();

    figure.mouseDown(1, 0, right, 100);
    figure.mouseMove(1, 0, right + 300, 100);
    EXPECT_EQ(figure.picMain().band().width(), 1);
    EXPECT_EQ(figure.picMain().band().right(), right);

    figure.mouseDown(1, 0, 100, bottom);
    figure.mouseMove(1, 0, 100, bottom + 300);
    EXPECT_EQ(figure.picMain().band().height(), 1);

    // The same at the left and top edges.
    figure.mouseDown(1, 0, 0, 100);
    figure.mouseMove(1, 0, -300, 100);
    EXPECT_EQ(figure.picMain().band().width(), 1);
    EXPECT_EQ(figure.picMain().band().left(), 0);

    figure.mouseDown(1, 0, 100, 0);
    figure.mouseMove(1, 0, 100, -300);
    EXPECT_EQ(figure.picMain().band().height(), 1);
    EXPECT_EQ(figure.picMain().band().top(), 0);
}

TEST_F(Interaction, DraggingTheBandPastAWindowEdgeScrolls)
{
    set("SnapGridX", "0");
    FigureWindow& figure = open();
    window.actions().toolMouseOperation[1]->trigger();
    ASSERT_TRUE(figure.hScroll().isVisible());
    figure.hScroll().setValue(2010);
    Mouse mouse(figure);
    // The picture's x at the window's left edge.
    auto left = [&] { return -figure.picMain().x() * figure.twipsPerPixel(); };

    mouse.press(left() + 3000, 3000);
    mouse.move(left() - 600, 3000);   // far past the left edge: a large step
    EXPECT_EQ(figure.hScroll().value(), 1510);
    mouse.move(left() + 45, 3000);    // near the edge: a small step
    EXPECT_EQ(figure.hScroll().value(), 1460);
    mouse.move(left() + 2010, 3000);  // well inside: nothing
    EXPECT_EQ(figure.hScroll().value(), 1460);
    mouse.release(left() + 2010, 3000);
}

// The edge rule alone, at its exact thresholds in twips: a direct call.
TEST_F(Interaction, TheBandScrollsBySmallAndLargeStepsNearAndPastTheWindowEdges)
{
    set("SnapGridX", "0");
    set("SnapGridY", "0");
    FigureWindow& figure = open();
    window.actions().toolMouseOperation[1]->trigger();
    const double tpp = figure.twipsPerPixel();
    // The window's inner extent less the bar across it.
    const double e = figure.innerWidth() - figure.vScroll().width() * tpp;
    const double f = figure.innerHeight() - figure.hScroll().height() * tpp;
    struct Case {
        bool horizontal;
        double distance;   // the pointer's from the window's left or top edge
        int change;
    };
    const Case cases[] = {
        {true, -501, -500}, {true, -500, -50}, {true, 100, -50},  {true, 101, 0},
        {true, e - 101, 0}, {true, e - 100, 50}, {true, e + 500, 50}, {true, e + 501, 500},
        {false, -501, -500}, {false, -500, -50}, {false, 100, -50},  {false, 101, 0},
        {false, f - 101, 0}, {false, f - 100, 50}, {false, f + 500, 50}, {false, f + 501, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.horizontal ? "across, " : "down, ") + std::to_string(c.distance));
        figure.hScroll().setValue(3000);
        figure.vScroll().setValue(3000);
        const double left = -figure.picMain().x() * tpp;
        const double top = -figure.picMain().y() * tpp;
        figure.mouseDown(1, 0, left + e / 2, top + f / 2);
        figure.mouseMove(1, 0, left + (c.horizontal ? c.distance : e / 2), top + (c.horizontal ? f / 2 : c.distance));
        figure.mouseUp(1, 0, 0, 0);
        EXPECT_EQ(figure.hScroll().value(), 3000 + (c.horizontal ? c.change : 0));
        EXPECT_EQ(figure.vScroll().value(), 3000 + (c.horizontal ? 0 : c.change));
    }
}

TEST_F(Interaction, ArrowKeysScrollBySmallAndLargeStepsAndCtrlToTheEnd)
{
    FigureWindow& figure = open();
    const int hMax = figure.hScroll().maximum();
    const int vMax = figure.vScroll().maximum();
    ASSERT_GT(hMax, 2000);
    ASSERT_GT(vMax, 2000);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int h, v;
    };
    const Case cases[] = {
        {Qt::Key_Right, Qt::NoModifier, 1050, 1000},   {Qt::Key_Right, Qt::ShiftModifier, 1500, 1000},
        {Qt::Key_Left, Qt::NoModifier, 950, 1000},     {Qt::Key_Left, Qt::ShiftModifier, 500, 1000},
        {Qt::Key_Down, Qt::NoModifier, 1000, 1050},    {Qt::Key_Down, Qt::ShiftModifier, 1000, 1500},
        {Qt::Key_Up, Qt::NoModifier, 1000, 950},       {Qt::Key_Up, Qt::ShiftModifier, 1000, 500},
        {Qt::Key_Left, Qt::ControlModifier, 0, 1000},  {Qt::Key_Right, Qt::ControlModifier, hMax, 1000},
        {Qt::Key_Up, Qt::ControlModifier, 1000, 0},    {Qt::Key_Down, Qt::ControlModifier, 1000, vMax},
        {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, 950, 1000},   // only Shift or Ctrl alone counts
        {Qt::Key_Down, Qt::AltModifier, 1000, 1050},
        {Qt::Key_PageDown, Qt::NoModifier, 1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        figure.hScroll().setValue(1000);
        figure.vScroll().setValue(1000);
        QTest::keyClick(&figure, c.key, c.modifiers);
        EXPECT_EQ(figure.hScroll().value(), c.h);
        EXPECT_EQ(figure.vScroll().value(), c.v);
        EXPECT_EQ(figure.picMain().pos(), QPoint(-pixels(c.h), -pixels(c.v)));
    }

    // Wide enough for the whole width: the horizontal bar hides and the
    // left and right keys do nothing.
    qobject_cast<QMdiSubWindow*>(figure.parentWidget())->resize(880, 400);
    ASSERT_FALSE(figure.hScroll().isVisible());
    const int before = figure.hScroll().value();
    QTest::keyClick(&figure, Qt::Key_Right);
    QTest::keyClick(&figure, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(figure.hScroll().value(), before);
    EXPECT_EQ(figure.picMain().x(), 0);
}

TEST_F(Interaction, TheBarsAndTheCornerBoxFrameThePicture)
{
    FigureWindow& figure = open();
    const int w = figure.width();
    const int h = figure.height();
    const int t = figure.vScroll().width();
    ASSERT_TRUE(figure.hScroll().isVisible());
    ASSERT_TRUE(figure.vScroll().isVisible());
    ASSERT_TRUE(figure.picBuf().isVisible());
    EXPECT_EQ(figure.hScroll().geometry(), QRect(0, h - t, w - t, t));
    EXPECT_EQ(figure.vScroll().geometry(), QRect(w - t, 0, t, h - t));
    EXPECT_EQ(figure.picBuf().geometry(), QRect(w - t, h - t, t, t));
    // Each bar's Max is what the picture exceeds the room beside the other bar by.
    EXPECT_EQ(figure.hScroll().maximum(), 11910 - (w - t) * 15);
    EXPECT_EQ(figure.vScroll().maximum(), 16845 - (h - t) * 15);
    // The bars' values place the picture.
    EXPECT_EQ(figure.picMain().pos(),
              QPoint(-pixels(figure.hScroll().value()), -pixels(figure.vScroll().value())));
}

TEST_F(Interaction, ScrollModeDragsThePictureUnderThePointer)
{
    set("SnapGridX", "0");   // the anchor is snapped in both modes
    set("SnapGridY", "0");
    FigureWindow& figure = open();
    figure.hScroll().setValue(1005);
    figure.vScroll().setValue(1005);
    Mouse mouse(figure);
    mouse.press(4005, 3555);
    EXPECT_EQ(mouse.cursor(), Qt::SizeAllCursor);
    mouse.move(4305, 3450);
    EXPECT_EQ(figure.hScroll().value(), 705);
    EXPECT_EQ(figure.vScroll().value(), 1110);
    EXPECT_EQ(figure.picMain().pos(), QPoint(-47, -74));   // the picture moved with the bars
    mouse.release(4305, 3450);
    EXPECT_EQ(mouse.cursor(), Qt::ArrowCursor);
    EXPECT_FALSE(figure.picMain().bandVisible());
}

TEST_F(Interaction, CopyPutsTheWholePictureOrTheRegionOnTheClipboard)
{
    // A red line across the region copied below, beside the vertical axis.
    Hooks().draw = [](platform::Surface& surface) { surface.line(-300, 11300, 1400, 12200, 0x0000FF); };
    FigureWindow& figure = open();
    const QImage picture = figure.picMain().image().copy();
    window.actions().editEdit[1]->trigger();
    EXPECT_TRUE(samePixels(QGuiApplication::clipboard()->image(), picture));

    const QSize corner = figure.picBuf().image().size();
    figure.picMain().setBand(true, QRectF(1500, 3000, 1500, 750));   // pixels (100, 200), 100 x 50
    window.actions().editEdit[1]->trigger();
    const QImage expected = picture.copy(100, 200, 100, 50);
    ASSERT_FALSE(samePixels(expected, picture.copy(0, 0, 100, 50)));   // something to tell the places apart
    EXPECT_TRUE(samePixels(QGuiApplication::clipboard()->image(), expected));
    EXPECT_FALSE(figure.picMain().bandVisible());
    EXPECT_EQ(figure.picBuf().image().size(), corner);
    EXPECT_TRUE(samePixels(figure.picMain().image(), picture));   // the copy leaves the figure as it was

    // Cut and Paste leave the clipboard alone.
    window.actions().editEdit[0]->setEnabled(true);
    window.actions().editEdit[2]->setEnabled(true);
    window.actions().editEdit[0]->trigger();
    window.actions().editEdit[2]->trigger();
    EXPECT_TRUE(samePixels(QGuiApplication::clipboard()->image(), expected));
}

// A band is empty when either side is under a pixel, whatever the other.
TEST_F(Interaction, ABandEmptyAlongOneAxisCopiesNothing)
{
    FigureWindow& figure = open();
    const QImage picture = figure.picMain().image().copy();
    struct Case {
        QRectF band;   // twips
        QSize copied;  // none when empty
    };
    const Case cases[] = {
        {{1500, 3000, 1500, 7}, {}},          // 100 pixels wide, under half a pixel high
        {{1500, 3000, 7, 750}, {}},           // under half a pixel wide, 50 high
        {{1500, 3000, 1500, 15}, {100, 1}},   // a pixel high: a row
        {{1500, 3000, 15, 750}, {1, 50}},     // a pixel wide: a column
        {{1500, 3000, 0, 0}, {}},             // a click without a drag
        {{1500, 3000, 0, 750}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.band.width()) + " x " + std::to_string(c.band.height()));
        QGuiApplication::clipboard()->setText("kept");
        figure.picMain().setBand(true, c.band);
        const int beeps = ui.beeps;
        window.actions().editEdit[1]->trigger();
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_FALSE(figure.picMain().bandVisible());
        if (c.copied.isEmpty()) {
            // Nothing copied is said: a beep, and the status bar.
            EXPECT_EQ(ui.beeps, beeps + 1);
            EXPECT_EQ(window.status().hint(), "The region is empty: nothing was copied");
            EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
        } else {
            EXPECT_EQ(ui.beeps, beeps);
            EXPECT_EQ(window.status().hint(), "");
            EXPECT_TRUE(samePixels(QGuiApplication::clipboard()->image(),
                                   picture.copy(QRect(QPoint(100, 200), c.copied))));
        }
    }
}

TEST_F(Interaction, ZoomWritesTheFactorsAndRedraws)
{
    // Each axis moves by its own step.
    WriteIni("Obj", "ZoomStepY", "0.5", SettingsFileName());
    FigureWindow& figure = open();
    window.actions().toolZoom[0]->trigger();
    window.actions().toolZoom[0]->trigger();
    EXPECT_EQ(ReadIniString("Obj", "ZoomFactorX", "", SettingsFileName()), "3");
    EXPECT_EQ(ReadIniString("Obj", "ZoomFactorY", "", SettingsFileName()), "2");
    EXPECT_TRUE(figure.windowTitle().endsWith(" X (3, 2)"));
    WriteIni("Obj", "ZoomFactorX", "1", SettingsFileName());
    WriteIni("Obj", "ZoomFactorY", "0.5", SettingsFileName());
    window.actions().fileManage[3]->trigger();
    window.actions().toolZoom[1]->trigger();   // both jump over 0
    EXPECT_EQ(ReadIniString("Obj", "ZoomFactorX", "", SettingsFileName()), "-1");
    EXPECT_EQ(ReadIniString("Obj", "ZoomFactorY", "", SettingsFileName()), "-0.5");
    EXPECT_TRUE(figure.windowTitle().endsWith(" X (-1, -0.5)"));
    EXPECT_EQ(Hooks().draws, 5);
}

TEST_F(Interaction, EscapeStopsAndOtherKeysReleaseThePause)
{
    FigureWindow& figure = open();
    window.setPauseButtonDown(true);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&figure, &key);
    EXPECT_FALSE(window.pauseButtonDown());
    window.setPauseButtonDown(true);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&figure, &escape);
    EXPECT_FALSE(window.pauseButtonDown());
    EXPECT_EQ(ErrorNumber, 1);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
    const int before = figure.hScroll().value();
    QCoreApplication::sendEvent(&figure, &right);
    EXPECT_EQ(figure.hScroll().value(), before + 500);
}

}
