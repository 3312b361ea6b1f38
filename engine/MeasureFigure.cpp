#include "engine/MeasureFigure.h"

#include "engine/AppHooks.h"
#include "engine/FigureHost.h"
#include "engine/ErrorNumber.h"
#include "engine/FigureSettings.h"
#include "platform/Ui.h"
#include "util/AppError.h"

namespace {

// The host while the hook measures: the pause never holds, and nothing the
// user sees changes; the rest is the real host's.
class MeasuringHost : public FigureHost {
public:
    explicit MeasuringHost(FigureHost& real) : real_(real) {}
    void setCommandState(CommandState) override {}
    platform::Surface& printer() override { return real_.printer(); }
    std::string activeFigurePath() const override { return real_.activeFigurePath(); }
    void setActiveFigureCaption(const std::string&) override {}
    platform::Surface& activePicture() override { return real_.activePicture(); }
    bool pauseButtonDown() const override { return false; }
    void setPauseButtonDown(bool) override {}
    bool pauseChecked() const override { return false; }
    void waitForEvents() override {}

private:
    FigureHost& real_;
};

// Whatever the hook would tell the user it tells nobody: the drawing that
// the user sees tells it.
class QuietUi : public platform::Ui {
public:
    explicit QuietUi(platform::Ui& real) : real_(real) {}
    platform::MsgAnswer messageBox(const platform::MessageRequest& request) override { return request.defaultAnswer; }
    std::string openFileName(const platform::FileDialogRequest&) override { throw AppError(err::Cancel); }
    std::string saveFileName(const platform::FileDialogRequest&) override { throw AppError(err::Cancel); }
    std::uint32_t chooseColor(std::uint32_t initial) override { return initial; }
    platform::FontChoice chooseFont(const platform::FontChoice& initial) override { return initial; }
    void setPointer(platform::Pointer) override {}
    platform::Pointer pointer() const override { return real_.pointer(); }
    void beep() override {}

private:
    platform::Ui& real_;
};

// Puts back the host, the record and the error number, however the hook ends.
class Restored {
public:
    explicit Restored(FigureHost& host) : host_(host), ui_(platform::ui()), record_(FigureSettings), error_(ErrorNumber) {}
    ~Restored()
    {
        platform::setUi(&ui_);
        SetFigureHost(&host_);
        FigureSettings = record_;
        ErrorNumber = error_;
    }
    Restored(const Restored&) = delete;
    Restored& operator=(const Restored&) = delete;

private:
    FigureHost& host_;
    platform::Ui& ui_;
    FigureSettingsRecord record_;
    int error_;
};

}

std::optional<DrawingExtent> MeasureFigure(double paperWidthTwips, double paperHeightTwips, const ZoomView& view)
{
    FigureHost& real = Host();
    Restored restored(real);
    MeasuringHost host(real);
    SetFigureHost(&host);
    QuietUi quiet(platform::ui());
    platform::setUi(&quiet);
    ErrorNumber = 0;

    // The hook draws in the user scale of the view, as it would on the paper.
    const ZoomView at = FactorFits(view.zoomX, 1) && FactorFits(view.zoomY, 1) ? view : ActualSizeView();
    FigureSettings.ZoomFactorX = at.zoomX;
    FigureSettings.ZoomFactorY = at.zoomY;
    FigureSettings.OriginX = at.originX * TwipsPerMillimetre;
    FigureSettings.OriginY = at.originY * TwipsPerMillimetre;
    const double ox = double(at.originX) * TwipsPerMillimetre;
    const double oy = double(at.originY) * TwipsPerMillimetre;
    MeasuringSurface surface(paperWidthTwips, paperHeightTwips);
    surface.scale(-ox / at.zoomX, (paperHeightTwips - oy) / at.zoomY, (paperWidthTwips - ox) / at.zoomX,
                  -oy / at.zoomY);
    AppDrawFigure(surface);
    return surface.extent();
}
