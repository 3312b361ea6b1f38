// File > Printer Setup and File > Print: the printer dialog, and the chosen
// figures printed one document each.
#include "shell/MainWindow.h"

#include "dialogs/OptionDialog.h"
#include "dialogs/PrinterDialog.h"
#include "dialogs/PrinterPage.h"
#include "engine/DrawFigure.h"
#include "figure/FigureWindow.h"
#include "platform/PrinterSurface.h"
#include "settings/SettingAccess.h"
#include "shell/FigureFiles.h"
#include "util/AppError.h"

#include <QFileInfo>

namespace {

// A print job is named after its figure's data file, so that the queue and
// the PDF folder show which figure each job is.
std::string jobName(const std::string& path)
{
    const QString name = QFileInfo(QString::fromStdString(path)).fileName();
    return name.isEmpty() ? path : name.toStdString();
}

}

void MainWindow::filePrint(int index)
{
    switch (index) {
    case 0: printerSetup(); break;
    case 1:
    case 2: printChosenFigures(); break;
    default: throw AppError(err::Internal, "print command");
    }
}

// After OK the new page is the figure paper, and the active figure is drawn
// again on it.
void MainWindow::printerSetup()
{
    if (printerDialog_->showModal(this, currentPrinter()) != 0)
        return;
    KeepPrinterPage(currentPrinter());
    if (openFigureCount_ > 0)
        fileManage(FileCommand::Reopen);
}

FigureWindow* MainWindow::openFigureOf(const std::string& path) const
{
    for (int slot = 0; slot <= figures_.upperBound(); ++slot) {
        FigureWindow* figure = figures_.existing(slot);
        if (figure && !figure->Closed() && figure->Path() == path)
            return figure;
    }
    return nullptr;
}

// The options dialog's pages, chosen there, each read again and drawn on
// the printer as a document of its own, in the list's order.
void MainWindow::printChosenFigures()
{
    WriteSetting(keys::Option, "3");
    OptionDialog dialog(this, *printerDialog_, currentPrinter());
    dialog.setWindowTitle("Print");
    dialog.selectTab("Pages");
    addOpenFigures(dialog);
    dialog.exec();
    // A new page from the dialog's Printer Setup... reaches the screen too.
    const bool redraw = dialog.printerPageChanged();
    if (dialog.outcome() != 0) {
        if (redraw && openFigureCount_ > 0)
            fileManage(FileCommand::Reopen);
        return;
    }
    const int pages = ReadSetting(keys::PrintPages);
    for (int i = 0; i < pages; ++i) {
        const std::string path = ReadSetting(keys::PrintPaths, i);
        if (!ReadFigureFile(*this, path))
            continue;   // already reported
        currentPrinter().setDocName(jobName(path));
        printedFigure_ = openFigureOf(path);
        DrawFigure(currentPrinter());
        printedFigure_ = nullptr;
    }
    currentPrinter().setDocName({});
    if (redraw && openFigureCount_ > 0)
        fileManage(FileCommand::Reopen);
}
