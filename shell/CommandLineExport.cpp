#include "shell/CommandLineExport.h"

#include "engine/AppHooks.h"
#include "engine/DrawFigure.h"
#include "engine/FigureHost.h"
#include "platform/ConsoleUi.h"
#include "platform/Guard.h"
#include "platform/PictureExport.h"
#include "platform/PrinterSurface.h"
#include "platform/Printers.h"
#include "platform/Ui.h"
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
    bool pauseButtonDown() const override { return false; }
    void setPauseButtonDown(bool) override {}
    bool pauseChecked() const override { return false; }
    void waitForEvents() override { QCoreApplication::processEvents(); }

private:
    std::string path_;
    platform::Surface& printer_;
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
                 "usage: %s --export PICTURE DATAFILE\n"
                 "Draws the figure of DATAFILE into PICTURE as the printer would print it;\n"
                 "the type follows PICTURE's extension: .png, .svg or .pdf.\n",
                 title.c_str());
}

// Reads the data file into the application module and draws its figure on
// the surface. False, after the message, when the file cannot be opened or
// read.
bool DrawFileWithoutWindow(const std::string& dataPath, platform::Surface& surface)
{
    if (!QFileInfo(QString::fromStdString(dataPath)).isFile()) {
        platform::Notice("Can't open " + dataPath);
        return false;
    }
    WindowlessHost host(dataPath, surface);
    HostScope scope(host);
    if (!Guarded([&] { ReadDataFile(dataPath); }))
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
    if (!DrawFileWithoutWindow(arguments->data, picture) || !picture.written()) {
        platform::Notice(arguments->picture + " was not written.");
        return export_exit::Failed;
    }
    return export_exit::Written;
}
