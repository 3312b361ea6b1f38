/*
 * Lays the shared actions out as the five menus and the tool bar. Both builders place actions that
 * MainActions has made and do not own them; the menus belong to the menu bar and the tool bar to
 * the window. BuildMainMenus also writes one thing back, the action of the Window menu, so
 * MainWindow calls it before it resolves the command table.
 */
#include "shell/MainMenus.h"

#include "shell/MainActions.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

QMenu* fileMenu(QMenuBar* bar, MainActions& a)
{
    QMenu* menu = bar->addMenu(QObject::tr("&File"));
    menu->setObjectName("mnuFile");
    for (QAction* action : a.fileManage)
        menu->addAction(action);
    menu->addSeparator();
    for (QAction* action : a.filePrint)
        menu->addAction(action);
    menu->addAction(a.fileExport);
    menu->addAction(a.fileRecentPathSepa);
    for (QAction* action : a.fileRecentPath)
        menu->addAction(action);
    menu->addSeparator();
    menu->addAction(a.fileExit);
    return menu;
}

QMenu* editMenu(QMenuBar* bar, MainActions& a)
{
    QMenu* menu = bar->addMenu(QObject::tr("&Edit"));
    menu->setObjectName("mnuEdit");
    for (QAction* action : a.editEdit)
        menu->addAction(action);
    return menu;
}

// Called for the Tool menu and for each Zoom button, so a command added here appears in all three.
void addZoomCommands(QMenu* menu, MainActions& a)
{
    for (QAction* action : a.toolZoom)
        menu->addAction(action);
    for (QAction* action : {a.toolFit, a.toolZoomSelection, a.toolActualSize, a.toolViewBack, a.toolViewForward})
        menu->addAction(action);
}

QMenu* toolMenu(QMenuBar* bar, MainActions& a)
{
    QMenu* menu = bar->addMenu(QObject::tr("&Tool"));
    menu->setObjectName("mnuTool");
    for (QAction* action : a.toolBar)
        menu->addAction(action);
    menu->addSeparator();
    for (QAction* action : a.toolMouseOperation)
        menu->addAction(action);
    addZoomCommands(menu, a);
    menu->addSeparator();
    menu->addAction(a.toolPause);
    menu->addAction(a.toolResize);
    menu->addSeparator();
    menu->addAction(a.toolOption);
    return menu;
}

QMenu* windowMenu(QMenuBar* bar, MainActions& a)
{
    QMenu* menu = bar->addMenu(QObject::tr("&Window"));
    menu->setObjectName("mnuWindow");
    // This action stands for the whole menu on the bar: MainActions::menuItem finds it as
    // "mnuWindow", and disabling it keeps the menu from opening.
    a.windowMenu = menu->menuAction();
    a.windowMenu->setEnabled(false);
    for (QAction* action : a.windowArrange)
        menu->addAction(action);
    return menu;
}

QMenu* helpMenu(QMenuBar* bar, MainActions& a)
{
    QMenu* menu = bar->addMenu(QObject::tr("&Help"));
    menu->setObjectName("mnuHelp");
    for (QAction* action : a.helpHelp)
        menu->addAction(action);
    menu->addSeparator();
    menu->addAction(a.helpAbout);
    return menu;
}

}

MainMenus BuildMainMenus(QMainWindow* window, MainActions& actions)
{
    QMenuBar* bar = window->menuBar();
    MainMenus menus;
    menus.file = fileMenu(bar, actions);
    menus.edit = editMenu(bar, actions);
    menus.tool = toolMenu(bar, actions);
    menus.window = windowMenu(bar, actions);
    menus.help = helpMenu(bar, actions);
    return menus;
}

QToolBar* BuildToolbar(QMainWindow* window, MainActions& actions)
{
    auto* bar = new QToolBar(QObject::tr("Tool Bar"), window);
    bar->setObjectName("Toolbar1");
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    window->addToolBar(Qt::TopToolBarArea, bar);
    // Groups: file, clipboard, mouse, zoom, option, drawing, reopen.
    const int groupEnds[] = {2, 5, 7, 9, 10, 12};
    int group = 0;
    for (int i = 0; i < static_cast<int>(ToolbarKeys.size()); ++i) {
        QAction* action = actions.button(ToolbarKeys[i]);
        bar->addAction(action);
        bar->widgetForAction(action)->setObjectName(QString::fromUtf8(ToolbarKeys[i].data(),
                                                                      ToolbarKeys[i].size()));
        // The Zoom buttons offer every zoom command on their arrow.
        if (action == actions.toolZoom[0] || action == actions.toolZoom[1]) {
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
                // setMenu does not take ownership, so the button is made the parent and deletes
                // the menu with itself.
                auto* menu = new QMenu(button);
                menu->setObjectName(QString::fromUtf8(ToolbarKeys[i].data(), ToolbarKeys[i].size()) + "Menu");
                addZoomCommands(menu, actions);
                button->setMenu(menu);
                // A click on the button itself still zooms; the arrow beside it opens the menu.
                button->setPopupMode(QToolButton::MenuButtonPopup);
            }
        }
        // The ends are inclusive indexes into ToolbarKeys, so a key added or moved there means new
        // numbers in groupEnds: i = 2 (Print) adds the first separator, i = 12 (Pause) the sixth.
        // group is then 6, and testing it first keeps i = 13 (Reopen) from reading past the array.
        if (group < 6 && i == groupEnds[group]) {
            bar->addSeparator();
            ++group;
        }
    }
    return bar;
}
