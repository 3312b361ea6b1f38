#pragma once
// Every command of the main window, made once. Menus and the tool bar share
// these actions; control arrays are arrays, indexed as the menu designs them.
#include <QObject>

#include <array>
#include <string_view>

class QAction;

struct MainActions {
    explicit MainActions(QObject* owner);

    // File
    std::array<QAction*, 4> fileManage{};      // "&Open...", "&Save", "Save &As...", "R&eopen"
    std::array<QAction*, 2> filePrint{};       // "P&rinter Setup...", "&Print..."
    QAction* fileExport = nullptr;             // "Expor&t Picture..."
    QAction* fileRecentPathSepa = nullptr;
    std::array<QAction*, 5> fileRecentPath{};
    QAction* fileExit = nullptr;
    // Edit
    std::array<QAction*, 3> editEdit{};        // "Cu&t", "&Copy All", "&Paste"
    // Tool
    std::array<QAction*, 2> toolBar{};         // "&Tool Bar", "&Status Bar"
    std::array<QAction*, 2> toolMouseOperation{};   // "Mouse Scrol&l", "Mouse Selec&t"
    std::array<QAction*, 2> toolZoom{};        // "Zoom&+", "Zoom&-"
    // The views of the active figure, also on the Zoom buttons' menus.
    QAction* toolFit = nullptr;                // "&Fit"
    QAction* toolZoomSelection = nullptr;      // "Zoom to Selectio&n"
    QAction* toolActualSize = nullptr;         // "&Actual Size"
    QAction* toolViewBack = nullptr;           // "&Back"
    QAction* toolViewForward = nullptr;        // "For&ward"
    QAction* toolPause = nullptr;
    QAction* toolResize = nullptr;
    QAction* toolOption = nullptr;
    // Window: the menu itself (made by the menu bar) and its arrangements
    QAction* windowMenu = nullptr;
    std::array<QAction*, 4> windowArrange{};   // "&Cascade", "&Tile Vertical", "Tile &Horizontal", "&Arrange Icon"
    // Ctrl+F4, in no menu: closes the active figure, as the figure's own
    // Ctrl+W does.
    QAction* windowClose = nullptr;
    // Help
    std::array<QAction*, 2> helpHelp{};        // "&Help", "Home &Page"
    QAction* helpAbout = nullptr;
    // Tool bar buttons of their own: the mouse operation shows its pressed
    // state on the bar while the menu offers only the other operation.
    QAction* buttonScroll = nullptr;
    QAction* buttonSelect = nullptr;
    QAction* buttonStop = nullptr;
    QAction* buttonPause = nullptr;

    // A menu item by its design name and index (-1 for a single item).
    QAction* menuItem(std::string_view name, int index) const;
    // A tool bar button by its key ("Open", "Save", ... "Reopen").
    QAction* button(std::string_view key) const;
};

// The keys of the tool bar's buttons, in their order.
inline constexpr std::array<std::string_view, 14> ToolbarKeys{
    "Open", "Save", "Print", "Cut", "Copy", "Paste", "Scroll", "Select",
    "Zoom+", "Zoom-", "Option", "Stop", "Pause", "Reopen"};
