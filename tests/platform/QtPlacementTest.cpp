// Window placement on real windows under the offscreen platform (an
// 800 x 800 pixel screen at 96 dpi: 12000 x 12000 twips, so the default
// rectangle is 120, 120, 560 x 560 pixels).
#include "platform/QtPlacedWindow.h"

#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <filesystem>
#include <memory>

using platform::QtPlacedWindow;

namespace {

// At 15 twips a pixel this is 1800, 1800, 8400 x 8400 twips: the place expected when the main
// window was not closed in its normal state.
const QRect DefaultPixels(120, 120, 560, 560);

class QtPlacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Removed before each test as well as after it, so that keys left by a run that broke off
        // cannot be restored. Removing a file that is not there is no error.
        file = (std::filesystem::path(SettingsFolder()) / "placement.ini").string();
        std::filesystem::remove(file);
    }
    void TearDown() override { std::filesystem::remove(file); }

    // A main window as the program makes one at each start.
    static std::unique_ptr<QMainWindow> mainWindow()
    {
        auto window = std::make_unique<QMainWindow>();
        // The object name is also the ini section the placement is stored under, so the closing
        // window and the next one must share it.
        window->setObjectName("mdiMain");
        window->setCentralWidget(new QMdiArea);
        return window;
    }

    // A figure window in a sub-window of the main window's MDI area.
    static QWidget* figureIn(QMainWindow& main)
    {
        // addSubWindow wraps the label in a new QMdiSubWindow, which becomes its parent and owner.
        // The test reaches the sub-window through parentWidget(), and deleting that deletes the
        // figure too.
        auto* figure = new QLabel("figure");
        figure->setObjectName("frmFigure");
        static_cast<QMdiArea*>(main.centralWidget())->addSubWindow(figure);
        return figure;
    }

    // Window states and geometry take effect through events, and handling one can post another, so
    // a single round might leave a check too early.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    std::string file;
};

}

TEST_F(QtPlacementTest, MainWindowSurvivesARestartInEachState)
{
    struct Case {
        const char* name;
        Qt::WindowState closed;
        bool opensMaximised;
        QRect normal;   // frame rectangle once normal
    };
    const QRect closedAt(100, 60, 600, 400);   // 1500, 900, 9000 x 6000 twips
    const Case cases[] = {
        {"normal", Qt::WindowNoState, false, closedAt},
        {"minimised", Qt::WindowMinimized, false, DefaultPixels},
        {"maximised", Qt::WindowMaximized, true, DefaultPixels},
    };
    // The cases share one file, so the rectangle saved by the normal case must not come back in
    // the two after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The block ends this window's life before the next is made, as between two runs: the
            // file alone carries the placement over.
            auto closing = mainWindow();
            closing->show();
            QtPlacedWindow placed(closing.get());
            EXPECT_FALSE(placed.isChildWindow());
            placed.setRect({1500, 900, 9000, 6000});
            settle();
            ASSERT_EQ(closing->frameGeometry(), closedAt);
            closing->setWindowState(c.closed);
            settle();
            SaveFormPlacement(placed, file);
        }
        auto next = mainWindow();
        QtPlacedWindow placed(next.get());
        RestoreFormPlacement(placed, file);
        next->show();
        settle();
        EXPECT_EQ(next->isMaximized(), c.opensMaximised);
        EXPECT_FALSE(next->isMinimized());
        // Leaving the maximised state uncovers the normal rectangle, which could not be compared
        // while the window filled the screen.
        next->showNormal();
        settle();
        EXPECT_EQ(next->frameGeometry(), c.normal);
    }
}

TEST_F(QtPlacementTest, SavedRectangleIsTheRestoredOne)
{
    auto closing = mainWindow();
    closing->show();
    // Uneven pixel values, such as 37 (555 twips), would show a rounding error in the round trip.
    // setGeometry places the area inside the frame, so the frames are compared as well.
    closing->setGeometry(37, 41, 333, 222);
    settle();
    QtPlacedWindow first(closing.get());
    SaveFormPlacement(first, file);

    auto next = mainWindow();
    next->show();
    QtPlacedWindow second(next.get());
    RestoreFormPlacement(second, file);
    settle();
    EXPECT_EQ(second.rect(), first.rect());
    EXPECT_EQ(next->frameGeometry(), closing->frameGeometry());
}

TEST_F(QtPlacementTest, FigureWindowKeepsItsStateInItsSubWindow)
{
    struct Case {
        Qt::WindowState closed;
        bool opensMaximised;
    };
    const Case cases[] = {{Qt::WindowMaximized, true}, {Qt::WindowMinimized, false},
                          {Qt::WindowNoState, false}};
    auto main = mainWindow();
    main->resize(700, 600);
    main->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closed);
        QWidget* closing = figureIn(*main);
        closing->parentWidget()->show();
        // The state is set on the sub-window, while QtPlacedWindow is given the figure inside it
        // and has to look to the parent for the state.
        closing->parentWidget()->setWindowState(c.closed);
        settle();
        QtPlacedWindow placed(closing);
        EXPECT_TRUE(placed.isChildWindow());
        SaveFormPlacement(placed, file);
        // Takes the figure with it and empties the MDI area, so the next sub-window cannot owe its
        // state to this one.
        delete closing->parentWidget();

        QWidget* next = figureIn(*main);
        auto* sub = static_cast<QMdiSubWindow*>(next->parentWidget());
        QtPlacedWindow nextPlaced(next);
        sub->show();
        RestoreFormPlacement(nextPlaced, file);
        EXPECT_EQ(sub->isMaximized(), c.opensMaximised);
        EXPECT_FALSE(sub->isMinimized());
        EXPECT_FALSE(main->isMaximized());
        delete sub;
    }
    // After all three cases State is the sole key in the section: no rectangle is stored for a
    // figure window.
    std::vector<std::string> keys;
    ReadIniKeyNames("frmFigure", keys, file);
    EXPECT_EQ(keys, std::vector<std::string>{"State"});
}

// A rectangle stored on a screen that has gone: 900 pixels right of the
// 800-pixel screen, and larger than it.
TEST_F(QtPlacementTest, AWindowStoredOffTheScreenOpensOnItAndKeepsItsStoredPlace)
{
    WriteIni("mdiMain", "State", "0", file);
    WriteIni("mdiMain", "Left", "25500", file);   // 1700 pixels
    WriteIni("mdiMain", "Top", "1500", file);
    WriteIni("mdiMain", "Width", "13500", file);   // 900 x 500 pixels
    WriteIni("mdiMain", "Height", "7500", file);

    auto window = mainWindow();
    QtPlacedWindow placed(window.get());
    RestoreFormPlacement(placed, file);
    window->show();
    settle();
    // The width of 900 is cut to the screen's 800, which leaves 0 as the only left edge that fits.
    // Top and height stay, since 100 + 500 is within 800.
    EXPECT_EQ(window->frameGeometry(), QRect(0, 100, 800, 500));

    SaveFormPlacement(placed, file);   // closed without moving it
    // The window stands at 0 and is 800 wide, yet the stored 1700 and 900 pixels survive, because
    // nothing has moved it since the restore.
    EXPECT_EQ(ReadIniString("mdiMain", "Left", "", file), "25500");
    EXPECT_EQ(ReadIniString("mdiMain", "Width", "", file), "13500");

    window->move(30, 60);   // the user moves it
    settle();
    SaveFormPlacement(placed, file);
    // Once moved, the window's real rectangle replaces the stored one: 30 x 15 = 450, 60 x 15 =
    // 900, and the cut width of 800 x 15 = 12000.
    EXPECT_EQ(ReadIniString("mdiMain", "Left", "", file), "450");
    EXPECT_EQ(ReadIniString("mdiMain", "Top", "", file), "900");
    EXPECT_EQ(ReadIniString("mdiMain", "Width", "", file), "12000");
}
