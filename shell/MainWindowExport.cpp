// File > Export Picture: the active figure written to a picture file.
#include "shell/MainWindow.h"

#include "engine/DrawFigure.h"
#include "figure/FigureWindow.h"
#include "platform/PictureBox.h"
#include "platform/PictureExport.h"
#include "platform/PrinterSurface.h"
#include "platform/Ui.h"
#include "shell/FigureFiles.h"
#include "util/AppError.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The data file's name with the picture's extension, beside it.
std::string defaultPictureName(const std::string& dataPath)
{
    // Only the last extension is replaced: "run.1.dat" gives "run.1.png" in the same folder.
    const QFileInfo data(QString::fromStdString(dataPath));
    return data.dir().filePath(data.completeBaseName() + ".png").toStdString();
}

}

// The name is chosen and checked first, then the data file is read again, and only then is the
// picture made and drawn. A cancel, a refused name or a failed read returns before any drawing
// starts.
void MainWindow::fileExport()
{
    FigureWindow& figure = requireActiveFigure();
    platform::FileDialogRequest request;
    request.title = "Export Picture";
    request.fileName = defaultPictureName(figure.Path());
    request.defaultExt = "png";
    request.filter = "PNG Image (*.png)|*.png|SVG Drawing (*.svg)|*.svg|PDF Document (*.pdf)|*.pdf|";
    request.filterIndex = 1;
    request.promptOverwrite = true;
    request.refuseReadOnly = true;
    std::string chosen;
    try {
        chosen = platform::ui().saveFileName(request);
    } catch (const AppError& e) {
        // Cancelling the dialog arrives as an error with this number and ends the command quietly;
        // other errors go on to the caller.
        if (e.number() == err::Cancel)
            return;
        throw;
    }
    // The format follows from the chosen name, not from the filter picked in the dialog.
    const auto type = platform::PictureTypeOf(chosen);
    if (!type) {
        platform::Notice("A picture is exported as PNG, SVG or PDF: give the file name the extension .png, .svg or .pdf.");
        return;
    }
    if (const auto refusal = platform::PictureTargetRefusal(chosen)) {
        platform::Notice("Cannot write the picture " + chosen + ": " + *refusal + ".");
        return;
    }
    // As printing does, the figure's file is read again and drawn on the
    // printer's page.
    const std::string path = figure.Path();
    if (!ReadFigureFile(*this, path))
        return;
    platform::PictureExport picture(chosen, *type, currentPrinter().paperSize(), currentPrinter().orientation(),
                                    figure.picMain().devicePixelRatioF());
    exportPicture_ = &picture;
    // Clears exportPicture_ on leaving, also when the drawing throws. It is declared after the
    // picture and so destroyed before it, which means the member never points to a picture that is
    // gone.
    struct Ended {
        platform::Surface*& surface;
        ~Ended() { surface = nullptr; }
    } ended{exportPicture_};
    DrawFigure(picture);
}
