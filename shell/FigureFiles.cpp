#include "shell/FigureFiles.h"

#include "engine/AppHooks.h"
#include "figure/FigureWindow.h"
#include "platform/Events.h"
#include "platform/Ui.h"
#include "platform/Guard.h"
#include "shell/MainWindow.h"

#include "util/AppError.h"

#include <QFileInfo>

#include <filesystem>

// A failure of the three routines goes through Guarded: every file they
// opened is closed by then (the copies are scoped), the pointer goes back,
// and one message is shown.
namespace {

using platform::Pointer;

void readIntoModule(const std::string& path)
{
    platform::ui().setPointer(Pointer::ArrowHourglass);
    {
        const CleanedCopy copy = CleanInputFile(path);
        AppOpenFile(copy.path());
    }
    platform::ui().setPointer(Pointer::Default);
}

}

void ReadIntoModule(const std::string& path)
{
    const CleanedCopy copy = CleanInputFile(path);
    AppOpenFile(copy.path());
}

CleanedCopy CleanInputFile(const std::string& path)
{
    // A long read keeps the windows painted.
    return CleanedCopy(path, [] { platform::ServeWindowEvents(); });
}

std::string InputFileFilter(const std::string& defaultExt)
{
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
