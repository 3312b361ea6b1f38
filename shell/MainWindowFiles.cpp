// The main window's side of data files: the File menu's open, save and
// reopen, drops, the recent list, and the figure windows that show the files.
#include "shell/MainWindow.h"

#include "engine/DrawFigure.h"
#include "engine/FigureCaption.h"
#include "figure/FigureWindow.h"
#include "platform/FileWatch.h"
#include "platform/Guard.h"
#include "platform/PictureBox.h"
#include "platform/PrinterSurface.h"
#include "platform/QtPlacedWindow.h"
#include "platform/Ui.h"
#include "settings/Settings.h"
#include "shell/FigureFiles.h"
#include "shell/WindowArrangement.h"
#include "util/AppError.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>

// Open and Save As both start from this request, and Save As then adds its own prompts to the copy
// it gets.
platform::FileDialogRequest MainWindow::fileDialog(const char* title, const std::string& fileName) const
{
    platform::FileDialogRequest request;
    request.defaultExt = "dat";
    request.fileName = fileName;
    request.title = title;
    // The filter is built from defaultExt, so that field has to be set before this line.
    request.filter = InputFileFilter(request.defaultExt);
    request.filterIndex = 1;
    request.hideReadOnly = true;
    return request;
}

void MainWindow::fileManage(FileCommand command)
{
    switch (command) {
    case FileCommand::Open: {
        std::string chosen;
        try {
            // Only the dialog is inside the try block: an AppError from openAndDraw below goes on
            // to the caller and isn't taken for a cancelled dialog.
            chosen = platform::ui().openFileName(fileDialog("Open", "*." + std::string("dat")));
        } catch (const AppError&) {
            return;   // cancelled
        }
        openAndDraw(chosen);
        break;
    }
    case FileCommand::Save: {
        // Save reads the figure's file again first, and a read that returns false leaves the file
        // on disk unwritten.
        const std::string path = requireActiveFigure().Path();
        if (ReadFigureFile(*this, path))
            SaveFigureFile(path);
        break;
    }
    case FileCommand::SaveAs: {
        const std::string path = requireActiveFigure().Path();
        auto request = fileDialog("Save As", path);
        request.promptOverwrite = true;
        request.promptCreate = true;
        request.refuseReadOnly = true;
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
    case FileCommand::Reopen: {
        FigureWindow& figure = requireActiveFigure();
        // When nothing the picture depends on has changed, Reopen only refreshes the caption and
        // the focus, without reading the file.
        if (keepsItsPicture(figure)) {
            SetFigureCaption(CaptionMode::FileAndZoom);
            focusActiveFigure();
            break;
        }
        // Taken before the read, as in openAndDraw. The window exists here, so its picture box is
        // passed; Open has none yet and passes nullptr.
        std::optional<PictureSource> source = CurrentPictureSource(figure.Path(), &figure.picMain(), currentPrinter());
        if (ReadFigureFile(*this, figure.Path()))
            drawActiveFigure(figure, std::move(source));
        break;
    }
    default: throw AppError(err::Internal, "file command");
    }
}

// The Open command, the recent list and drops all end here. When OpenFigure returns false nothing
// is drawn and the view settings stay untouched, because the fit comes after it.
void MainWindow::openAndDraw(const std::string& path)
{
    // The source is taken before the read: a file that changes after it is
    // drawn again the next time.
    std::optional<PictureSource> source = CurrentPictureSource(path, nullptr, currentPrinter());
    if (!OpenFigure(*this, path))
        return;
    // A view fitted before the first drawing is not the one the source read.
    if (fitIfOffPaper(path))
        source.reset();
    drawActiveFigure(requireActiveFigure(), std::move(source));
}

// The source travels beside the drawing rather than through it: drawnSource_ holds it, tagged with
// its figure, while DrawFigure runs. An empty source leaves the tag unset. Reopen and openAndDraw
// both pass the active figure, which is the one drawn here.
void MainWindow::drawActiveFigure(FigureWindow& figure, std::optional<PictureSource> source)
{
    if (source)
        drawnSource_.emplace(&figure, std::move(*source));
    DrawFigure(requireActiveFigure().picMain());
    drawnSource_.reset();
}

// A picture is kept only if it has a recorded source, Pause is not checked, the picture is not
// resampled, and the source computed now equals the recorded one.
bool MainWindow::keepsItsPicture(const FigureWindow& figure) const
{
    const std::optional<PictureSource>& drawn = figure.pictureSource();
    if (!drawn || pauseChecked() || figure.picMain().resampled())
        return false;
    // The recorded source holds a value by now, so an empty current source compares unequal and
    // the figure is drawn again.
    return CurrentPictureSource(figure.Path(), &figure.picMain(), currentPrinter()) == drawn;
}

// The path comes from the menu entry's data, not its caption, where "a&b.dat" stands as
// "a&&b.dat".
void MainWindow::recentPathChosen(int entry)
{
    openAndDraw(RecentEntryPath(actions_, entry));
}

void MainWindow::openDroppedFiles(const QStringList& paths)
{
    // Files open in the order dropped and folders are skipped. A path that doesn't exist is no
    // folder either, so it goes on to openAndDraw.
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
    // Checked again here, since a drawing can start between the drag's entry and the drop.
    if (drawing_)
        return;
    QStringList paths;
    // The drag was accepted for any URL; those that name no local file, such as web links, are
    // left out here.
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
    // Closing must not delete the pair, because showFigure brings a slot's existing window back.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setWindowIcon(windowIcon());
    sub->hide();
    connect(figure, &FigureWindow::unloaded, this, &MainWindow::figureUnloaded);
    // Queued: the screen change arrives inside event delivery.
    connect(&figure->picMain(), &platform::PictureBox::ratioChanged, this,
            [this, figure] { redrawAtNewRatio(figure); }, Qt::QueuedConnection);
    figure->setHost(this);
    return figure;
}

// The call was queued, so the figure may have been closed or lost its active place since, or a
// drawing may have begun; each is checked again. Reopen does draw here, because keepsItsPicture
// refuses a resampled picture.
void MainWindow::redrawAtNewRatio(FigureWindow* figure)
{
    if (!figure || drawing_ || figure != activeFigure() || figure->Closed() || !figure->picMain().resampled())
        return;
    Guarded([this] { fileManage(FileCommand::Reopen); });
}

void MainWindow::showFigure(int slot, const std::string& path)
{
    FigureWindow& figure = figures_.window(slot);
    figure.setTag(slot);
    figure.load();
    // Null when the figure doesn't sit in an MDI subwindow; the staggering and the activation are
    // then skipped.
    auto* sub = qobject_cast<QMdiSubWindow*>(figure.parentWidget());
    if (sub)
        placeNewFigure(*sub);
    platform::RestoreWindowPlacement(&figure, SettingsFileName());
    // Both are needed for live files: dataFileChanged passes over closed figures and finds the
    // others by comparing their path.
    figure.setPath(path);
    figure.setClosed(false);
    liveFiles_->watch(QString::fromStdString(path));
    figure.show();
    if (sub) {
        sub->show();
        // Activation comes after placeNewFigure, which takes the current subwindow as the one to
        // stagger from.
        mdi_->setActiveSubWindow(sub);
    }
    figure.LayoutFigureWindow();
    // The print commands reopen the active figure only while this count is above zero.
    ++openFigureCount_;
    focusActiveFigure();
}

// Each figure window opens at the new-window size inside the visible client
// area, staggered from the one in front, also when its slot's window comes
// back after the main window has changed its size.
void MainWindow::placeNewFigure(QMdiSubWindow& sub)
{
    // A returning window may still be minimized or maximized; it's made normal first, so that the
    // geometry set below is the one it shows.
    if (sub.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        sub.setWindowState(Qt::WindowNoState);
    const QSize area = mdi_->viewport()->size();
    const QSize size = NewWindowSize(area);
    std::optional<QPoint> previous;
    QMdiSubWindow* front = mdi_->currentSubWindow();
    // A hidden, minimized or maximized window gives no useful corner to stagger from, and neither
    // does this window itself; previous then stays empty.
    if (front && front != &sub && front->isVisible()
        && !(front->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        previous = front->pos();
    sub.setGeometry(QRect(StaggeredPosition(previous, size, area, TitleBarHeight(sub)), size));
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
    // A path that wasn't in the list leaves the menu as it is.
    if (recent_.RemoveRecentPath(path))
        ShowRecentPaths(actions_, recent_);
}
