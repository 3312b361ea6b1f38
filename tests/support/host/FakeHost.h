#pragma once
// A host for drawings outside the main window: one picture box as the active
// figure, the built-in PDF printer, and a record of the command states.
#include "engine/FigureHost.h"
#include "platform/PictureBox.h"
#include "platform/PrinterSurface.h"
#include "platform/Printers.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <vector>

class FakeHost : public FigureHost {
public:
    FakeHost() : printerSurface(platform::BuiltInPdfPrinter())
    {
        printerSurface.setPdfOutputFolder(pdfFolder.path().toStdString());
        SetFigureHost(this);
    }
    ~FakeHost() override { SetFigureHost(nullptr); }

    void setCommandState(CommandState state) override { states.push_back(state); }
    platform::Surface& printer() override { return printerSurface; }
    std::string activeFigurePath() const override { return path; }
    void setActiveFigureCaption(const std::string& text) override { caption = text; }
    platform::Surface& activePicture() override { return picture; }
    std::optional<ZoomView> drawingView(const platform::Surface&) const override { return view; }
    bool pauseButtonDown() const override { return pauseDown; }
    void setPauseButtonDown(bool down) override { pauseDown = down; }
    bool pauseChecked() const override { return pauseMenu; }
    void waitForEvents() override
    {
        ++waits;
        if (onWait)
            onWait();
        QCoreApplication::processEvents();
    }

    platform::PictureBox picture;
    QTemporaryDir pdfFolder;
    platform::PrinterSurface printerSurface;
    std::string path = "/home/user/projects/data/mesh.dat";
    std::string caption;
    std::vector<CommandState> states;
    bool pauseDown = false;
    bool pauseMenu = false;
    // The view drawn in place of the settings' one, when set.
    std::optional<ZoomView> view;
    int waits = 0;
    std::function<void()> onWait;
};
