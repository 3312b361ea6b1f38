#pragma once
// mdiMain: the program's one top-level window, a multiple-document frame with
// the menus, the tool bar Toolbar1 and the status bar StatusBar1. It owns the
// figure windows and the current printer, and is the drawing engine's host.
#include "engine/FigureHost.h"
#include "figure/FigureRegistry.h"
#include "figure/PictureSource.h"
#include "figure/FigureWindowHost.h"
#include "shell/CommandState.h"
#include "shell/MainActions.h"
#include "shell/MainMenus.h"
#include "shell/RecentPaths.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class FigureWindow;
class OptionDialog;
class PrinterDialog;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class StatusPanels;

namespace platform {
class FileWatch;
class PrinterSurface;
class Surface;
struct FileDialogRequest;
}

// The zoom commands' rule: the factor plus (in) or minus (out) the step,
// summed in double precision and rounded to single; 0 is jumped over. None
// when the result lies beyond the single range.
std::optional<float> ZoomedFactor(float factor, float step, bool in);

// File > Open..., Save, Save As... and Reopen.
enum class FileCommand { Open, Save, SaveAs, Reopen };

class MainWindow : public QMainWindow,
                   public FigureHost,
                   public FigureWindowHost {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start sequence: settings, captions, tool settings, command state,
    // paper; shows the window.
    void load();
    // The data files the load opens, in place of the command line's one path.
    void setStartFiles(std::vector<std::string> paths) { startFiles_ = std::move(paths); }
    void bringToFront();
    // Comes to the front and opens each file, as a later instance asks: at
    // once, or once no drawing runs and no dialog is open.
    void openHandedFiles(const QStringList& paths);
    // True once the window has been closed: its unload has ended the
    // program, even when that happened inside load().
    bool unloaded() const { return unloaded_; }

    MainActions& actions() { return actions_; }
    const MainMenus& menus() const { return menus_; }
    QMdiArea& mdiArea() const { return *mdi_; }
    QToolBar& toolbar() const { return *toolbar_; }
    StatusPanels& status() const { return *status_; }
    // The current printer, asked of the system at its first use; a start
    // without files leaves that until the window has painted. Once the
    // window is loaded, the first use also makes the figure paper the
    // printer's paper, as every start does.
    platform::PrinterSurface& currentPrinter() const;
    // The printer dialog that the options dialog and printer setup show.
    PrinterDialog& printerDialog() const { return *printerDialog_; }

    // The active figure window, or nullptr when none is open.
    FigureWindow* activeFigure() const override;
    int openFigureCount() const { return openFigureCount_; }
    FigureRegistry& figures() { return figures_; }
    const RecentPaths& recentPaths() const { return recent_; }

    // The slot's window shows the file as the active figure window.
    void showFigure(int slot, const std::string& path);
    void focusActiveFigure();
    void addRecentPath(const std::string& path);
    void removeRecentPath(const std::string& path);
    // Opens and draws each file in its own window, in order; folders are skipped.
    void openDroppedFiles(const QStringList& paths);
    // FigureWindowHost
    bool selectMode() const override;
    void setCoordinateText(const std::string& text) override;
    void setCopyCaption(bool region) override;
    void popupEditMenu(const QPoint& globalPosition) override;
    void zoomStep(bool in, const QPointF& at) override;

    // FigureHost
    void setCommandState(CommandState state) override;
    void drawingStarted(platform::Surface& surface) override;
    void drawingEnded(platform::Surface& surface, const FigureSettingsRecord* drawn) override;
    void drawingComplete(platform::Surface& surface, const DrawingSettings& settings) override;
    platform::Surface& printer() override;
    bool hasActiveFigure() const override { return activeFigure() != nullptr; }
    std::string activeFigurePath() const override;
    void setActiveFigureCaption(const std::string& caption) override;
    platform::Surface& activePicture() override;
    std::optional<FigureView> figureView(const platform::Surface& picture) const override;
    void setScrollValues(const platform::Surface& picture, int hValue, int vValue) override;
    bool pauseButtonDown() const override;
    void setPauseButtonDown(bool down) override;
    bool pauseChecked() const override;
    std::optional<ZoomView> drawingView(const platform::Surface& surface) const override;
    void waitForEvents() override;

    // The commands, by the index of their control arrays, or by name.
    void fileManage(FileCommand command);
    void filePrint(int index);
    // The active figure into a PNG, SVG or PDF file, drawn as the current
    // printer would print it.
    void fileExport();
    void editEdit(int index);
    void toolBarCommand(int index);
    void toolMouseOperation(int index);
    void toolZoom(int index);
    void toolFit();
    void toolZoomSelection();
    void toolActualSize();
    void toolViewStep(bool back);
    void toolPauseCommand();
    void toolResizeCommand();
    void toolOptionCommand();
    void windowArrange(int index);
    void helpHelp(int index);
    void helpAbout();
    void recentPathChosen(int entry);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void connectActions();
    void applyToolSettings();
    void figureUnloaded(FigureWindow* window);
    FigureWindow* figureOf(const platform::Surface& surface) const;
    // The open figure of a data file; none when it is not open.
    FigureWindow* openFigureOf(const std::string& path) const;
    // The active figure's own record becomes the program-wide FigureSettings.
    void installActiveFigureSettings();
    void activateNextFigure(const FigureWindow* closing);
    void placeNewFigure(QMdiSubWindow& sub);
    void showPauseHint();
    void keepPlacement();
    void fillWindowList();
    FigureWindow& requireActiveFigure() const;
    FigureWindow* makeFigureWindow();
    void openAndDraw(const std::string& path);
    // Draws the active figure, which was read from its file just now; source
    // is the figure's as it was before the read.
    void drawActiveFigure(FigureWindow& figure, std::optional<PictureSource> source);
    // A drawing of the figure now, with "&Pause" off, would draw the picture
    // it already shows.
    bool keepsItsPicture(const FigureWindow& figure) const;
    void printerSetup();
    void printChosenFigures();
    // Fills the options dialog's pages with the open figures, the active one
    // checked.
    void addOpenFigures(OptionDialog& dialog);
    // A picture only scaled to a new device pixel ratio is drawn again at
    // it, as Reopen draws, once its window is the active one and no drawing runs.
    void redrawAtNewRatio(FigureWindow* figure);
    // The active figure's view with a zoom step; none when it is refused.
    std::optional<ZoomView> zoomedView(bool in) const;
    void writeView(const ZoomView& view);
    // Writes the view and draws the active figure in it.
    void showView(const ZoomView& view);
    void recordView(FigureWindow& figure, const FigureSettingsRecord& drawn);
    // Before a file's first drawing: fitted when it lies beside the paper.
    // True when it wrote a fitted view.
    bool fitIfOffPaper(const std::string& path);
    bool fitOffPaperDrawing(const std::string& path);
    // A watched data file has changed and been quiet since.
    void dataFileChanged(const QString& path);
    void redrawChangedFile(FigureWindow& figure);
    // The figure an engine's drawing is for: the one drawn again for its
    // changed file, else the active one.
    FigureWindow& targetFigure() const;
    platform::FileDialogRequest fileDialog(const char* title, const std::string& fileName) const;
    // The command-state table's row for the state, then an empty coordinate read-out.
    void applyCommandState(CommandState state);

    MainActions actions_;
    MainMenus menus_;
    std::vector<CommandRow> commandRows_;   // resolved once the menus are made
    QMdiArea* mdi_;
    QToolBar* toolbar_;
    StatusPanels* status_;
    mutable std::unique_ptr<platform::PrinterSurface> printer_;
    mutable bool startPaperRecorded_ = false;
    std::unique_ptr<PrinterDialog> printerDialog_;
    FigureRegistry figures_;
    RecentPaths recent_;
    int openFigureCount_ = 0;
    bool drawing_ = false;
    std::optional<std::vector<std::string>> startFiles_;
    QStringList handedFiles_;   // waiting for the drawing or the dialog to end
    FigureWindow* drawnFigure_ = nullptr;   // the figure a running drawing is drawing
    FigureWindow* printedFigure_ = nullptr; // the open figure whose file is being printed
    // The figure drawActiveFigure() draws, with the source its picture
    // gets when the drawing runs to its end from the same settings.
    std::optional<std::pair<FigureWindow*, PictureSource>> drawnSource_;
    // The picture file an export draws into, the printer of its drawing.
    platform::Surface* exportPicture_ = nullptr;
    bool unloaded_ = false;
    bool navigating_ = false;
    platform::FileWatch* liveFiles_ = nullptr;
    FigureWindow* liveFigure_ = nullptr;   // drawn again in its own view
    std::optional<ZoomView> liveView_;   // Back or Forward draws: no new history
    bool loaded_ = false;
    bool restoringPlacement_ = false;
    bool placementPending_ = false;
};
