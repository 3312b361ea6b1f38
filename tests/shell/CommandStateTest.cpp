/*
 * Checks the table that decides which commands are enabled while drawing, when idle and without a
 * figure. ResolveCommandTable turns each entry's keys into a menu action, a tool bar button or
 * both, and SetCommandState then applies one state's column to the resolved rows. The tests either
 * call these two on a window's actions or go through setCommandState, and read the result from the
 * QActions.
 */
#include "shell/CommandState.h"

#include "ScriptedUi.h"
#include "TestHooks.h"

#include "shell/MainActions.h"
#include "shell/MainWindow.h"
#include "util/AppError.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <gtest/gtest.h>

#include "FreshProgram.h"

#include <set>
#include <string>
#include <vector>

namespace {

class CommandStateTest : public ::testing::Test {
protected:
    // Declared before ui, so it is constructed first and destroyed last; a window local to a test
    // is gone before either.
    FreshProgram program{"statetest", 1};
    ScriptedUi ui;
};

// Every action a menu of the menu bar offers, submenus and the menus' own
// actions included.
void collect(QMenu* menu, std::set<QAction*>& into)
{
    // A submenu's action is met twice, in its parent's list and here; the set keeps it once.
    into.insert(menu->menuAction());
    for (QAction* action : menu->actions()) {
        into.insert(action);
        if (action->menu())
            collect(action->menu(), into);
    }
}

// Reads the expected value straight from the entry's column, so the test follows the table and
// does not repeat it.
bool enabledIn(const CommandEntry& entry, CommandState state)
{
    return state == CommandState::Drawing ? entry.drawing : state == CommandState::Idle ? entry.idle : entry.noFigure;
}

// Each row of the table reaches the action it names, one the user sees in a
// menu or on the tool bar, and a state switches exactly that action.
TEST_F(CommandStateTest, EveryRowReachesARealAction)
{
    MainWindow window;   // resolves the table; a key that reaches nothing fails here
    window.load();
    std::set<QAction*> menuActions;
    for (QAction* top : window.menuBar()->actions())
        if (top->menu())
            collect(top->menu(), menuActions);
    const QList<QAction*> bar = window.toolbar().actions();

    // These rows point to the same actions as the window's own, so switching them here switches
    // what the menus and the bar show.
    const std::vector<CommandRow> rows = ResolveCommandTable(window.actions());
    // Adding or removing a row of the table means changing this number.
    ASSERT_EQ(rows.size(), 30u);
    for (CommandState state : {CommandState::Drawing, CommandState::Idle, CommandState::NoFigure}) {
        // The states are applied one after another to the same actions, so each must also undo
        // what the one before it set.
        SetCommandState(rows, state);
        for (const CommandRow& row : rows) {
            const std::string name = std::string(row.entry.menu) + ":" + std::to_string(row.entry.index) + " "
                + std::string(row.entry.button);
            SCOPED_TRACE(name);
            const bool want = enabledIn(row.entry, state);
            if (!row.entry.menu.empty()) {
                ASSERT_NE(row.item, nullptr);
                EXPECT_TRUE(menuActions.count(row.item));
                // The name is rebuilt from the key: menu "mnuFileManage" with index 1 gives
                // "mnuFileManage_1", and a negative index adds nothing. The size is passed because
                // the key need not end in a null character.
                const QString objectName = QString::fromUtf8(row.entry.menu.data(), qsizetype(row.entry.menu.size()))
                    + (row.entry.index >= 0 ? "_" + QString::number(row.entry.index) : QString());
                // A menu of its own is named by its menu.
                EXPECT_EQ(row.item->menu() ? row.item->menu()->objectName() : row.item->objectName(), objectName);
                // A hidden item reads back as disabled.
                EXPECT_EQ(row.item->isEnabled(), want && row.item->isVisible());
            }
            if (!row.entry.button.empty()) {
                ASSERT_NE(row.button, nullptr);
                EXPECT_TRUE(bar.contains(row.button));
                // Unlike the item, the button is compared with the table's value alone.
                EXPECT_EQ(row.button->isEnabled(), want);
            }
        }
    }
}

// The user-visible rule behind the table's columns, spelled out.
TEST_F(CommandStateTest, ADrawingLeavesOnlyPauseResizeAndStopAndNoFigureLeavesWhatNeedsNone)
{
    MainWindow window;
    window.load();
    MainActions& a = window.actions();
    // Gives one flag per action in list order, so a failure shows by position which action is
    // wrong. The sizes 9, 5 and 4 expected below must match the lists.
    auto enabledOf = [](std::initializer_list<QAction*> actions) {
        std::vector<bool> result;
        for (QAction* action : actions)
            result.push_back(action->isEnabled());
        return result;
    };
    const std::initializer_list<QAction*> needFigure{a.fileManage[1], a.fileManage[2], a.fileManage[3], a.filePrint[1],
                                                     a.fileExport, a.editEdit[1], a.toolZoom[0], a.toolZoom[1],
                                                     a.windowMenu};
    const std::initializer_list<QAction*> needNone{a.fileManage[0], a.filePrint[0], a.toolOption, a.buttonScroll,
                                                   a.buttonSelect};
    const std::initializer_list<QAction*> whileDrawing{a.toolPause, a.toolResize, a.buttonStop, a.buttonPause};

    window.setCommandState(CommandState::NoFigure);
    EXPECT_EQ(enabledOf(needFigure), std::vector<bool>(9, false));
    EXPECT_EQ(enabledOf(needNone), std::vector<bool>(5, true));
    EXPECT_EQ(enabledOf({a.buttonStop, a.buttonPause}), std::vector<bool>(2, false));

    // Entered straight from NoFigure: the first group has to stay off and the second has to be
    // switched off.
    window.setCommandState(CommandState::Drawing);
    EXPECT_EQ(enabledOf(needFigure), std::vector<bool>(9, false));
    EXPECT_EQ(enabledOf(needNone), std::vector<bool>(5, false));
    EXPECT_EQ(enabledOf(whileDrawing), std::vector<bool>(4, true));
    // Cut and Paste are never offered.
    EXPECT_EQ(enabledOf({a.editEdit[0], a.editEdit[2]}), std::vector<bool>(2, false));
}

// A misspelt key fails loudly, naming itself, instead of leaving its
// command as it was.
TEST_F(CommandStateTest, AKeyThatReachesNoActionFailsNamingIt)
{
    // Plain actions are enough to resolve the table; no window is needed.
    QObject owner;
    const MainActions actions(&owner);
    struct Case {
        CommandEntry entry;
        const char* named;
    };
    // One case for each way a key can miss: an unknown menu, an index past the menu's items, a
    // wrong button beside a valid item, and a wrong button in a row without a menu. The error has
    // to quote the part that missed.
    for (const Case& c : {Case{{"mnuFileExprot", -1, "", false, true, false}, "\"mnuFileExprot\""},
                          Case{{"mnuFileManage", 4, "", false, true, false}, "(index 4)"},
                          Case{{"mnuFileManage", 1, "Svae", false, true, false}, "\"Svae\""},
                          Case{{"", -1, "Zoom*", false, true, false}, "\"Zoom*\""}}) {
        SCOPED_TRACE(c.named);
        try {
            // The span passes the single entry as the whole table.
            ResolveCommandTable(actions, std::span(&c.entry, 1));
            ADD_FAILURE() << "resolved";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), 51);
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

TEST_F(CommandStateTest, AButtonTakesTheValueSetForItsItem)
{
    MainWindow window;
    MainActions& actions = window.actions();
    const std::vector<CommandRow> rows = ResolveCommandTable(actions);
    // Qt reports a hidden action as disabled even after setEnabled(true). The button must
    // therefore take the table's value and not copy the item's isEnabled(), or it would go dead in
    // Idle.
    actions.toolMouseOperation[0]->setVisible(false);   // hidden in Scroll mode
    SetCommandState(rows, CommandState::Idle);
    EXPECT_FALSE(actions.toolMouseOperation[0]->isEnabled());
    EXPECT_TRUE(actions.buttonScroll->isEnabled());
    SetCommandState(rows, CommandState::Drawing);
    EXPECT_FALSE(actions.buttonScroll->isEnabled());
}

}
