#include "shell/CommandLineExport.h"

#include "engine/AppHooks.h"
#include "engine/DrawFigure.h"
#include "engine/FigureHost.h"
#include "engine/FigureSettings.h"
#include "engine/MeasureFigure.h"
#include "platform/ConsoleUi.h"
#include "platform/Guard.h"
#include "platform/PictureExport.h"
#include "platform/PrinterSurface.h"
#include "platform/Printers.h"
#include "platform/Ui.h"
#include "settings/SettingAccess.h"
#include "shell/FigureFiles.h"
#include "util/AppError.h"
#include "util/Application.h"
#include "util/CommandLine.h"
#include "util/PaperSizes.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

// The drawing engine's host when there is no window: one figure, no pause.
class WindowlessHost : public FigureHost {
public:
    WindowlessHost(std::string path, platform::Surface& printer) : path_(std::move(path)), printer_(printer) {}

    void setCommandState(CommandState) override {}
    platform::Surface& printer() override { return printer_; }
    std::string activeFigurePath() const override { return path_; }
    void setActiveFigureCaption(const std::string&) override {}
    platform::Surface& activePicture() override { throw AppError(err::ObjectNotSet, "no figure window"); }
    std::optional<ZoomView> drawingView(const platform::Surface&) const override { return view_; }
    void setDrawingView(const ZoomView& view) { view_ = view; }
    bool pauseButtonDown() const override { return false; }
    void setPauseButtonDown(bool) override {}
    bool pauseChecked() const override { return false; }
    void waitForEvents() override { QCoreApplication::processEvents(); }

private:
    std::string path_;
    platform::Surface& printer_;
    std::optional<ZoomView> view_;
};

// The host for the length of one drawing.
class HostScope {
public:
    explicit HostScope(FigureHost& host) { SetFigureHost(&host); }
    ~HostScope() { SetFigureHost(nullptr); }
    HostScope(const HostScope&) = delete;
    HostScope& operator=(const HostScope&) = delete;
};

void usage()
{
    const std::string& title = Application().title;
    std::fprintf(stderr,
                 "usage: %s --export [--fit] PICTURE DATAFILE\n"
                 "Draws the figure of DATAFILE into PICTURE as the printer would print it;\n"
                 "the type follows PICTURE's extension: .png, .svg or .pdf. With --fit the\n"
                 "figure fills the page within its margins; the settings file is not changed.\n",
                 title.c_str());
}

// Reads the data file into the application module and draws its figure on
// the surface. False, after the message, when the file cannot be opened or
// read.
// The view that fits the module's figure into the surface's page; none,
// after a message, when it draws nothing that could be fitted.
std::optional<ZoomView> FittedView(platform::Surface& surface)
{
    const ZoomView stored{ReadSetting(keys::ZoomFactorX), ReadSetting(keys::ZoomFactorY), ReadSetting(keys::OriginX),
                          ReadSetting(keys::OriginY)};
    const auto extent = MeasureFigure(surface.width(), surface.height(), stored);
    const auto view = extent ? FitView(*extent, surface.width() / TwipsPerMillimetre,
                                       surface.height() / TwipsPerMillimetre, stored)
                             : std::nullopt;
    if (!view || !FactorFits(view->zoomX, ReadSetting(keys::GridX)) || !FactorFits(view->zoomY, ReadSetting(keys::GridY))) {
        platform::Notice(extent ? "The figure is too large or too small to fit; it is drawn as it stands."
                                : "The figure draws nothing to fit; it is drawn as it stands.");
        return std::nullopt;
    }
    return view;
}

bool DrawFileWithoutWindow(const std::string& dataPath, platform::Surface& surface, bool fit)
{
    if (!QFileInfo(QString::fromStdString(dataPath)).isFile()) {
        platform::Notice("Can't open " + dataPath);
        return false;
    }
    WindowlessHost host(dataPath, surface);
    HostScope scope(host);
    if (!Guarded([&] {
            ReadDataFile(dataPath);
            // Fitted in the drawing only: the settings file stays as it is.
            if (fit) {
                if (const auto view = FittedView(surface))
                    host.setDrawingView(*view);
            }
        }))
        return false;
    DrawFigure(surface);
    return true;
}

}

int ExportFromCommandLine(int argc, const char* const* argv)
{
    platform::ConsoleUi console;
    platform::setUi(&console);
    struct UiBack {
        ~UiBack() { platform::setUi(nullptr); }
    } back;

    const auto arguments = ParseExportArguments(argc, argv);
    const auto type = arguments ? platform::PictureTypeOf(arguments->picture) : std::nullopt;
    if (!type) {
        usage();
        return export_exit::Usage;
    }
    if (const auto refusal = platform::PictureTargetRefusal(arguments->picture)) {
        platform::Notice("Cannot write the picture " + arguments->picture + ": " + *refusal + ".");
        platform::Notice(arguments->picture + " was not written.");
        return export_exit::Failed;
    }
    FillPaperSizes();
    // The page the current printer would print.
    const platform::PrinterSurface printer(platform::DefaultPrinter());
    platform::PictureExport picture(arguments->picture, *type, printer.paperSize(), printer.orientation());
    if (!DrawFileWithoutWindow(arguments->data, picture, arguments->fit) || !picture.written()) {
        platform::Notice(arguments->picture + " was not written.");
        return export_exit::Failed;
    }
    return export_exit::Written;
}
