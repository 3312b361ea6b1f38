#pragma once
// The main window's menu tree and tool bar, laid out from its shared actions.
struct MainActions;
class QMainWindow;
class QMenu;
class QToolBar;

struct MainMenus {
    QMenu* file = nullptr;
    QMenu* edit = nullptr;
    QMenu* tool = nullptr;
    QMenu* window = nullptr;
    QMenu* help = nullptr;
};

MainMenus BuildMainMenus(QMainWindow* window, MainActions& actions);
QToolBar* BuildToolbar(QMainWindow* window, MainActions& actions);
