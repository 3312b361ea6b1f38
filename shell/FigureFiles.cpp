#include "shell/FigureFiles.h"

#include "engine/AppHooks.h"
#include "figure/FigureWindow.h"
#include "platform/Events.h"
#include "platform/Ui.h"
#include "platform/Guard.h"
#include "shell/MainWindow.h"
#include "shell/UnalteredInput.h"

#include "util/AppError.h"

#include <QFileInfo>

#include <filesystem>

// A failure of the three routines goes through Guarded: every file they
// opened is closed by then (the copies are scoped), the pointer goes back,
// and one message is shown.
namespace {

using platform::Pointer;

// The module reads moduleFile (the data file or its copy); its reason for
// a failure gets the data file's name, which the module may not know.
void openInModule(const std::string& moduleFile, const std::string& dataFile)
{
    try {
        AppOpenFile(moduleFile);
    } catch (const AppError& e) {
        throw AppError(e.number(), QFileInfo(QString::fromStdString(dataFile)).fileName().toStdString() + ", " + e.what());
    }
}

void readIntoModule(const std::string& path)
{
    platform::ui().setPointer(Pointer::ArrowHourglass);
    ReadDataFile(path);
    platform::ui().setPointer(Pointer::Default);
}

}

void ReadDataFile(const std::string& path)
{
    if (AppReadsFileAsIs(path, DataFileStart(path, DataFileStartBytes))) {
        CheckUnalteredDataFile(path);
        openInModule(path, path);
        return;
    }
    const CleanedCopy copy = CleanInputFile(path);
    openInModule(copy.path(), path);
}

CleanedCopy CleanInputFile(const std::string& path)
{
    // A long read keeps the windows painted.
    return CleanedCopy(path, [] { platform::ServeWindowEvents(); });
}

std::string InputFileFilter(const std::string& defaultExt)
{
    const std::string own = AppFileFilter();
    if (!own.empty())
        return own;
    return "Input Files (*." + defaultExt + ")|*." + defaultExt + "|All Files (*.*)|*.*|";
}

bool OpenFigure(MainWindow& main, const std::string& path)
{
    // Only a file counts; a folder, or nothing at all, cannot be opened.
    if (!QFileInfo(QString::fromStdString(path)).isFile()) {
        platform::Notice("Can't open " + path);
        main.removeRecentPath(path);
        return false;
    }
    return Guarded([&] {
        main.addRecentPath(path);
        const int slot = main.figures().FindFreeFigureSlot();
        readIntoModule(path);
        main.showFigure(slot, path);
    });
}

bool ReadFigureFile(MainWindow& main, const std::string& path)
{
    return Guarded([&] {
        readIntoModule(path);
        main.focusActiveFigure();
    });
}

bool SaveFigureFile(const std::string& path)
{
    return Guarded([&] {
        // A FIFO or a device in the file's place would hang or swallow the save.
        std::error_code ec;
        const auto status = std::filesystem::status(path, ec);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
            throw AppError(err::BadFileMode, path + " is not a regular file");
        platform::ui().setPointer(Pointer::ArrowHourglass);
        AppSaveFile(path);
        platform::ui().setPointer(Pointer::Default);
    });
}
