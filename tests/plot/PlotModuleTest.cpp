/*
 * Opens a file in the real main window with a plot module that answers Open, Draw/Print and Save
 * with "not Available" notices, and checks the figure and the buttons around them. ScriptedUi
 * collects the notices instead of showing them. With Pause checked, openDroppedFiles holds until
 * the pause ends, so those tests hook the Draw/Print notice and post a zero timer that acts during
 * the hold.
 */
#include "ScriptedUi.h"

#include "figure/FigureWindow.h"
#include "platform/PictureBox.h"
#include "settings/Settings.h"
#include "shell/MainWindow.h"
#include "util/Application.h"
#include "util/CommandLine.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "FreshProgram.h"

#include <fstream>

namespace {

class PlotModule : public ::testing::Test {
protected:
    // Declared first, so it is built before the other members and destroyed after them.
    FreshProgram program{"plottest", 113};

    void SetUp() override
    {
        path = dir.filePath("any.dat").toStdString();
        std::ofstream(path) << "anything\n";
    }

    QTemporaryDir dir;
    std::string path;
    ScriptedUi ui;
};

TEST_F(PlotModule, OpeningShowsGridAndAxesBetweenTheTwoNotices)
{
    // Must be written before load(): Pause is checked by default, and the opening below would then
    // hold with nothing to release it.
    WriteIni("Tool", "Pause", "0", SettingsFileName());
    MainWindow window;
    window.load();
    window.openDroppedFiles({QString::fromStdString(path)});
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Open function is not Available.");
    EXPECT_EQ(ui.messages[0].title, "Open");
    EXPECT_EQ(ui.messages[1].text, "Draw/Print function is not Available.");
    EXPECT_EQ(ui.messages[1].title, "Draw/Print");
    ASSERT_NE(window.activeFigure(), nullptr);
    EXPECT_EQ(window.activeFigure()->picMain().image().size(), QSize(794, 1123));

    window.actions().fileManage[1]->trigger();   // Save
    EXPECT_EQ(ui.messages.back().text, "Save function is not Available.");
    EXPECT_EQ(ui.messages.back().title, "Save");
}

TEST_F(PlotModule, WithPauseCheckedTheDrawingHoldsUntilThePauseIsReleased)
{
    MainWindow window;
    window.load();
    ASSERT_TRUE(window.actions().toolPause->isChecked());   // the first run's default
    // Stays false unless the timer runs while the drawing is held.
    bool heldWithButtonDown = false;
    // The second notice comes just before the pause; release it from the event loop.
    ui.onMessage = [&](const platform::MessageRequest& message) {
        if (message.title != "Draw/Print")
            return;
        QTimer::singleShot(0, [&] {
            // Noted before the trigger, which ends the very state being checked.
            heldWithButtonDown = window.pauseButtonDown() && window.actions().buttonStop->isEnabled();
            window.actions().buttonPause->trigger();   // the user lets it go on
        });
    };
    window.openDroppedFiles({QString::fromStdString(path)});
    EXPECT_TRUE(heldWithButtonDown);
    EXPECT_FALSE(window.pauseButtonDown());
    EXPECT_FALSE(window.actions().buttonStop->isEnabled());   // Idle again
    EXPECT_EQ(window.activeFigure()->picMain().scaleMode(), 1);
}

}

namespace {

TEST_F(PlotModule, ClosingTheWindowDuringAPauseStartsNothingElse)
{
    MainWindow window;
    window.load();
    // Both flags start at the value the test rejects, so it also fails if the handler never runs.
    bool openWhilePaused = true;
    bool heldAfterClose = true;
    ui.onMessage = [&](const platform::MessageRequest& message) {
        if (message.title != "Draw/Print")
            return;
        QTimer::singleShot(0, [&] {
            // Closing the figure being drawn stops its drawing, as Stop does.
            window.activeFigure()->parentWidget()->close();
            // openDroppedFiles has not returned yet, so Open must still be disabled although the
            // figure is closed; it is enabled again only after the call has ended.
            openWhilePaused = window.actions().fileManage[0]->isEnabled();
            heldAfterClose = window.pauseButtonDown();
        });
    };
    window.openDroppedFiles({QString::fromStdString(path)});
    EXPECT_FALSE(openWhilePaused);
    EXPECT_FALSE(heldAfterClose);
    EXPECT_EQ(window.openFigureCount(), 0);
    EXPECT_TRUE(window.actions().fileManage[0]->isEnabled());    // NoFigure at the end
    EXPECT_FALSE(window.actions().fileManage[1]->isEnabled());
}

}
