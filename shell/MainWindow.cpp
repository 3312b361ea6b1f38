#include "shell/MainWindow.h"

#include "dialogs/PaperSizes.h"
#include "engine/FigureSettings.h"
#include "engine/Pause.h"
#include "figure/FigureWindow.h"
#include "engine/FigureSettings.h"
#include "platform/PictureBox.h"
#include "platform/PrinterSurface.h"
#include "platform/Printers.h"
#include "platform/QtPlacedWindow.h"
#include "platform/Ui.h"
#include "settings/WindowPlacement.h"
#include "shell/FigureFiles.h"
#include "settings/Settings.h"
#include "shell/Guard.h"
#include "shell/StatusPanels.h"
#include "shell/WindowArrangement.h"
#include "util/AppError.h"
#include "util/Application.h"
#include "util/CommandLine.h"
#include "util/NumberText.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace {

const char* const Tool = "Tool";

QString qs(const std::string& text) { return QString::fromStdString(text); }

bool readSwitch(const char* key)
{
    return ReadIniInt(Tool, key, -1, SettingsFileName()) != 0;
}

void writeSwitch(const char* key, bool on)
{
    WriteIni(Tool, key, on ? "-1" : "0", SettingsFileName());
}

void savePlacement(QWidget* window)
{
    platform::QtPlacedWindow placed(window);
    SaveFormPlacement(placed, SettingsFileName());
}

void restorePlacement(QWidget* window)
{
    platform::QtPlacedWindow placed(window);
    RestoreFormPlacement(placed, SettingsFileName());
}

std::string pdfFolder()
{
    return ReadIniString("Printer", "PdfFolder", platform::DefaultPdfFolder(), SettingsFileName());
}

}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      actions_(this),
      mdi_(new QMdiArea(this)),
      status_(nullptr),
      printer_(std::make_unique<platform::PrinterSurface>(platform::DefaultPrinter())),
      figures_([this] { return makeFigureWindow(); })
{
    setObjectName("mdiMain");
    printer_->setPdfOutputFolder(pdfFolder());
    mdi_->setObjectName("mdiClient");
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    menus_ = BuildMainMenus(this, actions_);
    toolbar_ = BuildToolbar(this, actions_);
    statusBar()->setObjectName("StatusBar1");
    status_ = new StatusPanels(statusBar());
    setAcceptDrops(true);
    connectActions();
    connect(menus_.window, &QMenu::aboutToShow, this, &MainWindow::fillWindowList);
    SetFigureHost(this);
}

MainWindow::~MainWindow()
{
    SetFigureHost(nullptr);
}

void MainWindow::connectActions()
{
    auto wire = [this](QAction* action, auto command) {
        connect(action, &QAction::triggered, this, [command] { Guarded(command); });
    };
    for (int i = 0; i < 4; ++i)
        wire(actions_.fileManage[i], [this, i] { fileManage(i); });
    for (int i = 0; i < 2; ++i)
        wire(actions_.filePrint[i], [this, i] { filePrint(i); });
    wire(actions_.fileExit, [this] { close(); });
    for (int i = 0; i < 3; ++i)
        wire(actions_.editEdit[i], [this, i] { editEdit(i); });
    for (int i = 0; i < 2; ++i) {
        wire(actions_.toolBar[i], [this, i] { toolBarCommand(i); });
        wire(actions_.toolMouseOperation[i], [this, i] { toolMouseOperation(i); });
        wire(actions_.toolZoom[i], [this, i] { toolZoom(i); });
        wire(actions_.helpHelp[i], [this, i] { helpHelp(i); });
    }
    wire(actions_.buttonScroll, [this] { toolMouseOperation(0); });
    wire(actions_.buttonSelect, [this] { toolMouseOperation(1); });
    wire(actions_.buttonStop, [] { StopDrawing(); });
    wire(actions_.toolPause, [this] { toolPauseCommand(); });
    wire(actions_.toolResize, [this] { toolResizeCommand(); });
    wire(actions_.toolOption, [this] { toolOptionCommand(); });
    for (int i = 0; i < 4; ++i)
        wire(actions_.windowArrange[i], [this, i] { windowArrange(i); });
    for (int i = 0; i < RecentPaths::Capacity; ++i)
        wire(actions_.fileRecentPath[i], [this, i] { recentPathChosen(i); });
    wire(actions_.helpAbout, [this] { helpAbout(); });
}

void MainWindow::load()
{
    restoringPlacement_ = true;
    restorePlacement(this);
    restoringPlacement_ = false;
    recent_.LoadRecentPaths(SettingsFileName());
    ShowRecentPaths(actions_, recent_);
    setWindowTitle(qs(VersionTitle()));
    actions_.fileExit->setText(qs("E&xit " + Application().title));
    openFigureCount_ = 0;
    applyToolSettings();
    show();
    const int operation = ReadIniInt(Tool, "MouseOperation", 0, SettingsFileName());
    // A stored operation other than Select opens in Scroll mode.
    toolMouseOperation(operation == 1 ? 1 : 0);
    SetCommandState(*this, CommandState::NoFigure);
    FillPaperSizes();
    recordPrinterPaper();
    loaded_ = true;
    // The command line is one path, whatever blanks it holds.
    if (!CommandLine().empty())
        openAndDraw(CommandLine());
}

void MainWindow::applyToolSettings()
{
    actions_.toolBar[0]->setChecked(readSwitch("ToolBar"));
    toolbar_->setVisible(actions_.toolBar[0]->isChecked());
    actions_.toolBar[1]->setChecked(readSwitch("StatusBar"));
    statusBar()->setVisible(actions_.toolBar[1]->isChecked());
    actions_.toolPause->setChecked(readSwitch("Pause"));
    actions_.toolResize->setChecked(readSwitch("Resize"));
}

// Every start makes the figure paper the current printer's paper, in the
// printer's orientation. A paper code outside the catalogue leaves the
// stored size as it was.
void MainWindow::recordPrinterPaper()
{
    const int code = printer_->paperSize();
    if (!PaperSizes.contains(code))
        return;
    const PaperSizeEntry& paper = PaperSizes[code];
    const bool landscape = printer_->orientation() == 2;
    WriteIni("Obj", "Width", SingleText(landscape ? paper.height : paper.width), SettingsFileName());
    WriteIni("Obj", "Height", SingleText(landscape ? paper.width : paper.height), SettingsFileName());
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
    drawing_ = state == CommandState::Drawing;
    SetCommandState(*this, state);
}

platform::Surface& MainWindow::printer() { return *printer_; }

std::string MainWindow::activeFigurePath() const { return requireActiveFigure().Path(); }

void MainWindow::setActiveFigureCaption(const std::string& caption)
{
    requireActiveFigure().setWindowTitle(qs(caption));
}

platform::Surface& MainWindow::activePicture() { return requireActiveFigure().picMain(); }

bool MainWindow::pauseButtonDown() const { return actions_.buttonPause->isChecked(); }

void MainWindow::setPauseButtonDown(bool down) { actions_.buttonPause->setChecked(down); }

bool MainWindow::pauseChecked() const { return actions_.toolPause->isChecked(); }

void MainWindow::waitForEvents()
{
    // Sleep until something arrives, then handle everything that is pending.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

// CommandControls

void MainWindow::setMenuEnabled(std::string_view menu, int index, bool enabled)
{
    if (QAction* action = actions_.menuItem(menu, index))
        action->setEnabled(enabled);
}

bool MainWindow::menuEnabled(std::string_view menu, int index) const
{
    QAction* action = actions_.menuItem(menu, index);
    return action && action->isEnabled();
}

void MainWindow::setButtonEnabled(std::string_view key, bool enabled)
{
    if (QAction* action = actions_.button(key))
        action->setEnabled(enabled);
}

void MainWindow::setPanelText(std::string_view key, const std::string& text)
{
    status_->setText(key, qs(text));
}

// Commands

platform::FileDialogRequest MainWindow::fileDialog(const char* title, const std::string& fileName) const
{
    platform::FileDialogRequest request;
    request.defaultExt = "dat";
    request.fileName = fileName;
    request.title = title;
    request.filter = InputFileFilter(request.defaultExt);
    request.filterIndex = 1;
    request.hideReadOnly = true;
    return request;
}

void MainWindow::fileManage(int index)
{
    switch (index) {
    case 0: {
        std::string chosen;
        try {
            chosen = platform::ui().openFileName(fileDialog("Open", "*." + std::string("dat")));
        } catch (const AppError&) {
            return;   // cancelled
        }
        openAndDraw(chosen);
        break;
    }
    case 1: {
        const std::string path = requireActiveFigure().Path();
        if (ReadFigureFile(*this, path))
            SaveFigureFile(path);
        break;
    }
    case 2: {
        const std::string path = requireActiveFigure().Path();
        auto request = fileDialog("Save As", path);
        request.promptOverwrite = true;
        std::string chosen;
        try {
            chosen = platform::ui().saveFileName(request);
        } catch (const AppError&) {
            return;
        }
        // The window keeps the file it was opened from.
        if (ReadFigureFile(*this, path))
            SaveFigureFile(chosen);
        break;
    }
    case 3: {
        FigureWindow& figure = requireActiveFigure();
        if (ReadFigureFile(*this, figure.Path()))
            DrawFigure(requireActiveFigure().picMain());
        break;
    }
    default: throw AppError(err::Internal, "file command");
    }
}

void MainWindow::openAndDraw(const std::string& path)
{
    if (OpenFigure(*this, path))
        DrawFigure(requireActiveFigure().picMain());
}

void MainWindow::recentPathChosen(int entry)
{
    openAndDraw(RecentEntryPath(actions_, entry));
}

void MainWindow::openDroppedFiles(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (QFileInfo(path).isDir())
            continue;
        openAndDraw(path.toStdString());
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Like the Open command, a drop waits until no drawing runs.
    if (!drawing_ && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    if (drawing_)
        return;
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    event->acceptProposedAction();
    Guarded([&] { openDroppedFiles(paths); });
}

FigureWindow* MainWindow::makeFigureWindow()
{
    auto* figure = new FigureWindow;
    QMdiSubWindow* sub = mdi_->addSubWindow(figure);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->hide();
    connect(figure, &FigureWindow::unloaded, this, &MainWindow::figureUnloaded);
    figure->setHost(this);
    return figure;
}

void MainWindow::showFigure(int slot, const std::string& path)
{
    FigureWindow& figure = figures_.window(slot);
    figure.setTag(slot);
    figure.load();
    auto* sub = qobject_cast<QMdiSubWindow*>(figure.parentWidget());
    if (sub && !sub->property("sized").toBool()) {
        // A new child takes two thirds of the client area, as the frame's
        // default child placement does.
        const QSize area = mdi_->viewport()->size();
        sub->resize(std::max(320, area.width() * 2 / 3), std::max(240, area.height() * 2 / 3));
        sub->setProperty("sized", true);
    }
    restorePlacement(&figure);
    figure.setPath(path);
    figure.setClosed(false);
    figure.show();
    if (sub) {
        sub->show();
        mdi_->setActiveSubWindow(sub);
    }
    figure.LayoutFigureWindow();
    ++openFigureCount_;
    focusActiveFigure();
}

void MainWindow::focusActiveFigure()
{
    if (FigureWindow* figure = activeFigure())
        figure->setFocus();
}

void MainWindow::addRecentPath(const std::string& path)
{
    recent_.AddRecentPath(path);
    ShowRecentPaths(actions_, recent_);
}

void MainWindow::removeRecentPath(const std::string& path)
{
    if (recent_.RemoveRecentPath(path))
        ShowRecentPaths(actions_, recent_);
}

void MainWindow::filePrint(int index)
{
    if (index == 2)
        index = 1;
    if (index < 0 || index > 1)
        throw AppError(err::Internal, "print command");
}

void MainWindow::editEdit(int index)
{
    switch (index) {
    case 0:   // cut and paste have nothing to act on
    case 2: break;
    case 1: requireActiveFigure().CopyToClipboard(); break;
    default: throw AppError(err::Internal, "edit command");
    }
}

void MainWindow::toolBarCommand(int index)
{
    // The action has already flipped its own check mark.
    const bool on = actions_.toolBar[index]->isChecked();
    if (index == 0) {
        toolbar_->setVisible(on);
        writeSwitch("ToolBar", on);
    } else {
        statusBar()->setVisible(on);
        writeSwitch("StatusBar", on);
    }
}

void MainWindow::toolMouseOperation(int index)
{
    if (index != 0 && index != 1)
        throw AppError(err::Internal, "mouse operation");
    const bool select = index == 1;
    actions_.buttonScroll->setChecked(!select);
    actions_.buttonSelect->setChecked(select);
    actions_.toolMouseOperation[0]->setVisible(select);
    actions_.toolMouseOperation[1]->setVisible(!select);
    WriteIni(Tool, "MouseOperation", std::to_string(index), SettingsFileName());
}

// Zooming adds or takes one step; a factor that would become 0 jumps over it.
float ZoomedFactor(float factor, float step, bool in)
{
    const double sum = in ? double(factor) + step : double(factor) - step;
    const float t = static_cast<float>(sum);
    if (t != 0)
        return t;
    return static_cast<float>(in ? double(factor) + 2.0 * step : double(factor) - 2.0 * step);
}

void MainWindow::toolZoom(int index)
{
    if (index != 0 && index != 1)
        throw AppError(err::Internal, "zoom command");
    const bool in = index == 0;
    const auto& fs = FigureSettings;
    WriteIni("Obj", "ZoomFactorX", SingleText(ZoomedFactor(fs.ZoomFactorX, fs.ZoomStepX, in)), SettingsFileName());
    WriteIni("Obj", "ZoomFactorY", SingleText(ZoomedFactor(fs.ZoomFactorY, fs.ZoomStepY, in)), SettingsFileName());
    fileManage(3);
}

void MainWindow::toolPauseCommand()
{
    writeSwitch("Pause", actions_.toolPause->isChecked());
}

void MainWindow::toolResizeCommand()
{
    writeSwitch("Resize", actions_.toolResize->isChecked());
    // The placement at this moment is the one that resizes return to.
    if (!actions_.toolResize->isChecked())
        savePlacement(this);
}

void MainWindow::toolOptionCommand() {}

void MainWindow::windowArrange(int index)
{
    switch (index) {
    case 0: mdi_->cascadeSubWindows(); break;
    case 1: ArrangeSubWindows(*mdi_, Arrangement::Stacked); break;
    case 2: ArrangeSubWindows(*mdi_, Arrangement::SideBySide); break;
    case 3: ArrangeSubWindows(*mdi_, Arrangement::Icons); break;
    default: throw AppError(err::Internal, "window arrangement");
    }
}

// The Window menu lists the open figure windows after its arrangements.
void MainWindow::fillWindowList()
{
    for (QAction* action : menus_.window->actions()) {
        if (action->property("windowList").toBool())
            delete action;
    }
    const auto windows = mdi_->subWindowList();
    int number = 0;
    for (QMdiSubWindow* sub : windows) {
        if (!sub->isVisible())
            continue;
        if (number == 0) {
            QAction* separator = menus_.window->addSeparator();
            separator->setProperty("windowList", true);
        }
        ++number;
        QString caption = sub->windowTitle();
        caption.replace(u'&', QStringLiteral("&&"));
        QAction* entry = menus_.window->addAction(
            (number < 10 ? QStringLiteral("&%1 ").arg(number) : QStringLiteral("%1 ").arg(number)) + caption);
        entry->setProperty("windowList", true);
        entry->setCheckable(true);
        entry->setChecked(sub == mdi_->currentSubWindow());
        connect(entry, &QAction::triggered, this, [this, sub] { mdi_->setActiveSubWindow(sub); });
    }
}

void MainWindow::helpHelp(int index)
{
    if (index == 0) {
        const std::string& file = Application().helpFile;
        if (file.empty() || !QFileInfo(qs(file)).isFile()) {
            platform::Notice("Help is not available now.");
            return;
        }
        QDesktopServices::openUrl(QUrl::fromLocalFile(qs(file)));
    } else if (index == 1) {
        const std::string address = ReadIniString("Help", "HomePage", "", SettingsFileName());
        if (address.empty()) {
            platform::Notice("Home page is not available now.");
            return;
        }
        QDesktopServices::openUrl(QUrl(qs(address)));
    } else {
        throw AppError(err::Internal, "help command");
    }
}

void MainWindow::helpAbout() {}

void MainWindow::figureUnloaded(FigureWindow* figure)
{
    if (figure->Closed())
        return;   // a window closed before is not unloaded again
    savePlacement(figure);
    figure->setClosed(true);
    --openFigureCount_;
    SetCommandState(*this, openFigureCount_ > 0 ? CommandState::Idle : CommandState::NoFigure);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A drawing waiting in a pause ends first, so that nothing runs on
    // after the window has gone.
    if (drawing_)
        StopDrawing();
    mdi_->closeAllSubWindows();
    savePlacement(this);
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
        Guarded([this] { restorePlacement(this); });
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
