#include "engine/DrawFigure.h"

#include "engine/AppHooks.h"
#include "engine/DrawingSettings.h"
#include "engine/ErrorNumber.h"
#include "engine/FigureCaption.h"
#include "engine/FigureHost.h"
#include "engine/FigureSettings.h"
#include "engine/GridAndAxes.h"
#include "engine/ZoomView.h"
#include "platform/Guard.h"
#include "platform/Surface.h"
#include "platform/Ui.h"
#include "settings/SettingsReader.h"
#include "util/AppError.h"

#include <cstdint>
#include <limits>
#include <optional>

FigureSettingsRecord FigureSettings;

namespace {

// The 16-bit fields hold the keys' values; a value beyond 16 bits is an
// overflow, like any other bad setting.
std::int16_t readInt16(SettingsReader& settings, const IntSetting& setting)
{
    const std::int32_t value = settings.read(setting);
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        throw AppError(err::Overflow, "setting " + std::string(setting.key) + " is out of range");
    return static_cast<std::int16_t>(value);
}

platform::Color readColor(SettingsReader& settings, const LongSetting& setting)
{
    return static_cast<platform::Color>(settings.read(setting));
}

FigureSettingsRecord readFigureSettings(SettingsReader& settings, const std::optional<ZoomView>& view)
{
    FigureSettingsRecord fs;
    fs.ZoomFactorSame = readInt16(settings, keys::ZoomFactorSame);
    fs.ZoomFactorX = settings.read(keys::ZoomFactorX);
    fs.ZoomFactorY = settings.read(keys::ZoomFactorY);
    fs.ZoomStepSame = readInt16(settings, keys::ZoomStepSame);
    fs.ZoomStepX = settings.read(keys::ZoomStepX);
    fs.ZoomStepY = settings.read(keys::ZoomStepY);
    fs.DisplayOriginX = readInt16(settings, keys::DisplayOriginX);
    fs.DisplayOriginY = readInt16(settings, keys::DisplayOriginY);
    fs.OriginX = settings.read(keys::OriginX) * TwipsPerMillimetre;
    fs.OriginY = settings.read(keys::OriginY) * TwipsPerMillimetre;
    fs.DisplayGridX = readInt16(settings, keys::DisplayGridX);
    fs.DisplayGridY = readInt16(settings, keys::DisplayGridY);
    if (view) {
        fs.ZoomFactorX = view->zoomX;
        fs.ZoomFactorY = view->zoomY;
        fs.OriginX = view->originX * TwipsPerMillimetre;
        fs.OriginY = view->originY * TwipsPerMillimetre;
    }
    // The spacing is held in twips: a factor whose product overflows would
    // hold an infinite grid and draw nothing right.
    const float gridX = settings.read(keys::GridX);
    const float gridY = settings.read(keys::GridY);
    // (A factor of 0 fails as a division by zero when the scale is set.)
    if ((fs.ZoomFactorX != 0 && !FactorFits(fs.ZoomFactorX, gridX))
        || (fs.ZoomFactorY != 0 && !FactorFits(fs.ZoomFactorY, gridY)))
        throw AppError(err::Overflow, "a zoom factor is too large to draw with");
    fs.GridX = gridX * fs.ZoomFactorX;
    fs.GridY = gridY * fs.ZoomFactorY;
    fs.SnapGridX = readInt16(settings, keys::SnapGridX);
    fs.SnapGridY = readInt16(settings, keys::SnapGridY);
    return fs;
}

void applyPenFontAndColours(const DrawingSettings& s, platform::Surface& surface)
{
    surface.setDrawMode(s.drawMode);
    surface.setDrawStyle(s.drawStyle);
    surface.setDrawWidth(s.drawWidth);
    surface.setFontName(s.fontName);
    surface.setFontSize(s.fontSize);
    surface.setFontBold(s.fontBold);
    surface.setFontItalic(s.fontItalic);
    surface.setFontStrikethru(s.fontStrikethru);
    surface.setFontUnderline(s.fontUnderline);
    surface.setFontTransparent(s.fontTransparent);
    surface.setForeColor(s.foreColor);
    if (!surface.isPrinter())
        surface.setBackColor(s.backColor);
    surface.setFillColor(s.fillColor);
    surface.setFillStyle(s.fillStyle);
}

}

DrawingSettings ReadDrawingSettings(SettingsReader& settings, const std::optional<ZoomView>& view)
{
    DrawingSettings s;
    s.drawMode = settings.read(keys::DrawMode);
    s.drawStyle = settings.read(keys::DrawStyle);
    s.drawWidth = settings.read(keys::DrawWidth);
    s.fontName = settings.read(keys::FontName);
    s.fontSize = settings.read(keys::FontSize);
    s.fontBold = settings.read(keys::FontBold) != 0;
    s.fontItalic = settings.read(keys::FontItalic) != 0;
    s.fontStrikethru = settings.read(keys::FontStrikeThru) != 0;
    s.fontUnderline = settings.read(keys::FontUnderline) != 0;
    s.fontTransparent = settings.read(keys::FontTransparent) != 0;
    s.foreColor = readColor(settings, keys::ForeColor);
    s.backColor = readColor(settings, keys::BackColor);
    s.fillColor = readColor(settings, keys::FillColor);
    s.fillStyle = settings.read(keys::FillStyle);
    s.figure = readFigureSettings(settings, view);
    s.widthMm = settings.readWhole(keys::Width);
    s.heightMm = settings.readWhole(keys::Height);
    return s;
}

namespace {

// User units: the origin OriginX twips right of the left edge and OriginY
// twips above the bottom edge, y up, ZoomFactor twips per unit.
void setUserScale(platform::Surface& surface)
{
    const auto& fs = FigureSettings;
    if (fs.ZoomFactorX == 0 || fs.ZoomFactorY == 0)
        throw AppError(err::DivisionByZero, "a zoom factor is 0");
    const double width = surface.width();
    const double height = surface.height();
    surface.scale(-fs.OriginX / fs.ZoomFactorX, (height - fs.OriginY) / fs.ZoomFactorY,
                  (width - fs.OriginX) / fs.ZoomFactorX, -fs.OriginY / fs.ZoomFactorY);
}

// The module's note on its data, 10 mm from the page's bottom-left corner
// (in view when a figure opens, below the origin), in the figure's font and
// colour: part of the figure, printed too, but not of the drawing the
// module itself makes. The surface is in twips.
void printFigureNote(platform::Surface& surface)
{
    const std::string note = AppFigureNote();
    if (note.empty())
        return;
    surface.setCurrentX(10 * TwipsPerMillimetre);
    surface.setCurrentY(surface.scaleHeight() - 10 * TwipsPerMillimetre - surface.textHeight(note));
    surface.print(note);
}

// Each clean-up step of the failure path runs even when another fails.
template <typename Step>
void quietly(Step step)
{
    try {
        step();
    } catch (...) {
    }
}

}

void DrawFigure(platform::Surface& surface)
{
    ErrorNumber = 0;
    const bool printer = surface.isPrinter();
    std::optional<FigureSettingsRecord> drawn;   // once the picture is this drawing's
    auto ended = [&] { Host().drawingEnded(surface, drawn ? &*drawn : nullptr); };
    try {
        FigureHost& host = Host();
        SettingsReader settings;
        const DrawingSettings read = ReadDrawingSettings(settings, host.drawingView(surface));
        applyPenFontAndColours(read, surface);
        FigureSettings = read.figure;
        if (!printer) {
            const PaperMillimetres paper = SoundPaper(read.widthMm, read.heightMm);
            surface.setWidth(paper.width * TwipsPerMillimetre);
            surface.setHeight(paper.height * TwipsPerMillimetre);
        }
        // A value that is no number is drawn with its default; the user is
        // told which key it is, and the file keeps it for the user to mend.
        if (!settings.damaged().empty())
            platform::Notice(settings.message());
        setUserScale(surface);
        host.setCommandState(CommandState::Drawing);
        host.drawingStarted(surface);
        SetFigureCaption(CaptionMode::FileAndZoom);
        if (printer)
            SetFigureCaption(CaptionMode::PrinterPage);
        if (!printer) {
            surface.clearPicture();
            drawn = FigureSettings;
        }
        platform::ui().setPointer(platform::Pointer::ArrowHourglass);
        DrawGridAndAxes(surface);
        AppDrawFigure(surface);
        platform::ui().setPointer(platform::Pointer::Default);
        surface.setScaleMode(platform::scale_mode::Twips);
        if (ErrorNumber != 1)
            printFigureNote(surface);
        if (!printer)
            surface.refresh();
        if (printer) {
            // A stopped page prints nothing, also after a hook that drew on.
            if (ErrorNumber == 1)
                surface.killDoc();
            else
                surface.endDoc();
            // Closing the figure stops its print and leaves no caption.
            if (host.hasActiveFigure())
                SetFigureCaption(CaptionMode::FileAndZoom);
        }
        // A picture that shows the whole figure, drawn from sound settings.
        if (!printer && ErrorNumber != 1 && settings.damaged().empty())
            host.drawingComplete(surface, read);
        ended();
        host.setCommandState(CommandState::Idle);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        quietly([] { platform::ui().setPointer(platform::Pointer::Default); });
        quietly([&] { surface.setScaleMode(platform::scale_mode::Twips); });
        if (printer) {
            quietly([&] { surface.killDoc(); });
            quietly([] { SetFigureCaption(CaptionMode::FileAndZoom); });
        }
        quietly(ended);
        quietly([] { Host().setCommandState(CommandState::Idle); });
        ErrorNumber = 0;
        platform::ReportFailure(failure);
    }
}
