// The mouse wheel over a figure window and the zoom keys, as real events
// through the main window's window.
#include "ScriptedUi.h"
#include "TestHooks.h"

#include "figure/FigureWindow.h"
#include "figure/WheelSteps.h"
#include "platform/PictureBox.h"
#include "settings/Settings.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>

#include "FreshMainWindow.h"

#include <cmath>
#include <fstream>

namespace {

class Wheel : public FreshMainWindowTest {
protected:
    Wheel() : FreshMainWindowTest("wheeltest", 1, {900, 700}) {}

    void SetUp() override
    {
        ResetHooks();
        QApplication::setWheelScrollLines(3);
    }

    FigureWindow& open()
    {
        FigureWindow* figure = FreshMainWindowTest::open();
        EXPECT_NE(figure, nullptr);
        // Smaller than the picture: both bars show, the view in the middle.
        frameOf(*figure)->resize(500, 400);
        QApplication::processEvents();
        figure->hScroll().setValue(figure->hScroll().maximum() / 2);
        figure->vScroll().setValue(figure->vScroll().maximum() / 2);
        return *figure;
    }

    // A turn as the window system delivers it: to the widget under the
    // middle of the one given (of a figure window, its picture).
    void turn(QWidget& over, QPoint angle, QPoint pixels = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint inWindow = over.mapTo(&window, QPoint(over.width() / 2, over.height() / 2));
        QWidget* under = window.childAt(inWindow);
        ASSERT_NE(under, nullptr);
        const QPoint local = under->mapFrom(&window, inWindow);
        QWheelEvent event(local, under->mapToGlobal(local), pixels, angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(under, &event);
        EXPECT_TRUE(event.isAccepted());
        QApplication::processEvents();
    }
};

TEST_F(Wheel, ScrollsThroughTheBarsAndNeverTheFrame)
{
    FigureWindow& figure = open();
    QScrollBar& h = figure.hScroll();
    QScrollBar& v = figure.vScroll();
    const int h0 = h.value(), v0 = v.value();
    const double tpp = figure.twipsPerPixel();
    const int notch = int(3 * WheelLinePixels * tpp);   // three lines of 20 pixels
    const int frameH = window.mdiArea().horizontalScrollBar()->value();
    const int frameV = window.mdiArea().verticalScrollBar()->value();

    turn(figure, {0, 120});   // away from the user: up
    EXPECT_EQ(v.value(), v0 - notch);
    EXPECT_EQ(h.value(), h0);
    EXPECT_EQ(figure.picMain().y(), -int(std::nearbyint(v.value() / tpp)));   // the picture followed
    turn(figure, {0, -240});
    EXPECT_EQ(v.value(), v0 + notch);

    turn(figure, {0, -120}, {}, Qt::ShiftModifier);   // sideways
    EXPECT_EQ(h.value(), h0 + notch);
    EXPECT_EQ(v.value(), v0 + notch);
    turn(figure, {0, 0}, {0, 30});   // a touchpad's pixels: 30 pixels down the page is up
    EXPECT_EQ(v.value(), v0 + notch - int(30 * tpp));
    turn(h, {0, 120});   // over the horizontal bar, a plain turn moves it
    EXPECT_EQ(h.value(), h0);

    // The bars' ends hold.
    for (int i = 0; i < 40; ++i)
        turn(figure, {0, 120});
    EXPECT_EQ(v.value(), 0);
    EXPECT_EQ(figure.picMain().y(), 0);
    EXPECT_EQ(window.mdiArea().horizontalScrollBar()->value(), frameH);
    EXPECT_EQ(window.mdiArea().verticalScrollBar()->value(), frameV);
}

TEST_F(Wheel, ABarThatIsHiddenIsNotTouched)
{
    FigureWindow& figure = open();
    qobject_cast<QMdiSubWindow*>(figure.parentWidget())->resize(1000, 300);   // wider than the page
    window.resize(1200, 700);
    QApplication::processEvents();
    ASSERT_TRUE(figure.hScroll().isHidden());
    const QPoint at = figure.picMain().pos();
    turn(figure, {0, -120}, {}, Qt::ShiftModifier);
    EXPECT_EQ(figure.picMain().pos(), at);
}

// Both axes of one turn, each by its own amount: a touchpad's diagonal
// swipe, and a tilting wheel's sideways notch.
TEST_F(Wheel, EachAxisOfATurnMovesItsOwnBar)
{
    FigureWindow& figure = open();
    QScrollBar& h = figure.hScroll();
    QScrollBar& v = figure.vScroll();
    const int h0 = h.value(), v0 = v.value();
    const double tpp = figure.twipsPerPixel();
    turn(figure, {0, 0}, {12, -30});   // 12 pixels right is left, 30 up the page is down
    EXPECT_EQ(h.value(), h0 - int(12 * tpp));
    EXPECT_EQ(v.value(), v0 + int(30 * tpp));
    turn(figure, {-120, 0});   // tilted right: one notch's lines to the right
    EXPECT_EQ(h.value(), h0 - int(12 * tpp) + int(3 * WheelLinePixels * tpp));
    EXPECT_EQ(v.value(), v0 + int(30 * tpp));
    EXPECT_EQ(figure.picMain().pos(), QPoint(-int(std::nearbyint(h.value() / tpp)), -int(std::nearbyint(v.value() / tpp))));
}

TEST_F(Wheel, CtrlZoomsAStepANotchAndTouchpadsAddUp)
{
    FigureWindow& figure = open();
    const QString base = figure.windowTitle().section(" X (", 0, 0);
    auto factor = [] { return ReadIniSingle("Obj", "ZoomFactorX", 1, SettingsFileName()); };

    turn(figure, {0, 120}, {}, Qt::ControlModifier);
    EXPECT_EQ(factor(), 2);
    EXPECT_EQ(figure.windowTitle().toStdString(), (base + " X (2, 2)").toStdString());   // drawn again
    for (int i = 0; i < 3; ++i)
        turn(figure, {0, 30}, {}, Qt::ControlModifier);
    EXPECT_EQ(factor(), 2);   // three quarters of a notch
    turn(figure, {0, 30}, {}, Qt::ControlModifier);
    EXPECT_EQ(factor(), 3);
    turn(figure.vScroll(), {0, -240}, {}, Qt::ControlModifier);   // two notches back, over a bar
    EXPECT_EQ(factor(), 1);
    EXPECT_EQ(figure.windowTitle().toStdString(), (base + " X (1, 1)").toStdString());
}

TEST_F(Wheel, CtrlEqualsZoomsInLikeCtrlPlus)
{
    FigureWindow& figure = open();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    figure.setFocus();
    QTest::keyClick(window.windowHandle(), Qt::Key_Equal, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(ReadIniSingle("Obj", "ZoomFactorX", 1, SettingsFileName()), 2);
    QTest::keyClick(window.windowHandle(), Qt::Key_Minus, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(ReadIniSingle("Obj", "ZoomFactorX", 1, SettingsFileName()), 1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST(WheelScroll, EachAxisTakesItsOwnDeltaAndShiftTurnsOnlyAnUprightTurn)
{
    struct Case {
        QPointF pixels, angle;
        bool shift;
        int lines;
        double tpp;
        QPointF twips;
    };
    const Case cases[] = {
        {{}, {0, 120}, false, 3, 15, {0, -900}},
        {{}, {120, 0}, false, 3, 15, {-900, 0}},
        {{}, {-240, 60}, false, 3, 15, {1800, -450}},
        {{}, {0, -120}, true, 3, 15, {900, 0}},
        {{}, {60, -120}, true, 3, 15, {-450, 900}},   // already sideways: kept as it is
        {{12, -30}, {120, 120}, false, 3, 15, {-180, 450}},   // a touchpad's pixels win
        {{0, 30}, {}, true, 3, 15, {-450, 0}},
        {{}, {0, 120}, false, 5, 15, {0, -1500}},
        {{}, {-120, 120}, false, 3, 7.5, {450, -450}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.angle.x()) + ", " + std::to_string(c.angle.y()) + " / "
                     + std::to_string(c.pixels.x()) + ", " + std::to_string(c.pixels.y()));
        const QPointF twips = WheelScrollTwips(c.pixels, c.angle, c.shift, c.lines, c.tpp);
        EXPECT_DOUBLE_EQ(twips.x(), c.twips.x());
        EXPECT_DOUBLE_EQ(twips.y(), c.twips.y());
    }
}

TEST(WheelNotches, WholeNotchesKeepTheRestAndATurnBackStartsAfresh)
{
    WheelNotches notches;
    EXPECT_EQ(notches.take(120), 1);
    EXPECT_EQ(notches.take(360), 3);
    EXPECT_EQ(notches.take(50), 0);
    EXPECT_EQ(notches.take(50), 0);
    EXPECT_EQ(notches.take(50), 1);    // 150: one, 30 kept
    EXPECT_EQ(notches.take(-100), 0);  // the 30 are dropped
    EXPECT_EQ(notches.take(-20), -1);
    EXPECT_EQ(notches.take(-240), -2);
}

}
