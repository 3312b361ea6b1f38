// Fit, Zoom to Selection, Actual Size, Back and Forward, the Ctrl+wheel's
// anchor and the read-out's decimals, through real keys and mouse events.
#include "ScriptedUi.h"
#include "TestHooks.h"

#include "engine/FigureSettings.h"
#include "figure/FigureCoordinates.h"
#include "figure/FigureWindow.h"
#include "platform/PictureBox.h"
#include "platform/Surface.h"
#include "settings/Settings.h"
#include "shell/MainWindow.h"
#include "shell/StatusPanels.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "FreshProgram.h"

#include <fstream>

namespace {

// Reads from the settings file, not from the window, so the tests see what a command has saved. A
// key that was never written comes back as an empty string.
std::string stored(const char* key) { return ReadIniString("Obj", key, "", SettingsFileName()); }
// The tests call this before open(), so that the value is in the file by the time the window
// loads.
void set(const char* key, const char* value) { WriteIni("Obj", key, value, SettingsFileName()); }

// The columns and rows where the picture has a dark pixel.
QRect darkBox(const QImage& image)
{
    // Starts as a null rectangle, which a union ignores, so the first dark pixel sets the box by
    // itself. With no dark pixel the result stays null.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 60)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Runs each test with its own settings, data directory and scripted user interface. A test first
// chooses settings and a drawing, then calls open(), sends keys or mouse events, and checks the
// stored factors, the pixels or the status text.
class ViewCommands : public ::testing::Test {
protected:
    // Declared first, so it is set up before the other members and torn down after them.
    FreshProgram program{"viewtest", 1};

    void SetUp() override
    {
        WriteIni("Tool", "Pause", "0", SettingsFileName());
        set("DisplayOriginX", "0");   // nothing dark but the figure
        set("DisplayOriginY", "0");
        ResetHooks();
        // Set after ResetHooks(), so the reset cannot undo it.
        Hooks().measurable = true;
    }

    // A rectangle from (left, bottom) to (right, top), in black.
    static void drawRectangle(double left, double bottom, double right, double top)
    {
        // The corners are captured by value because the drawing runs after this function has
        // returned. Each lineTo goes on from the end of the line before, round to the starting
        // corner.
        Hooks().draw = [=](platform::Surface& s) {
            s.line(left, bottom, right, bottom, 0);
            s.lineTo(right, top, 0);
            s.lineTo(left, top, 0);
            s.lineTo(left, bottom, 0);
        };
    }

    // Drawing hooks and settings must be in place before this call, because dropping the file
    // already draws the figure. It loads the window, so it is meant to be called once for each
    // window.
    FigureWindow& open(MainWindow& window)
    {
        const std::string path = data.filePath("f.dat").toStdString();
        // The temporary stream closes at the end of this statement, so the line is on disk before
        // the file is dropped.
        std::ofstream(path) << "1\n";
        window.load();
        window.resize(900, 700);
        window.openDroppedFiles({QString::fromStdString(path)});
        FigureWindow* figure = window.activeFigure();
        // The ASSERT_ macros return without a value, so they do not compile in a function that
        // returns a reference.
        EXPECT_NE(figure, nullptr);
        // Smaller than the page, so only part of the picture is in view; the selection test counts
        // on a view about 480 pixels wide.
        qobject_cast<QMdiSubWindow*>(figure->parentWidget())->resize(500, 400);
        // Qt matches window shortcuts against the active window, so this and the focus come before
        // any key is sent.
        QApplication::setActiveWindow(&window);
        figure->setFocus();
        return *figure;
    }

    static void key(FigureWindow& figure, Qt::Key k, Qt::KeyboardModifiers m)
    {
        QTest::keyClick(&figure, k, m);
    }

    QTemporaryDir data;
    ScriptedUi ui;
};

TEST_F(ViewCommands, FitPutsAMeshInMetresOnThePageWithinItsMargins)
{
    drawRectangle(0, 0, 0.1, 0.06);   // 100 x 60 mm, in metres
    MainWindow window;
    FigureWindow& figure = open(window);
    key(figure, Qt::Key_0, Qt::ControlModifier);

    // Equal factors: the width limits, 190 mm of A4's 210 for 0.1 units.
    EXPECT_EQ(stored("ZoomFactorX"), stored("ZoomFactorY"));
    // A millimetre is 56.7 twips, so the factor is about 107730. It makes the 0.06 units of height
    // 114 mm, which is well inside the page, so the height does not limit.
    EXPECT_NEAR(std::stod(stored("ZoomFactorX")), 190 * 56.7 / 0.1, 1);
    // Centred, on whole millimetres: 10 mm from the left, (297 - 114) / 2 up.
    EXPECT_EQ(stored("OriginX"), "10");
    // (297 - 114) / 2 is 91.5, stored as the whole number 92.
    EXPECT_EQ(stored("OriginY"), "92");
    // The picture shows it from margin to margin (pixels of 15 twips).
    const QRect box = darkBox(figure.picMain().image());
    EXPECT_NEAR(box.left(), 10 * 56.7 / 15, 1.5);
    EXPECT_NEAR(box.right(), 200 * 56.7 / 15, 1.5);
    EXPECT_NEAR(box.height(), 114 * 56.7 / 15, 2);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ViewCommands, FitKeepsAMirroredAxisMirrored)
{
    set("ZoomFactorX", "-1");
    drawRectangle(0, 0, 0.1, 0.06);
    MainWindow window;
    FigureWindow& figure = open(window);
    key(figure, Qt::Key_0, Qt::ControlModifier);
    EXPECT_NEAR(std::stod(stored("ZoomFactorX")), -190 * 56.7 / 0.1, 1);
    EXPECT_NEAR(std::stod(stored("ZoomFactorY")), 190 * 56.7 / 0.1, 1);
    EXPECT_EQ(stored("OriginX"), "200");   // x runs leftwards from the right margin
    const QRect box = darkBox(figure.picMain().image());
    EXPECT_NEAR(box.left(), 10 * 56.7 / 15, 1.5);
    EXPECT_NEAR(box.right(), 200 * 56.7 / 15, 1.5);
}

// The views in order are: as opened (zoom 1, origin 30), fitted (origin 10), zoomed (origin still
// 10) and actual size (zoom 1, origin 30). Since the first and last look alike, the steps between
// them are what prove that Back really moves.
TEST_F(ViewCommands, ActualSizeBackAndForwardByKeys)
{
    drawRectangle(0, 0, 0.1, 0.06);
    MainWindow window;
    FigureWindow& figure = open(window);
    key(figure, Qt::Key_0, Qt::ControlModifier);   // Fit
    const std::string fitted = stored("ZoomFactorX");
    key(figure, Qt::Key_Plus, Qt::ControlModifier);   // Zoom+: one step more
    const std::string zoomed = stored("ZoomFactorX");
    EXPECT_NE(zoomed, fitted);
    key(figure, Qt::Key_1, Qt::ControlModifier);   // Actual Size
    EXPECT_EQ(stored("ZoomFactorX"), "1");
    EXPECT_EQ(stored("ZoomFactorY"), "1");
    EXPECT_EQ(stored("OriginX"), "30");
    EXPECT_EQ(stored("OriginY"), "30");

    key(figure, Qt::Key_Left, Qt::AltModifier);   // Back: zoomed
    EXPECT_EQ(stored("ZoomFactorX"), zoomed);
    EXPECT_EQ(stored("OriginX"), "10");
    key(figure, Qt::Key_Left, Qt::AltModifier);   // Back: fitted
    EXPECT_EQ(stored("ZoomFactorX"), fitted);
    key(figure, Qt::Key_Left, Qt::AltModifier);   // Back: as opened
    EXPECT_EQ(stored("ZoomFactorX"), "1");
    EXPECT_EQ(stored("OriginX"), "30");
    // Counted from here, so that the checks below see only the beeps of the refused steps.
    const int beeps = ui.beeps;
    key(figure, Qt::Key_Left, Qt::AltModifier);   // nothing earlier
    EXPECT_EQ(ui.beeps, beeps + 1);
    key(figure, Qt::Key_Right, Qt::AltModifier);   // Forward: fitted
    EXPECT_EQ(stored("ZoomFactorX"), fitted);
    EXPECT_TRUE(figure.windowTitle().endsWith(" X (" + QString::fromStdString(fitted) + ", "
                                              + QString::fromStdString(fitted) + ")"));
    // A new view forgets the way forward.
    key(figure, Qt::Key_1, Qt::ControlModifier);
    // Ctrl+1 was pressed on the fitted view, which dropped the zoomed and actual-size views ahead
    // of it. Forward therefore beeps and the zoom stays at 1.
    key(figure, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(ui.beeps, beeps + 2);
    EXPECT_EQ(stored("ZoomFactorX"), "1");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ViewCommands, EachFigureHasItsOwnHistory)
{
    drawRectangle(0, 0, 1000, 1000);
    MainWindow window;
    FigureWindow& a = open(window);
    // Gives the first figure a view to go back to. If the history were shared, Back in the second
    // figure would find it and not beep.
    key(a, Qt::Key_0, Qt::ControlModifier);
    const std::string path = data.filePath("g.dat").toStdString();
    std::ofstream(path) << "1\n";
    // Dropped directly instead of through open(), which would load the same window a second time.
    window.openDroppedFiles({QString::fromStdString(path)});
    FigureWindow& b = *window.activeFigure();
    ASSERT_NE(&a, &b);
    b.setFocus();
    const int beeps = ui.beeps;
    key(b, Qt::Key_Left, Qt::AltModifier);   // b was never in another view
    EXPECT_EQ(ui.beeps, beeps + 1);
}

TEST_F(ViewCommands, ZoomToSelectionFillsTheWindowWithTheBand)
{
    set("SnapGridX", "0");
    set("SnapGridY", "0");
    drawRectangle(0, 0, 1000, 500);
    MainWindow window;
    FigureWindow& figure = open(window);
    window.actions().toolMouseOperation[1]->trigger();   // Select mode
    // The band around the rectangle, by the mouse: the rectangle runs from
    // the origin (113.4 pixels from the left and bottom) 66.7 x 33.3 pixels on.
    platform::PictureBox& box = figure.picMain();
    // The picture's height is in twips, 15 to a pixel, and mouse rows count downwards, so the
    // origin's row is taken from the bottom edge.
    const int ox = 113, oy = qRound(box.height() / 15) - 113;
    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, QPoint(ox, oy + 1));
    QTest::mouseMove(&box, QPoint(ox + 67, oy - 33));
    QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, QPoint(ox + 67, oy - 33));
    ASSERT_TRUE(box.bandVisible());
    // The command, from the Zoom+ button's menu.
    auto* button = window.toolbar().findChild<QToolButton*>("Zoom+");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->menu(), nullptr);
    QAction* command = nullptr;
    // The action's text includes the mnemonic's ampersand, so the comparison must have it too.
    for (QAction* action : button->menu()->actions())
        if (action->text() == "Zoom to Selectio&n")
            command = action;
    ASSERT_NE(command, nullptr);
    command->trigger();

    EXPECT_FALSE(box.bandVisible());
    EXPECT_EQ(stored("ZoomFactorX"), stored("ZoomFactorY"));
    // What the window shows of the picture holds the rectangle, which fills
    // its width (a band of 67 pixels into a view about 480 wide).
    const QRectF shown = figure.visiblePart();
    const QRect dark = darkBox(box.image());
    // From twips to pixels, to match the box found in the image.
    const QRectF seen(shown.left() / 15, shown.top() / 15, shown.width() / 15, shown.height() / 15);
    // The dark box comes from the whole image, not just the visible part, so this also shows that
    // no side of the rectangle is cut off. One pixel of slack allows for rounding.
    EXPECT_TRUE(seen.adjusted(-1, -1, 1, 1).contains(QRectF(dark)));
    // Unzoomed, the rectangle would take up about 67 of 480 pixels, so this needs a zoom of
    // roughly seven times.
    EXPECT_GT(dark.width(), seen.width() * 0.9);
}

TEST_F(ViewCommands, CtrlWheelKeepsThePointUnderThePointer)
{
    drawRectangle(0, 0, 1000, 1000);
    MainWindow window;
    FigureWindow& figure = open(window);
    platform::PictureBox& box = figure.picMain();
    const QPoint at(300, qRound(box.height() / 15) - 300);
    QTest::mouseMove(&box, at);
    const QString before = window.status().text("sbrCoordinate");
    // An angle of 120 is one wheel notch, and each notch adds the zoom step of 1, so two take the
    // factor from 1 to 3.
    for (int notch = 0; notch < 2; ++notch) {
        QWheelEvent wheel(QPointF(at), QPointF(box.mapToGlobal(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&box, &wheel);
    }
    EXPECT_EQ(stored("ZoomFactorX"), "3");
    // Moving off and back makes the read-out work out the point again at the new zoom, so the
    // comparison is not with text left from before. A pixel is now 5 units instead of 15, which
    // still needs no decimals.
    QTest::mouseMove(&box, at + QPoint(1, 0));
    QTest::mouseMove(&box, at);
    EXPECT_EQ(window.status().text("sbrCoordinate"), before);
}

TEST_F(ViewCommands, TheReadOutShowsWhatAPixelResolves)
{
    set("ZoomFactorX", "56.7");   // one unit a millimetre
    set("ZoomFactorY", "56.7");
    MainWindow window;
    FigureWindow& figure = open(window);
    platform::PictureBox& box = figure.picMain();
    QTest::mouseMove(&box, QPoint(200, qRound(box.height() / 15) - 150));
    // 200 - 113.4 pixels of 15 twips are 22.9 mm; 150 - 113.4 are 9.7 mm.
    EXPECT_EQ(window.status().text("sbrCoordinate"), "(22.9,9.7)");
}

struct DecimalsCase {
    double twipsPerPixel;
    float zoom;
    int decimals;
};

class Decimals : public ::testing::TestWithParam<DecimalsCase> {};

// The expected count is the fewest decimals whose last place is no coarser than one pixel, with
// the zoom's sign ignored. At zoom 150 a pixel of 15 twips is 0.1 units and one decimal is enough;
// at 151 it is slightly less, so a second is needed.
TEST_P(Decimals, OnePixelsWorth)
{
    EXPECT_EQ(ReadoutDecimals(GetParam().twipsPerPixel, GetParam().zoom), GetParam().decimals);
}

INSTANTIATE_TEST_SUITE_P(Zooms, Decimals,
                         ::testing::Values(DecimalsCase{15, 1, 0}, DecimalsCase{15, 56.7f, 1},
                                           DecimalsCase{15, -56.7f, 1}, DecimalsCase{15, 150, 1},
                                           DecimalsCase{15, 151, 2}, DecimalsCase{15, 107730, 4},
                                           DecimalsCase{15, 0.001f, 0}, DecimalsCase{7.5, 56.7f, 1}));

TEST(ReadoutText, FixedDecimalsAndNoNegativeZero)
{
    EXPECT_EQ(ReadoutText(12.34, 1), "12.3");
    EXPECT_EQ(ReadoutText(12, 1), "12.0");
    EXPECT_EQ(ReadoutText(-0.04, 1), "0.0");
    EXPECT_EQ(ReadoutText(-2.5, 0), "-2");
    EXPECT_EQ(ReadoutText(300, 0), "300");
}

}

namespace {

// A single ends near 3.4E+38. The opening factor gives a spacing of 3E+38, which fits, while one
// step up would give 3.5E+38, which does not.
TEST_F(ViewCommands, AZoomStepWhoseGridSpacingWouldOverflowIsRefused)
{
    set("ZoomFactorX", "1");
    set("ZoomFactorY", "6E+37");
    set("ZoomStepY", "1E+37");   // 7E+37 times 5 grid units is beyond a single
    MainWindow window;
    FigureWindow& figure = open(window);
    const int draws = Hooks().draws;
    key(figure, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(stored("ZoomFactorY"), "6E+37");
    // No further draw: the step is turned down before the figure is redrawn.
    EXPECT_EQ(Hooks().draws, draws);
    key(figure, Qt::Key_Minus, Qt::ControlModifier);   // the other way is fine
    EXPECT_EQ(stored("ZoomFactorY"), "5E+37");
    EXPECT_TRUE(ui.messages.empty());
}

}

namespace {

TEST_F(ViewCommands, AFileDrawnWhollyBesideThePaperOpensFittedAndSaysSo)
{
    // At zoom 1 the left edge would lie 500000 twips out, about 8800 mm, on paper 210 mm wide. The
    // fit has to bring 100 units onto 190 mm, a factor of 107.73.
    drawRectangle(500000, 4000000, 500100, 4000060);   // metres of a map grid
    MainWindow window;
    FigureWindow& figure = open(window);
    EXPECT_EQ(stored("ZoomFactorX"), stored("ZoomFactorY"));
    EXPECT_NEAR(std::stod(stored("ZoomFactorX")), 190 * 56.7 / 100, 0.01);
    EXPECT_TRUE(window.status().note().contains("outside the paper")) << window.status().note().toStdString();
    const QRect box = darkBox(figure.picMain().image());
    EXPECT_NEAR(box.left(), 10 * 56.7 / 15, 2);
    EXPECT_NEAR(box.right(), 200 * 56.7 / 15, 2);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Hooks().draws, 1);   // drawn once, fitted
}

TEST_F(ViewCommands, AFileOnThePaperOpensAsItIs)
{
    drawRectangle(0, 0, 0.1, 0.06);   // a dot at the origin, but on the paper
    MainWindow window;
    open(window);
    // Empty means that opening the file saved no zoom factor, so no fit took place even though the
    // drawing is far smaller than a pixel.
    EXPECT_EQ(stored("ZoomFactorX"), "");
    EXPECT_TRUE(window.status().note().isEmpty());
}

}
