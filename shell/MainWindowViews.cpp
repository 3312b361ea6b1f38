// The views of the active figure: Zoom+ and Zoom-, Fit, Zoom to Selection,
// Actual Size, and Back and Forward through the figure's earlier views. Each
// writes the zoom factors and the origin to section "Obj", where printing
// and the options dialog find them, and draws the figure again.
#include "shell/MainWindow.h"

#include "engine/FigureSettings.h"
#include "engine/MeasureFigure.h"
#include "figure/FigureCoordinates.h"
#include "figure/FigureWindow.h"
#include "platform/Guard.h"
#include "platform/PictureBox.h"
#include "platform/Ui.h"
#include "settings/SettingAccess.h"
#include "settings/SettingsReader.h"
#include "shell/FigureFiles.h"
#include "shell/StatusPanels.h"
#include "util/AppError.h"
#include "util/NumberText.h"

#include <QAction>
#include <QFileInfo>

// Zooming adds or takes one step; a factor that would become 0 jumps over it.
std::optional<float> ZoomedFactor(float factor, float step, bool in)
{
    auto single = [](double sum) -> std::optional<float> {
        try {
            return ToSingle(sum);
        } catch (const AppError&) {
            return std::nullopt;   // beyond the single range
        }
    };
    const auto t = single(in ? double(factor) + step : double(factor) - step);
    if (!t || *t != 0)
        return t;
    return single(in ? double(factor) + 2.0 * step : double(factor) - 2.0 * step);
}

namespace {

QString fileName(const std::string& path) { return QFileInfo(QString::fromStdString(path)).fileName(); }

// A factor that the drawing could not take (beyond the single range, or
// whose grid spacing would overflow) is refused like the step onto it.
bool drawable(float x, float y)
{
    return FactorFits(x, ReadSetting(keys::GridX)) && FactorFits(y, ReadSetting(keys::GridY));
}

}

void MainWindow::writeView(const ZoomView& view)
{
    WriteSetting(keys::ZoomFactorX, SingleText(view.zoomX));
    WriteSetting(keys::ZoomFactorY, SingleText(view.zoomY));
    WriteSetting(keys::OriginX, SingleText(view.originX));
    WriteSetting(keys::OriginY, SingleText(view.originY));
}

void MainWindow::showView(const ZoomView& view)
{
    writeView(view);
    fileManage(FileCommand::Reopen);
}

std::optional<ZoomView> MainWindow::zoomedView(bool in) const
{
    const auto& fs = FigureSettings;
    const auto x = ZoomedFactor(fs.ZoomFactorX, fs.ZoomStepX, in);
    const auto y = ZoomedFactor(fs.ZoomFactorY, fs.ZoomStepY, in);
    if (!x || !y || !drawable(*x, *y))
        return std::nullopt;
    ZoomView view = ViewOf(fs);
    view.zoomX = *x;
    view.zoomY = *y;
    return view;
}

void MainWindow::toolZoom(int index)
{
    if (index != 0 && index != 1)
        throw AppError(err::Internal, "zoom command");
    requireActiveFigure();
    // A refused step leaves the factors as they are.
    const auto view = zoomedView(index == 0);
    if (!view) {
        platform::ui().beep();
        return;
    }
    WriteSetting(keys::ZoomFactorX, SingleText(view->zoomX));
    WriteSetting(keys::ZoomFactorY, SingleText(view->zoomY));
    fileManage(FileCommand::Reopen);
}

// As the menu item would, only while the command is available; the origin
// moves so that the point under the pointer stays there.
void MainWindow::zoomStep(bool in, const QPointF& at)
{
    if (!actions_.toolZoom[in ? 0 : 1]->isEnabled())
        return;
    Guarded([&] {
        FigureWindow& figure = requireActiveFigure();
        const auto& fs = FigureSettings;
        auto view = zoomedView(in);
        if (!view) {
            platform::ui().beep();
            return;
        }
        const double height = figure.picMain().height();
        const double ux = UserX(fs, float(at.x()));
        const double uy = UserY(fs, float(at.y()), height);
        const double originX = (at.x() - ux * view->zoomX) / TwipsPerMillimetre;
        const double originY = (height - at.y() - uy * view->zoomY) / TwipsPerMillimetre;
        try {
            view->originX = ToSingle(originX);
            view->originY = ToSingle(originY);
        } catch (const AppError&) {
            platform::ui().beep();
            return;
        }
        showView(*view);
    });
}

void MainWindow::toolFit()
{
    FigureWindow& figure = requireActiveFigure();
    if (!ReadFigureFile(*this, figure.Path()))
        return;
    // The paper as the picture and the printer take it, in whole millimetres.
    const PaperMillimetres paper = SoundPaper(ReadWholeSetting(keys::Width), ReadWholeSetting(keys::Height));
    const int widthMm = paper.width;
    const int heightMm = paper.height;
    const ZoomView current = ViewOf(FigureSettings);
    const auto extent = MeasureFigure(widthMm * TwipsPerMillimetre, heightMm * TwipsPerMillimetre, current);
    const auto view = extent ? FitView(*extent, widthMm, heightMm, current) : std::nullopt;
    if (!view || !drawable(view->zoomX, view->zoomY)) {
        platform::ui().beep();
        status_->setNote(extent ? tr("The drawing of %1 is too large or too small to fit.").arg(fileName(figure.Path()))
                                : tr("%1 draws nothing to fit.").arg(fileName(figure.Path())));
        return;
    }
    showView(*view);
}

void MainWindow::toolZoomSelection()
{
    FigureWindow& figure = requireActiveFigure();
    platform::PictureBox& picture = figure.picMain();
    if (!picture.bandVisible()) {
        platform::ui().beep();
        status_->setNote(tr("Zoom to Selection: first select a region (Tool > Mouse Select)."));
        return;
    }
    const QRectF band = picture.band();
    const auto& fs = FigureSettings;
    const double h = picture.height();
    const double x1 = UserX(fs, float(band.left())), x2 = UserX(fs, float(band.right()));
    const double y1 = UserY(fs, float(band.bottom()), h), y2 = UserY(fs, float(band.top()), h);
    const DrawingExtent region{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    const QRectF shown = figure.visiblePart();
    const auto view = ZoomToRegionView(region, shown.left(), shown.top(), shown.width(), shown.height(), h, ViewOf(fs));
    if (!view || !drawable(view->zoomX, view->zoomY)) {
        platform::ui().beep();
        return;
    }
    // The region is now the whole view.
    picture.setBand(false, band);
    showView(*view);
}

void MainWindow::toolActualSize()
{
    requireActiveFigure();
    showView(ActualSizeView());
}

void MainWindow::toolViewStep(bool back)
{
    FigureWindow& figure = requireActiveFigure();
    const ZoomView current = ViewOf(FigureSettings);
    const auto view = back ? figure.history().back(current) : figure.history().forward(current);
    if (!view) {
        platform::ui().beep();
        return;
    }
    navigating_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{navigating_};
    showView(*view);
}

// The figure's view before a drawing that changed it joins its history.
void MainWindow::recordView(FigureWindow& figure, const FigureSettingsRecord& drawn)
{
    const auto& before = figure.drawnSettings();
    if (!navigating_ && before && !(ViewOf(*before) == ViewOf(drawn)))
        figure.history().push(ViewOf(*before));
}

// A file whose drawing lies wholly beside the paper opens fitted to it.
bool MainWindow::fitIfOffPaper(const std::string& path)
{
    try {
        return fitOffPaperDrawing(path);
    } catch (const AppError&) {
        return false;   // the drawing itself will say what is wrong
    }
}

bool MainWindow::fitOffPaperDrawing(const std::string& path)
{
    const PaperMillimetres paper = SoundPaper(ReadWholeSetting(keys::Width), ReadWholeSetting(keys::Height));
    const double width = paper.width * TwipsPerMillimetre;
    const double height = paper.height * TwipsPerMillimetre;
    const ZoomView stored{ReadSetting(keys::ZoomFactorX), ReadSetting(keys::ZoomFactorY), ReadSetting(keys::OriginX),
                          ReadSetting(keys::OriginY)};
    const auto extent = MeasureFigure(width, height, stored);
    const double widthMm = width / TwipsPerMillimetre, heightMm = height / TwipsPerMillimetre;
    if (!extent || !ExtentOffPaper(*extent, widthMm, heightMm, stored))
        return false;
    const auto view = FitView(*extent, widthMm, heightMm, stored);
    if (!view || !drawable(view->zoomX, view->zoomY))
        return false;
    writeView(*view);
    status_->setNote(tr("%1 lay wholly outside the paper: it is fitted to it (Actual Size: Ctrl+1).").arg(fileName(path)));
    return true;
}
