// Each figure window keeps the record of its own last drawing: the pointer
// read-out, snapping and zoom follow the figure the user sees, not the one
// drawn last.
#include "FakeHost.h"
#include "ScriptedUi.h"
#include "TestHooks.h"
#include "TitleBar.h"

#include "engine/FigureSettings.h"
#include "engine/Pause.h"
#include "figure/FigureWindow.h"
#include "platform/PictureBox.h"
#include "settings/Settings.h"
#include "shell/MainWindow.h"
#include "shell/StatusPanels.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "FreshMainWindow.h"

#include <fstream>

namespace {

class FigureRecord : public FreshMainWindowTest {
protected:
    FigureRecord() : FreshMainWindowTest("recordtest", 1, {1200, 900}) {}

    void SetUp() override { ResetHooks(); }

    static QMdiSubWindow* sub(FigureWindow* figure) { return qobject_cast<QMdiSubWindow*>(figure->parentWidget()); }
    // A click on the title bar's caption, away from its buttons.
    static void activate(FigureWindow* figure)
    {
        QMdiSubWindow* window = sub(figure);
        const QPoint at(window->width() / 3, TitleBarButton(window, QStyle::SC_TitleBarCloseButton).y());
        QTest::mouseMove(window, at);
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    // The pointer over picture pixel (220, 1000): 3300 twips from the left
    // edge, 16845 - 15000 twips from the bottom of the 1123-pixel picture.
    static QString readOutAt(MainWindow& window, FigureWindow* figure)
    {
        QTest::mouseMove(&figure->picMain(), QPoint(220, 1000));
        return window.status().text("sbrCoordinate");
    }
};

TEST_F(FigureRecord, TheReadOutAndZoomFollowTheActiveFigure)
{
    FigureWindow* a = open("a.dat");
    FigureWindow* b = open("b.dat");
    window.actions().toolZoom[0]->trigger();   // b at zoom 2
    ASSERT_TRUE(b->windowTitle().endsWith(" X (2, 2)"));
    window.actions().windowArrange[2]->trigger();   // side by side: both in view
    QApplication::processEvents();

    activate(a);
    ASSERT_EQ(window.activeFigure(), a);
    EXPECT_TRUE(a->windowTitle().endsWith(" X (1, 1)"));
    EXPECT_EQ(readOutAt(window, a), "(1599,144)");
    // The pointer over the other figure reads that figure's units.
    EXPECT_EQ(readOutAt(window, b), "(800,72)");   // 799.5 to the even 800

    // Zoom+ on a takes a's factor one step on.
    window.actions().toolZoom[0]->trigger();
    EXPECT_EQ(ReadIniString("Obj", "ZoomFactorX", "", SettingsFileName()), "2");
    EXPECT_TRUE(a->windowTitle().endsWith(" X (2, 2)"));

    activate(b);
    window.actions().toolZoom[1]->trigger();   // Zoom- on b: from 2 to 1
    EXPECT_EQ(ReadIniString("Obj", "ZoomFactorX", "", SettingsFileName()), "1");
    EXPECT_EQ(readOutAt(window, b), "(1599,144)");
    EXPECT_EQ(readOutAt(window, a), "(800,72)");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FigureRecord, AWindowOpenedForAnotherFileForgetsTheOldOne)
{
    FigureWindow* a = open("a.dat");
    window.actions().toolMouseOperation[1]->trigger();
    a->picMain().setBand(true, QRectF(3000, 3000, 600, 600));
    sub(a)->close();
    WriteIni("Obj", "ZoomFactorX", "0", SettingsFileName());   // the next drawing fails
    FigureWindow* again = open("b.dat");
    ASSERT_EQ(again, a);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Error occured."});
    EXPECT_FALSE(a->picMain().bandVisible());
    // Nothing of the old picture: the whole picture is the background.
    const QImage picture = a->picMain().image();
    EXPECT_EQ(picture.pixelColor(113, picture.height() - 50), picture.pixelColor(400, 50));
}

TEST_F(FigureRecord, ARefusedZoomLeavesTheFactorsAsTheyWere)
{
    // A grid of one unit, so that the factor's grid spacing stays a single.
    WriteIni("Obj", "GridX", "1", SettingsFileName());
    WriteIni("Obj", "ZoomFactorX", "3E+38", SettingsFileName());
    WriteIni("Obj", "ZoomStepX", "1E+38", SettingsFileName());
    open("a.dat");
    const int draws = Hooks().draws;
    window.actions().toolZoom[0]->trigger();   // 4E+38 is beyond a single
    EXPECT_EQ(ReadIniString("Obj", "ZoomFactorX", "", SettingsFileName()), "3E+38");
    EXPECT_EQ(ReadIniString("Obj", "ZoomFactorY", "none", SettingsFileName()), "none");
    EXPECT_EQ(Hooks().draws, draws);
    EXPECT_EQ(ui.beeps, 1);
    window.actions().toolZoom[1]->trigger();
    EXPECT_EQ(ReadIniString("Obj", "ZoomFactorX", "", SettingsFileName()), "2E+38");
    EXPECT_EQ(ReadIniString("Obj", "ZoomFactorY", "", SettingsFileName()), "-1");
    EXPECT_EQ(Hooks().draws, draws + 1);
    EXPECT_TRUE(ui.messages.empty());
}

// While a drawing waits, activating another figure makes that figure's
// record the program's; the drawing goes on with its own.
TEST(DrawingRecord, APauseGivesTheDrawingItsRecordBack)
{
    FakeHost host;
    FigureSettings = {};
    FigureSettings.ZoomFactorX = 3;
    host.pauseMenu = true;
    host.onWait = [&] {
        FigureSettings.ZoomFactorX = 7;   // another figure became active
        host.pauseDown = false;
    };
    CheckPause();
    EXPECT_EQ(FigureSettings.ZoomFactorX, 3);
    host.pauseDown = true;
    CheckPause();   // held by the button alone
    EXPECT_EQ(FigureSettings.ZoomFactorX, 3);
    FigureSettings = {};
}

}
