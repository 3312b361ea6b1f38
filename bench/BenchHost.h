#pragma once
// What the drawing pipeline needs around it in the benchmark: one picture
// box as the active figure, the built-in PDF printer (never drawn on), a
// "&Pause" that is off, and message boxes that go to standard error.
#include "engine/FigureHost.h"
#include "platform/PictureBox.h"
#include "platform/PrinterSurface.h"
#include "platform/Printers.h"
#include "platform/Ui.h"

#include <QCoreApplication>

#include <cstdio>
#include <optional>

namespace bench {

class BenchHost : public FigureHost {
public:
    BenchHost() : printer_(platform::BuiltInPdfPrinter()) { SetFigureHost(this); }
    ~BenchHost() override { SetFigureHost(nullptr); }

    void setCommandState(CommandState) override {}
    platform::Surface& printer() override { return printer_; }
    std::string activeFigurePath() const override { return "bench.dat"; }
    void setActiveFigureCaption(const std::string&) override {}
    platform::Surface& activePicture() override { return picture; }
    std::optional<ZoomView> drawingView(const platform::Surface&) const override { return view; }
    bool pauseButtonDown() const override { return false; }
    void setPauseButtonDown(bool) override {}
    bool pauseChecked() const override { return false; }
    void waitForEvents() override { QCoreApplication::processEvents(); }

    platform::PictureBox picture;
    // The view drawn in place of the settings' one, when set.
    std::optional<ZoomView> view;

private:
    platform::PrinterSurface printer_;
};

class BenchUi : public platform::Ui {
public:
    BenchUi() { platform::setUi(this); }
    ~BenchUi() override { platform::setUi(nullptr); }

    platform::MsgAnswer messageBox(const platform::MessageRequest& request) override
    {
        ++messages;
        std::fprintf(stderr, "message: %s\n", request.text.c_str());
        return platform::MsgAnswer::Ok;
    }
    std::string openFileName(const platform::FileDialogRequest&) override { return {}; }
    std::string saveFileName(const platform::FileDialogRequest&) override { return {}; }
    std::uint32_t chooseColor(std::uint32_t initial) override { return initial; }
    platform::FontChoice chooseFont(const platform::FontChoice& initial) override { return initial; }
    void setPointer(platform::Pointer) override {}
    platform::Pointer pointer() const override { return platform::Pointer::Default; }
    void beep() override {}

    int messages = 0;
};

}
