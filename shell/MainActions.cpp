/*
 * Creates the main window's actions with their texts, object names, icons, shortcuts and starting
 * states, and finds them again by name. Menus, tool bar and both lookups share the same pointers,
 * so a change to one action shows wherever it appears. Commands are connected in
 * MainWindow::connectActions, not here. The Window menu's action is not made here either and stays
 * null until BuildMainMenus stores it, so the menus must be built before "mnuWindow" is looked up.
 */
#include "shell/MainActions.h"

#include "shell/ToolbarIcons.h"

#include <QAction>
#include <QKeySequence>

namespace {

// The owner deletes the action as its QObject child; MainActions keeps plain pointers. With an
// index the object name gets a suffix, so "mnuFileManage" and 2 give "mnuFileManage_2"; the
// default -1 leaves the name bare.
QAction* make(QObject* owner, const char* text, const char* objectName, int index = -1)
{
    auto* action = new QAction(QString::fromUtf8(text), owner);
    QString name = QString::fromUtf8(objectName);
    if (index >= 0)
        name += "_" + QString::number(index);
    action->setObjectName(name);
    return action;
}

QAction* checkable(QAction* action)
{
    action->setCheckable(true);
    return action;
}

QAction* withIcon(QAction* action, std::string_view key)
{
    action->setIcon(ToolbarIcon(key));
    return action;
}

}

MainActions::MainActions(QObject* owner)
{
    // The order is fixed by other code: connectActions pairs the same positions with its
    // FileCommand list, and button returns 0, 1 and 3 by key.
    const char* manage[] = {"&Open...", "&Save", "Save &As...", "R&eopen"};
    for (int i = 0; i < 4; ++i)
        fileManage[i] = make(owner, manage[i], "mnuFileManage", i);
    fileManage[0]->setShortcut(QKeySequence::Open);
    fileManage[1]->setShortcut(QKeySequence::Save);
    fileManage[3]->setShortcut(QKeySequence::Refresh);
    withIcon(fileManage[0], "Open");
    withIcon(fileManage[1], "Save");
    withIcon(fileManage[3], "Reopen");

    filePrint[0] = make(owner, "P&rinter Setup...", "mnuFilePrint", 0);
    filePrint[1] = withIcon(make(owner, "&Print...", "mnuFilePrint", 1), "Print");
    filePrint[1]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    fileExport = make(owner, "Expor&t Picture...", "mnuFileExport");

    // Hidden like the five entries after it, so the File menu shows no placeholder such as "0:"
    // before load hands the stored paths to ShowRecentPaths.
    fileRecentPathSepa = make(owner, "", "mnuFileRecentPathSepa");
    fileRecentPathSepa->setSeparator(true);
    fileRecentPathSepa->setVisible(false);
    for (int i = 0; i < 5; ++i) {
        fileRecentPath[i] = make(owner, (std::to_string(i) + ":").c_str(), "mnuFileRecentPath", i);
        fileRecentPath[i]->setVisible(false);
    }
    fileExit = make(owner, "E&xit", "mnuFileExit");
    fileExit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    // On macOS Qt uses this role to move the item into the application menu; the preferences and
    // about roles below work the same way.
    fileExit->setMenuRole(QAction::QuitRole);

    editEdit[0] = withIcon(make(owner, "Cu&t", "mnuEditEdit", 0), "Cut");
    editEdit[1] = withIcon(make(owner, "&Copy All", "mnuEditEdit", 1), "Copy");
    editEdit[2] = withIcon(make(owner, "&Paste", "mnuEditEdit", 2), "Paste");
    editEdit[0]->setShortcut(QKeySequence::Cut);
    editEdit[1]->setShortcut(QKeySequence::Copy);
    editEdit[2]->setShortcut(QKeySequence::Paste);

    toolBar[0] = checkable(make(owner, "&Tool Bar", "mnuToolBar", 0));
    toolBar[1] = checkable(make(owner, "&Status Bar", "mnuToolBar", 1));
    // MainWindow::selectMode takes the visibility of the first of these as the current mode, so
    // hiding or showing it changes behaviour and not just the menu.
    toolMouseOperation[0] = make(owner, "Mouse Scrol&l", "mnuToolMouseOperation", 0);
    toolMouseOperation[1] = make(owner, "Mouse Selec&t", "mnuToolMouseOperation", 1);
    toolZoom[0] = withIcon(make(owner, "Zoom&+", "mnuToolZoom", 0), "Zoom+");
    toolZoom[1] = withIcon(make(owner, "Zoom&-", "mnuToolZoom", 1), "Zoom-");
    // Ctrl+= as well, for keyboards where + needs Shift.
    QList<QKeySequence> zoomIn = QKeySequence::keyBindings(QKeySequence::ZoomIn);
    zoomIn << QKeySequence(Qt::CTRL | Qt::Key_Equal);
    toolZoom[0]->setShortcuts(zoomIn);
    toolZoom[1]->setShortcut(QKeySequence::ZoomOut);
    toolFit = make(owner, "&Fit", "mnuToolFit");
    toolFit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    toolZoomSelection = make(owner, "Zoom to Selectio&n", "mnuToolZoomSelection");
    toolActualSize = make(owner, "&Actual Size", "mnuToolActualSize");
    toolActualSize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    toolViewBack = make(owner, "&Back", "mnuToolViewBack");
    toolViewBack->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    toolViewForward = make(owner, "For&ward", "mnuToolViewForward");
    toolViewForward->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    // Separate from buttonPause, each with its own checked state: showPauseHint needs the button
    // down to show a hint and reads this one to choose between "draws the next step" and "goes
    // on".
    toolPause = checkable(make(owner, "&Pause", "mnuToolPause"));
    toolResize = checkable(make(owner, "&Resize", "mnuToolResize"));
    toolOption = withIcon(make(owner, "&Option...", "mnuToolOption"), "Option");
    toolOption->setMenuRole(QAction::PreferencesRole);

    const char* arrange[] = {"&Cascade", "&Tile Vertical", "Tile &Horizontal", "&Arrange Icon"};
    for (int i = 0; i < 4; ++i)
        windowArrange[i] = make(owner, arrange[i], "mnuWindowArrange", i);
    // A shortcut works only for an action added to a widget, so MainWindow adds this one to
    // itself. Where the platform already closes by Ctrl+F4, as on Windows, the key list below
    // stays empty and the action has no shortcut.
    windowClose = make(owner, "&Close", "mnuWindowClose");
    // The figure windows close by the platform's keys themselves; Ctrl+F4
    // is added where those lack it, never twice, which would make it
    // ambiguous and dead.
    QList<QKeySequence> closeKeys;
    if (!QKeySequence::keyBindings(QKeySequence::Close).contains(QKeySequence(Qt::CTRL | Qt::Key_F4)))
        closeKeys << QKeySequence(Qt::CTRL | Qt::Key_F4);
    windowClose->setShortcuts(closeKeys);

    helpHelp[0] = make(owner, "&Help", "mnuHelpHelp", 0);
    helpHelp[0]->setShortcut(QKeySequence::HelpContents);
    helpHelp[1] = make(owner, "Home &Page", "mnuHelpHelp", 1);
    helpAbout = make(owner, "&About...", "mnuHelpAbout");
    helpAbout->setMenuRole(QAction::AboutRole);

    // No QActionGroup ties Scroll and Select together: a click toggles just the clicked button,
    // even one already down, so code that changes the mouse operation has to set both.
    buttonScroll = checkable(withIcon(make(owner, "Mouse Scroll", "btnScroll"), "Scroll"));
    buttonSelect = checkable(withIcon(make(owner, "Mouse Select", "btnSelect"), "Select"));
    buttonStop = withIcon(make(owner, "Stop", "btnStop"), "Stop");
    buttonPause = checkable(withIcon(make(owner, "Pause", "btnPause"), "Pause"));

    // The design state: what needs an open figure starts disabled.
    for (QAction* action : {fileManage[1], fileManage[2], fileManage[3], filePrint[1], fileExport, editEdit[0],
                            editEdit[1], editEdit[2], buttonStop, buttonPause, toolFit, toolZoomSelection,
                            toolActualSize, toolViewBack, toolViewForward})
        action->setEnabled(false);
}

// An unknown name gives nullptr, and so does an index outside an array, including -1. A single
// item ignores the index, so "mnuFileExit" with 7 still gives the exit action.
QAction* MainActions::menuItem(std::string_view name, int index) const
{
    // Generic because the arrays differ in size and so in type. Index 2 on the two print items
    // fails 2 < 2 and gives nullptr.
    auto at = [index](const auto& array) -> QAction* {
        return index >= 0 && index < static_cast<int>(array.size()) ? array[index] : nullptr;
    };
    if (name == "mnuFileManage") return at(fileManage);
    if (name == "mnuFilePrint") return at(filePrint);
    if (name == "mnuFileExport") return fileExport;
    if (name == "mnuFileRecentPath") return at(fileRecentPath);
    if (name == "mnuFileRecentPathSepa") return fileRecentPathSepa;
    if (name == "mnuFileExit") return fileExit;
    if (name == "mnuEditEdit") return at(editEdit);
    if (name == "mnuToolBar") return at(toolBar);
    if (name == "mnuToolMouseOperation") return at(toolMouseOperation);
    if (name == "mnuToolZoom") return at(toolZoom);
    if (name == "mnuToolFit") return toolFit;
    if (name == "mnuToolZoomSelection") return toolZoomSelection;
    if (name == "mnuToolActualSize") return toolActualSize;
    if (name == "mnuToolViewBack") return toolViewBack;
    if (name == "mnuToolViewForward") return toolViewForward;
    if (name == "mnuToolPause") return toolPause;
    if (name == "mnuToolResize") return toolResize;
    if (name == "mnuToolOption") return toolOption;
    if (name == "mnuWindow") return windowMenu;
    if (name == "mnuWindowArrange") return at(windowArrange);
    if (name == "mnuHelpHelp") return at(helpHelp);
    if (name == "mnuHelpAbout") return helpAbout;
    return nullptr;
}

// Ten keys give actions that the menus show as well, the other four the buttons' own. Each entry
// of ToolbarKeys needs a line here, because BuildToolbar uses the result without testing it for
// null.
QAction* MainActions::button(std::string_view key) const
{
    if (key == "Open") return fileManage[0];
    if (key == "Save") return fileManage[1];
    if (key == "Print") return filePrint[1];
    if (key == "Cut") return editEdit[0];
    if (key == "Copy") return editEdit[1];
    if (key == "Paste") return editEdit[2];
    if (key == "Scroll") return buttonScroll;
    if (key == "Select") return buttonSelect;
    if (key == "Zoom+") return toolZoom[0];
    if (key == "Zoom-") return toolZoom[1];
    if (key == "Option") return toolOption;
    if (key == "Stop") return buttonStop;
    if (key == "Pause") return buttonPause;
    if (key == "Reopen") return fileManage[3];
    return nullptr;
}
