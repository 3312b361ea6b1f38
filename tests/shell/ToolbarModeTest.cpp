// The mouse operation's buttons on the tool bar, clicked as a user does.
#include "ScriptedUi.h"

#include "settings/Settings.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "FreshProgram.h"

namespace {

class ToolbarMode : public ::testing::Test {
protected:
    // Declared before ui, so it is built first and destroyed last; the window, local to the test,
    // lives within both.
    FreshProgram program{"toolbartest", 1};
    ScriptedUi ui;
};

TEST_F(ToolbarMode, TheButtonsSwitchTheMouseOperationBothWays)
{
    MainWindow window;
    window.load();
    auto* scroll = window.toolbar().findChild<QToolButton*>("Scroll");
    auto* select = window.toolbar().findChild<QToolButton*>("Select");
    ASSERT_TRUE(scroll && select);
    for (CommandState state : {CommandState::NoFigure, CommandState::Idle}) {
        // The second pass starts in scroll mode, as the first pass's last click left it.
        window.setCommandState(state);
        EXPECT_TRUE(scroll->isEnabled());   // pressed, and usable
        EXPECT_TRUE(select->isEnabled());

        QTest::mouseClick(select, Qt::LeftButton);
        EXPECT_TRUE(window.selectMode());
        EXPECT_TRUE(select->isChecked());
        EXPECT_FALSE(scroll->isChecked());
        // Setting the same state again after the switch must not disable either button, including
        // the one now pressed.
        window.setCommandState(state);
        EXPECT_TRUE(scroll->isEnabled());
        EXPECT_TRUE(select->isEnabled());

        QTest::mouseClick(scroll, Qt::LeftButton);
        EXPECT_FALSE(window.selectMode());
        EXPECT_TRUE(scroll->isChecked());
        // The default is empty, so an entry that was never written fails here instead of passing
        // as 0.
        EXPECT_EQ(ReadIniString("Tool", "MouseOperation", "", SettingsFileName()), "0");
    }
    // Scroll is the checked button here, and Drawing must disable it as well as the unchecked one.
    window.setCommandState(CommandState::Drawing);
    EXPECT_FALSE(scroll->isEnabled());
    EXPECT_FALSE(select->isEnabled());
}

}
