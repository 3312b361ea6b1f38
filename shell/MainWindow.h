#pragma once
// mdiMain: the program's one top-level window, a multiple-document frame with
// the menus, the tool bar Toolbar1 and the status bar StatusBar1. It owns the
// figure windows and the current printer, and is the drawing engine's host.
#include "engine/FigureHost.h"
#include "shell/CommandState.h"
#include "shell/MainActions.h"
#include "shell/MainMenus.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class FigureWindow;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class StatusPanels;

namespace platform {
class PrinterSurface;
class Surface;
}

class MainWindow : public QMainWindow, public FigureHost, public CommandControls {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start sequence: settings, captions, tool settings, command state,
    // paper; shows the window.
    void load();
    void bringToFront();

    MainActions& actions() { return actions_; }
    const MainMenus& menus() const { return menus_; }
    QMdiArea& mdiArea() const { return *mdi_; }
    QToolBar& toolbar() const { return *toolbar_; }
    StatusPanels& status() const { return *status_; }
    platform::PrinterSurface& currentPrinter() const { return *printer_; }

    // The active figure window, or nullptr when none is open.
    FigureWindow* activeFigure() const;
    int openFigureCount() const { return openFigureCount_; }
    // Select mode is on exactly while the menu offers "Mouse Scrol&l".
    bool selectMode() const;

    // FigureHost
    void setCommandState(CommandState state) override;
    platform::Surface& printer() override;
    std::string activeFigurePath() const override;
    void setActiveFigureCaption(const std::string& caption) override;
    platform::Surface& activePicture() override;
    bool pauseButtonDown() const override;
    void setPauseButtonDown(bool down) override;
    bool pauseChecked() const override;
    void waitForEvents() override;

    // CommandControls
    void setMenuEnabled(std::string_view menu, int index, bool enabled) override;
    bool menuEnabled(std::string_view menu, int index) const override;
    void setButtonEnabled(std::string_view key, bool enabled) override;
    void setPanelText(std::string_view key, const std::string& text) override;

    // The commands, by the index of their control arrays.
    void fileManage(int index);
    void filePrint(int index);
    void editEdit(int index);
    void toolBarCommand(int index);
    void toolMouseOperation(int index);
    void toolZoom(int index);
    void toolPauseCommand();
    void toolResizeCommand();
    void toolOptionCommand();
    void windowArrange(int index);
    void helpHelp(int index);
    void helpAbout();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void connectActions();
    void applyToolSettings();
    void recordPrinterPaper();
    void figureUnloaded(FigureWindow* window);
    FigureWindow& requireActiveFigure() const;

    MainActions actions_;
    MainMenus menus_;
    QMdiArea* mdi_;
    QToolBar* toolbar_;
    StatusPanels* status_;
    std::unique_ptr<platform::PrinterSurface> printer_;
    int openFigureCount_ = 0;
    bool drawing_ = false;
};
