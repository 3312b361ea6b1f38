// Live files: a figure whose data file changes on disk (a mesher writing it
// again) reads it again and is drawn again in its own view. A file caught
// half-written, or broken, leaves the last good drawing and says so.
#include "shell/MainWindow.h"

#include "engine/DrawFigure.h"
#include "engine/FigureSettings.h"
#include "engine/MeasureFigure.h"
#include "figure/FigureWindow.h"
#include "platform/FileWatch.h"
#include "platform/PictureBox.h"
#include "shell/FigureFiles.h"
#include "shell/StatusPanels.h"
#include "util/AppError.h"

#include <QFileInfo>
#include <QTimer>

namespace {

QString fileName(const std::string& path) { return QFileInfo(QString::fromStdString(path)).fileName(); }

}

void MainWindow::dataFileChanged(const QString& path)
{
    for (int slot = 0; slot <= figures_.upperBound(); ++slot) {
        FigureWindow* figure = figures_.existing(slot);
        if (!figure || !figure->Loaded() || figure->Closed() || QString::fromStdString(figure->Path()) != path)
            continue;
        // Another drawing runs or waits: this one follows when it has ended.
        if (drawing_) {
            QTimer::singleShot(200, this, [this, path] { dataFileChanged(path); });
            return;
        }
        redrawChangedFile(*figure);
    }
}

void MainWindow::redrawChangedFile(FigureWindow& figure)
{
    const std::string path = figure.Path();
    const auto view = figure.drawnSettings() ? std::optional<ZoomView>(ViewOf(*figure.drawnSettings())) : std::nullopt;
    try {
        ReadDataFile(path);
        // A dry run first: a file the hook cannot draw keeps the last picture.
        const platform::PictureBox& picture = figure.picMain();
        MeasureFigure(picture.width(), picture.height(), view.value_or(ViewOf(FigureSettings)));
    } catch (const std::exception& e) {
        status_->setNote(tr("%1 changed but cannot be read (%2); the last good drawing stays.")
                             .arg(fileName(path), QString::fromStdString(e.what())));
        return;
    }
    liveFigure_ = &figure;
    liveView_ = view;
    struct Done {
        MainWindow& w;
        ~Done()
        {
            w.liveFigure_ = nullptr;
            w.liveView_.reset();
        }
    } done{*this};
    DrawFigure(figure.picMain());
    status_->setNote(tr("%1 changed on disk and is drawn again.").arg(fileName(path)));
}
