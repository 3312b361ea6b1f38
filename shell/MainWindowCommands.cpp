// The main window's menu and tool bar commands, by the index of their
// control arrays.
#include "shell/MainWindow.h"

#include "dialogs/AboutDialog.h"
#include "dialogs/HomePage.h"
#include "dialogs/OptionDialog.h"
#include "engine/FigureSettings.h"
#include "figure/FigureWindow.h"
#include "platform/HostFacts.h"
#include "platform/Launcher.h"
#include "platform/QtPlacedWindow.h"
#include "platform/Ui.h"
#include "settings/SettingAccess.h"
#include "shell/StatusPanels.h"
#include "shell/ToolSwitches.h"
#include "shell/WindowArrangement.h"
#include "util/AppError.h"
#include "util/Application.h"
#include "util/NumberText.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

// Only index 1 does anything: 0 and 2 are accepted and ignored, and any other index raises an
// internal error. The copy reports by its result whether there was anything in the region to copy.
void MainWindow::editEdit(int index)
{
    switch (index) {
    case 0:   // cut and paste have nothing to act on
    case 2: break;
    case 1:
        if (requireActiveFigure().CopyToClipboard()) {
            // An empty text replaces the hint that an earlier refused copy may have left in the
            // status bar.
            status_->setHint({});
        } else {
            platform::ui().beep();
            status_->setHint(tr("The region is empty: nothing was copied"));
        }
        break;
    default: throw AppError(err::Internal, "edit command");
    }
}

// Index 0 switches the tool bar, any other the status bar. The index is used on the action array
// before it is tested, so it must be a valid position there. The visible state and the stored
// switch are both taken from the check mark, which keeps the three in step.
void MainWindow::toolBarCommand(int index)
{
    // The action has already flipped its own check mark.
    const bool on = actions_.toolBar[index]->isChecked();
    if (index == 0) {
        toolbar_->setVisible(on);
        WriteToolSwitch(keys::ToolBar, on);
    } else {
        statusBar()->setVisible(on);
        WriteToolSwitch(keys::StatusBar, on);
    }
}

void MainWindow::toolMouseOperation(int index)
{
    // Tested before anything is changed, so a bad index leaves buttons, menu entries and the
    // stored setting as they were.
    if (index != 0 && index != 1)
        throw AppError(err::Internal, "mouse operation");
    const bool select = index == 1;
    actions_.buttonScroll->setChecked(!select);
    actions_.buttonSelect->setChecked(select);
    // The menu shows only the entry for the mode not in force. With index 1, selecting, entry 0 is
    // visible and entry 1 hidden; with index 0 it is the other way round.
    actions_.toolMouseOperation[0]->setVisible(select);
    actions_.toolMouseOperation[1]->setVisible(!select);
    WriteSetting(keys::MouseOperation, std::to_string(index));
}

void MainWindow::toolPauseCommand()
{
    WriteToolSwitch(keys::Pause, actions_.toolPause->isChecked());
}

void MainWindow::toolResizeCommand()
{
    WriteToolSwitch(keys::Resize, actions_.toolResize->isChecked());
    // The placement at this moment is the one that resizes return to.
    if (!actions_.toolResize->isChecked())
        platform::SaveWindowPlacement(this, SettingsFileName());
}

// The options dialog with the open figures as its pages, the active one
// checked; after OK the active figure is drawn again with the new settings.
void MainWindow::toolOptionCommand()
{
    OptionDialog dialog(this, *printerDialog_, currentPrinter());
    dialog.setWindowTitle("Option");
    addOpenFigures(dialog);
    dialog.exec();
    // A changed printer page calls for a new drawing even when the dialog did not end with OK.
    // Without an open figure there is nothing to reopen, so the command stops here.
    if ((dialog.outcome() == 0 || dialog.printerPageChanged()) && openFigureCount_ > 0)
        fileManage(FileCommand::Reopen);
}

void MainWindow::addOpenFigures(OptionDialog& dialog)
{
    const FigureWindow* active = activeFigure();
    if (!active)
        return;
    // The slots below the spare; a slot whose open failed holds a window
    // that was never loaded, which is no open figure.
    for (int slot = 0; slot < figures_.upperBound(); ++slot) {
        const FigureWindow* figure = figures_.existing(slot);
        // A window's tag is its slot number, so exactly the active figure's page is checked: with
        // an active tag of 2, only the page added for slot 2 gets true.
        if (figure && figure->Loaded() && !figure->Closed())
            dialog.addPage(figure->Path(), slot == active->tag());
    }
}

void MainWindow::windowArrange(int index)
{
    switch (index) {
    case 0: CascadeSubWindows(*mdi_); break;
    case 1: ArrangeSubWindows(*mdi_, Arrangement::Stacked); break;
    case 2: ArrangeSubWindows(*mdi_, Arrangement::SideBySide); break;
    case 3: ArrangeSubWindows(*mdi_, Arrangement::Icons); break;
    default: throw AppError(err::Internal, "window arrangement");
    }
}

// The Window menu lists the open figure windows after its arrangements.
void MainWindow::fillWindowList()
{
    // The list is rebuilt from nothing on each call. Only entries marked with the windowList
    // property are deleted, so the arrangement commands stay. actions() returns a copy of the
    // list, which is why deleting during the loop does not disturb it.
    for (QAction* action : menus_.window->actions()) {
        if (action->property("windowList").toBool())
            delete action;
    }
    const auto windows = mdi_->subWindowList();
    int number = 0;
    for (QMdiSubWindow* sub : windows) {
        if (!sub->isVisible())
            continue;
        // Added at the first visible window, so a menu without windows ends with no stray line. It
        // carries the mark too, or separators would pile up with each refill.
        if (number == 0) {
            QAction* separator = menus_.window->addSeparator();
            separator->setProperty("windowList", true);
        }
        ++number;
        QString caption = sub->windowTitle();
        // A single ampersand in a menu text marks the access key; doubled, it is shown as itself,
        // so "A&B" becomes "A&&B".
        caption.replace(u'&', QStringLiteral("&&"));
        // Only 1 to 9 get their digit as access key: the ninth entry starts with "&9 ", the tenth
        // with a plain "10 ".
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
        const std::string file = Application().helpFile;
        // isFile() also turns down a folder of that name, so the shell is only given an existing
        // file, by its absolute path.
        if (file.empty() || !QFileInfo(QString::fromStdString(file)).isFile()) {
            platform::Notice("Help is not available now.");
            return;
        }
        platform::OpenWithShell(QFileInfo(QString::fromStdString(file)).absoluteFilePath().toStdString(),
                                "Help is not available now.");
    } else if (index == 1) {
        const std::string address = HomePageAddress();
        if (address.empty()) {
            platform::Notice("Home page is not available now.");
            return;
        }
        platform::OpenWithShell(address, "Home page is not available now.");
    } else {
        throw AppError(err::Internal, "help command");
    }
}

void MainWindow::helpAbout()
{
    AboutDialog about(platform::RealHost(), this);
    about.setIcon(windowIcon());
    about.exec();
}
