// The main window's life (load, resize, unload) and what it offers the
// drawing engine and the command-state table.
#include "shell/MainWindow.h"

#include "dialogs/PrinterDialog.h"
#include "engine/FigureSettings.h"
#include "engine/Pause.h"
#include "figure/FigureWindow.h"
#include "platform/FileWatch.h"
#include "platform/Guard.h"
#include "platform/PictureBox.h"
#include "dialogs/PrinterPage.h"
#include "platform/PrinterSurface.h"
#include "platform/Printers.h"
#include "platform/ProgramIcon.h"
#include "platform/QtPlacedWindow.h"
#include "settings/SettingAccess.h"
#include "shell/FirstPaint.h"
#include "shell/StatusPanels.h"
#include "shell/ToolSwitches.h"
#include "util/AppError.h"
#include "util/Application.h"
#include "util/CommandLine.h"
#include "util/NumberText.h"
#include "util/PaperSizes.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <utility>

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

std::string pdfFolder()
{
    return ReadSetting(keys::PdfFolder, platform::DefaultPdfFolder());
}

}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      actions_(this),
      mdi_(new QMdiArea(this)),
      status_(nullptr),
      printerDialog_(MakePrinterDialog()),
      figures_([this] { return makeFigureWindow(); })
{
    setObjectName("mdiMain");
    setWindowIcon(platform::ProgramIcon());
    mdi_->setObjectName("mdiClient");
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    menus_ = BuildMainMenus(this, actions_);
    commandRows_ = ResolveCommandTable(actions_);
    toolbar_ = BuildToolbar(this, actions_);
    statusBar()->setObjectName("StatusBar1");
    status_ = new StatusPanels(statusBar());
    setAcceptDrops(true);
    addAction(actions_.windowClose);
    connectActions();
    connect(menus_.window, &QMenu::aboutToShow, this, &MainWindow::fillWindowList);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &MainWindow::installActiveFigureSettings);
    // A figure whose picture was scaled to another screen while it was not
    // active is drawn again when it becomes the active one.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { redrawAtNewRatio(activeFigure()); },
            Qt::QueuedConnection);
    liveFiles_ = new platform::FileWatch(this);
    connect(liveFiles_, &platform::FileWatch::settled, this,
            [this](const QString& path) { Guarded([&] { dataFileChanged(path); }); });
    connect(actions_.buttonPause, &QAction::toggled, this, &MainWindow::showPauseHint);
    connect(actions_.toolPause, &QAction::toggled, this, &MainWindow::showPauseHint);
    SetFigureHost(this);
}

MainWindow::~MainWindow()
{
    SetFigureHost(nullptr);
    // The children are hidden after this window's own parts have gone.
    disconnect(mdi_, nullptr, this, nullptr);
    for (int slot = 0; slot <= figures_.upperBound(); ++slot) {
        if (FigureWindow* figure = figures_.existing(slot)) {
            figure->setHost(nullptr);
            disconnect(figure, nullptr, this, nullptr);
        }
    }
}

void MainWindow::connectActions()
{
    auto wire = [this](QAction* action, auto command) {
        connect(action, &QAction::triggered, this, [command] { Guarded(command); });
    };
    const std::array<FileCommand, 4> fileCommands{FileCommand::Open, FileCommand::Save, FileCommand::SaveAs,
                                                  FileCommand::Reopen};   // in the menu's order
    for (int i = 0; i < 4; ++i)
        wire(actions_.fileManage[i], [this, command = fileCommands[i]] { fileManage(command); });
    for (int i = 0; i < 2; ++i)
        wire(actions_.filePrint[i], [this, i] { filePrint(i); });
    wire(actions_.fileExport, [this] { fileExport(); });
    wire(actions_.fileExit, [this] { close(); });
    for (int i = 0; i < 3; ++i)
        wire(actions_.editEdit[i], [this, i] { editEdit(i); });
    for (int i = 0; i < 2; ++i) {
        wire(actions_.toolBar[i], [this, i] { toolBarCommand(i); });
        wire(actions_.toolMouseOperation[i], [this, i] { toolMouseOperation(i); });
        wire(actions_.toolZoom[i], [this, i] { toolZoom(i); });
        wire(i == 0 ? actions_.toolViewBack : actions_.toolViewForward, [this, i] { toolViewStep(i == 0); });
        wire(actions_.helpHelp[i], [this, i] { helpHelp(i); });
    }
    wire(actions_.buttonScroll, [this] { toolMouseOperation(0); });
    wire(actions_.buttonSelect, [this] { toolMouseOperation(1); });
    wire(actions_.buttonStop, [] { StopDrawing(); });
    wire(actions_.toolFit, [this] { toolFit(); });
    wire(actions_.toolZoomSelection, [this] { toolZoomSelection(); });
    wire(actions_.toolActualSize, [this] { toolActualSize(); });
    wire(actions_.toolPause, [this] { toolPauseCommand(); });
    wire(actions_.toolResize, [this] { toolResizeCommand(); });
    wire(actions_.toolOption, [this] { toolOptionCommand(); });
    for (int i = 0; i < 4; ++i)
        wire(actions_.windowArrange[i], [this, i] { windowArrange(i); });
    wire(actions_.windowClose, [this] {
        if (QMdiSubWindow* sub = mdi_->activeSubWindow())
            sub->close();
    });
    for (int i = 0; i < RecentPaths::Capacity; ++i)
        wire(actions_.fileRecentPath[i], [this, i] { recentPathChosen(i); });
    wire(actions_.helpAbout, [this] { helpAbout(); });
}

void MainWindow::load()
{
    restoringPlacement_ = true;
    platform::RestoreWindowPlacement(this, SettingsFileName());
    restoringPlacement_ = false;
    recent_.LoadRecentPaths(SettingsFileName());
    ShowRecentPaths(actions_, recent_);
    setWindowTitle(qs(VersionTitle()));
    actions_.fileExit->setText(qs("E&xit " + Application().title));
    openFigureCount_ = 0;
    applyToolSettings();
    show();
    const int operation = ReadSetting(keys::MouseOperation);
    // A stored operation other than Select opens in Scroll mode.
    toolMouseOperation(operation == 1 ? 1 : 0);
    applyCommandState(CommandState::NoFigure);
    FillPaperSizes();
    loaded_ = true;
    // The command line is one path, whatever blanks it holds, unless the
    // program was given its files one by one. A relative one is made
    // absolute, so that the recent list and the pages to print name the file
    // wherever the program starts next.
    const std::vector<std::string> files = startFiles_.value_or(
        CommandLine().empty() ? std::vector<std::string>{} : std::vector<std::string>{CommandLine()});
    // Asking the printing system can take a while (it loads CUPS, which asks
    // its daemon): an empty window paints first.
    if (files.empty())
        AfterFirstPaint(this, [this] { Guarded([&] { currentPrinter(); }); });
    else
        currentPrinter();
    for (const std::string& path : files) {
        if (unloaded_)
            break;
        openAndDraw(QFileInfo(qs(path)).absoluteFilePath().toStdString());
    }
}

void MainWindow::applyToolSettings()
{
    actions_.toolBar[0]->setChecked(ReadToolSwitch(keys::ToolBar));
    toolbar_->setVisible(actions_.toolBar[0]->isChecked());
    actions_.toolBar[1]->setChecked(ReadToolSwitch(keys::StatusBar));
    statusBar()->setVisible(actions_.toolBar[1]->isChecked());
    actions_.toolPause->setChecked(ReadToolSwitch(keys::Pause));
    actions_.toolResize->setChecked(ReadToolSwitch(keys::Resize));
}

void MainWindow::openHandedFiles(const QStringList& paths)
{
    bringToFront();
    handedFiles_ << paths;
    if (handedFiles_.isEmpty())
        return;
    if (drawing_ || QApplication::activeModalWidget()) {
        QTimer::singleShot(200, this, [this] { openHandedFiles({}); });
        return;
    }
    const QStringList files = std::exchange(handedFiles_, {});
    Guarded([&] { openDroppedFiles(files); });
}

void MainWindow::bringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

FigureWindow* MainWindow::activeFigure() const
{
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    if (!sub)
        sub = mdi_->currentSubWindow();
    return sub ? qobject_cast<FigureWindow*>(sub->widget()) : nullptr;
}

FigureWindow& MainWindow::requireActiveFigure() const
{
    FigureWindow* figure = activeFigure();
    if (!figure)
        throw AppError(err::ObjectNotSet, "no active figure window");
    return *figure;
}

bool MainWindow::selectMode() const
{
    return actions_.toolMouseOperation[0]->isVisible();
}

void MainWindow::setCoordinateText(const std::string& text) { status_->setText("sbrCoordinate", qs(text)); }

void MainWindow::setCopyCaption(bool region)
{
    actions_.editEdit[1]->setText(region ? "&Copy Region" : "&Copy All");
}

void MainWindow::popupEditMenu(const QPoint& globalPosition) { menus_.edit->popup(globalPosition); }

// FigureHost

void MainWindow::setCommandState(CommandState state)
{
    // A drawing that ends after its window was closed may leave no figure.
    if (state == CommandState::Idle && openFigureCount_ == 0)
        state = CommandState::NoFigure;
    drawing_ = state == CommandState::Drawing;
    applyCommandState(state);
    showPauseHint();
}

// A page on the printer belongs to the open figure of its file: closing
// that figure abandons the page.
void MainWindow::drawingStarted(platform::Surface& surface)
{
    drawnFigure_ = surface.isPrinter() ? printedFigure_ : figureOf(surface);
    if (!surface.isPrinter() && drawnFigure_)
        drawnFigure_->setPictureSource(std::nullopt);
}

void MainWindow::drawingComplete(platform::Surface& surface, const DrawingSettings& settings)
{
    FigureWindow* figure = figureOf(surface);
    if (!figure || !drawnSource_ || drawnSource_->first != figure || drawnSource_->second.settings != settings)
        return;
    PictureSource source = drawnSource_->second;
    source.ratio = figure->picMain().devicePixelRatioF();
    source.palette = figure->picMain().palette().cacheKey();
    figure->setPictureSource(std::move(source));
}

void MainWindow::drawingEnded(platform::Surface& surface, const FigureSettingsRecord* drawn)
{
    drawnFigure_ = nullptr;
    if (FigureWindow* figure = figureOf(surface); figure && drawn) {
        recordView(*figure, *drawn);
        figure->setDrawnSettings(*drawn);
    }
    installActiveFigureSettings();
}

FigureWindow* MainWindow::figureOf(const platform::Surface& surface) const
{
    for (int slot = 0; slot <= figures_.upperBound(); ++slot) {
        FigureWindow* figure = figures_.existing(slot);
        if (figure && &figure->picMain() == &surface)
            return figure;
    }
    return nullptr;
}

// The one place where a figure's record becomes the program's: read-out,
// snapping, selection and zoom then act on the figure the user sees.
void MainWindow::installActiveFigureSettings()
{
    FigureWindow* figure = activeFigure();
    if (figure && figure->drawnSettings())
        FigureSettings = *figure->drawnSettings();
}

// While a drawing waits for the user, the status bar says what to do.
void MainWindow::showPauseHint()
{
    QString hint;
    if (drawing_ && actions_.buttonPause->isChecked()) {
        hint = actions_.toolPause->isChecked() ? tr("Paused: any key draws the next step, Esc stops")
                                               : tr("Paused: any key goes on, Esc stops");
    }
    status_->setHint(hint);
}

platform::Surface& MainWindow::printer()
{
    return exportPicture_ ? *exportPicture_ : currentPrinter();
}

platform::PrinterSurface& MainWindow::currentPrinter() const
{
    if (!printer_) {
        printer_ = std::make_unique<platform::PrinterSurface>(platform::DefaultPrinter());
        printer_->setPdfOutputFolder(pdfFolder());
        RestoreBuiltInPage(*printer_);
    }
    if (loaded_ && !startPaperRecorded_) {
        startPaperRecorded_ = true;
        // Every start makes the figure paper the current printer's paper.
        RecordPrinterPaper(*printer_);
    }
    return *printer_;
}

FigureWindow& MainWindow::targetFigure() const { return liveFigure_ ? *liveFigure_ : requireActiveFigure(); }

std::string MainWindow::activeFigurePath() const { return targetFigure().Path(); }

void MainWindow::setActiveFigureCaption(const std::string& caption)
{
    targetFigure().setWindowTitle(qs(caption));
}

platform::Surface& MainWindow::activePicture() { return targetFigure().picMain(); }

std::optional<ZoomView> MainWindow::drawingView(const platform::Surface& surface) const
{
    if (liveFigure_ && &liveFigure_->picMain() == &surface)
        return liveView_;
    return std::nullopt;
}

std::optional<FigureView> MainWindow::figureView(const platform::Surface& picture) const
{
    if (const FigureWindow* figure = figureOf(picture))
        return figure->view();
    return std::nullopt;
}

void MainWindow::setScrollValues(const platform::Surface& picture, int hValue, int vValue)
{
    if (FigureWindow* figure = figureOf(picture))
        figure->setScrollValues(hValue, vValue);
}

bool MainWindow::pauseButtonDown() const { return actions_.buttonPause->isChecked(); }

void MainWindow::setPauseButtonDown(bool down) { actions_.buttonPause->setChecked(down); }

// A file drawn again because it changed is drawn through, not step by step.
bool MainWindow::pauseChecked() const { return !liveFigure_ && actions_.toolPause->isChecked(); }

void MainWindow::waitForEvents()
{
    // Sleep until something arrives, then handle everything that is pending.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

void MainWindow::applyCommandState(CommandState state)
{
    SetCommandState(commandRows_, state);
    status_->setText("sbrCoordinate", QString());
}

void MainWindow::figureUnloaded(FigureWindow* figure)
{
    liveFiles_->unwatch(qs(figure->Path()));
    platform::SaveWindowPlacement(figure, SettingsFileName());
    figure->setClosed(true);
    --openFigureCount_;
    // Closing the figure being drawn stops its drawing, whose end then sets
    // the commands for the windows left. Closing another one leaves the
    // commands to the drawing's end, so that nothing starts a second drawing.
    if (drawing_ && figure == drawnFigure_)
        StopDrawing();
    if (!drawing_)
        applyCommandState(openFigureCount_ > 0 ? CommandState::Idle : CommandState::NoFigure);
    if (!unloaded_)
        activateNextFigure(figure);
}

// The frame leaves no child active when the active one closes; the one the
// user had before it takes its place.
void MainWindow::activateNextFigure(const FigureWindow* closing)
{
    QMdiSubWindow* current = mdi_->currentSubWindow();
    if (current && current->widget() != closing)
        return;
    const auto history = mdi_->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        auto* figure = qobject_cast<FigureWindow*>((*it)->widget());
        if (figure && figure != closing && figure->Loaded() && (*it)->isVisible()) {
            mdi_->setActiveSubWindow(*it);
            return;
        }
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    unloaded_ = true;
    // A drawing waiting in a pause ends first, so that nothing runs on
    // after the window has gone.
    if (drawing_)
        StopDrawing();
    mdi_->closeAllSubWindows();
    // A start ended before its window painted still records its paper.
    if (loaded_)
        Guarded([&] { currentPrinter(); });
    platform::SaveWindowPlacement(this, SettingsFileName());
    recent_.SaveRecentPaths(SettingsFileName());
    event->accept();
    QCoreApplication::quit();
}

// While "&Resize" is unchecked the window goes back to its stored placement
// after any change of size or state; moving it alone is left as it is. The
// restore waits for the event loop, so that it does not fight the change
// still under way.
void MainWindow::keepPlacement()
{
    if (!loaded_ || restoringPlacement_ || placementPending_ || actions_.toolResize->isChecked())
        return;
    placementPending_ = true;
    QTimer::singleShot(0, this, [this] {
        placementPending_ = false;
        if (actions_.toolResize->isChecked())
            return;
        restoringPlacement_ = true;
        Guarded([this] { platform::RestoreWindowPlacement(this, SettingsFileName()); });
        restoringPlacement_ = false;
    });
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    keepPlacement();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        keepPlacement();
}

