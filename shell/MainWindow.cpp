#include "shell/MainWindow.h"

#include "dialogs/PaperSizes.h"
#include "engine/FigureSettings.h"
#include "engine/Pause.h"
#include "figure/FigureWindow.h"
#include "platform/PictureBox.h"
#include "platform/PrinterSurface.h"
#include "platform/Printers.h"
#include "platform/Ui.h"
#include "settings/Settings.h"
#include "shell/Guard.h"
#include "shell/StatusPanels.h"
#include "shell/WindowArrangement.h"
#include "util/AppError.h"
#include "util/Application.h"
#include "util/NumberText.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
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
      printer_(std::make_unique<platform::PrinterSurface>(platform::DefaultPrinter()))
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
    wire(actions_.helpAbout, [this] { helpAbout(); });
}

void MainWindow::load()
{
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

void MainWindow::fileManage(int index)
{
    if (index < 0 || index > 3)
        throw AppError(err::Internal, "file command");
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
    if (index < 0 || index > 2)
        throw AppError(err::Internal, "edit command");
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

void MainWindow::toolZoom(int index)
{
    if (index != 0 && index != 1)
        throw AppError(err::Internal, "zoom command");
}

void MainWindow::toolPauseCommand()
{
    writeSwitch("Pause", actions_.toolPause->isChecked());
}

void MainWindow::toolResizeCommand()
{
    writeSwitch("Resize", actions_.toolResize->isChecked());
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

void MainWindow::figureUnloaded(FigureWindow*)
{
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
    event->accept();
    QCoreApplication::quit();
}
