#include "shell/FigureFiles.h"

#include "engine/AppHooks.h"
#include "figure/FigureWindow.h"
#include "platform/Ui.h"
#include "shell/MainWindow.h"

#include <QFileInfo>

namespace {

using platform::Pointer;

// The failure path of the three routines: every file the routine opened is
// closed by then (the copies are scoped), the pointer goes back, one message.
template <typename Steps>
bool guardedFileStep(Steps steps)
{
    try {
        steps();
        return true;
    } catch (...) {
        try {
            platform::ui().setPointer(Pointer::Default);
            platform::Notice("Error occured.");
        } catch (...) {
        }
        return false;
    }
}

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

CleanedCopy CleanInputFile(const std::string& path) { return CleanedCopy(path); }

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
    return guardedFileStep([&] {
        main.addRecentPath(path);
        const int slot = main.figures().FindFreeFigureSlot();
        readIntoModule(path);
        main.showFigure(slot, path);
    });
}

bool ReadFigureFile(MainWindow& main, const std::string& path)
{
    return guardedFileStep([&] {
        readIntoModule(path);
        main.focusActiveFigure();
    });
}

bool SaveFigureFile(const std::string& path)
{
    return guardedFileStep([&] {
        platform::ui().setPointer(Pointer::ArrowHourglass);
        AppSaveFile(path);
        platform::ui().setPointer(Pointer::Default);
    });
}
