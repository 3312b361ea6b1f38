#include "engine/AppHooks.h"
#include "engine/FigureCaption.h"
#include "engine/FigureHost.h"
#include "engine/FigureSettings.h"
#include "engine/GridAndAxes.h"
#include "platform/Surface.h"
#include "platform/Ui.h"
#include "settings/Settings.h"
#include "util/AppError.h"

#include <cstdint>
#include <limits>
#include <optional>

FigureSettingsRecord FigureSettings;
int ErrorNumber = 0;

namespace {

const char* const Obj = "Obj";

std::int32_t readInt(const char* key, std::int32_t def)
{
    return ReadIniInt(Obj, key, def, SettingsFileName());
}

// The 16-bit fields hold the keys' values; a value beyond 16 bits is an
// overflow, like any other bad setting.
std::int16_t readInt16(const char* key, std::int16_t def)
{
    const std::int32_t value = readInt(key, def);
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        throw AppError(err::Overflow, std::string("setting ") + key + " is out of range");
    return static_cast<std::int16_t>(value);
}

float readSingle(const char* key, float def) { return ReadIniSingle(Obj, key, def, SettingsFileName()); }

platform::Color readColor(const char* key, std::int32_t def)
{
    return static_cast<platform::Color>(ReadIniLong(Obj, key, def, SettingsFileName()));
}

void applyPenFontAndColours(platform::Surface& surface)
{
    surface.setDrawMode(readInt("DrawMode", 13));
    surface.setDrawStyle(readInt("DrawStyle", 0));
    surface.setDrawWidth(readInt("DrawWidth", 1));
    surface.setFontName(ReadIniString(Obj, "FontName", "ＭＳ Ｐゴシック", SettingsFileName()));
    surface.setFontSize(readSingle("FontSize", 9));
    surface.setFontBold(readInt("FontBold", 0) != 0);
    surface.setFontItalic(readInt("FontItalic", 0) != 0);
    surface.setFontStrikethru(readInt("FontStrikeThru", 0) != 0);
    surface.setFontUnderline(readInt("FontUnderline", 0) != 0);
    surface.setFontTransparent(readInt("FontTransparent", -1) != 0);
    surface.setForeColor(readColor("ForeColor", 0));
    if (!surface.isPrinter())
        surface.setBackColor(readColor("BackColor", 16777215));
    surface.setFillColor(readColor("FillColor", 0));
    surface.setFillStyle(readInt("FillStyle", 1));
}

void loadFigureSettings()
{
    FigureSettingsRecord fs;
    fs.ZoomFactorSame = readInt16("ZoomFactorSame", 1);
    fs.ZoomFactorX = readSingle("ZoomFactorX", 1);
    fs.ZoomFactorY = readSingle("ZoomFactorY", 1);
    fs.ZoomStepSame = readInt16("ZoomStepSame", 1);
    fs.ZoomStepX = readSingle("ZoomStepX", 1);
    fs.ZoomStepY = readSingle("ZoomStepY", 1);
    fs.DisplayOriginX = readInt16("DisplayOriginX", 1);
    fs.DisplayOriginY = readInt16("DisplayOriginY", 1);
    fs.OriginX = readSingle("OriginX", 30) * TwipsPerMillimetre;
    fs.OriginY = readSingle("OriginY", 30) * TwipsPerMillimetre;
    fs.DisplayGridX = readInt16("DisplayGridX", 0);
    fs.DisplayGridY = readInt16("DisplayGridY", 0);
    fs.GridX = readSingle("GridX", 5) * fs.ZoomFactorX;
    fs.GridY = readSingle("GridY", 5) * fs.ZoomFactorY;
    fs.SnapGridX = readInt16("SnapGridX", 1);
    fs.SnapGridY = readInt16("SnapGridY", 1);
    FigureSettings = fs;
}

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
        applyPenFontAndColours(surface);
        loadFigureSettings();
        if (!printer) {
            surface.setWidth(readInt("Width", 210) * TwipsPerMillimetre);
            surface.setHeight(readInt("Height", 297) * TwipsPerMillimetre);
        }
        setUserScale(surface);
        host.setCommandState(CommandState::Drawing);
        host.drawingStarted(surface);
        SetFigureCaption(0);
        if (printer)
            SetFigureCaption(1);
        if (!printer) {
            surface.clearPicture();
            drawn = FigureSettings;
        }
        platform::ui().setPointer(platform::Pointer::ArrowHourglass);
        DrawGridAndAxes(surface);
        AppDrawFigure(surface);
        platform::ui().setPointer(platform::Pointer::Default);
        surface.setScaleMode(platform::scale_mode::Twips);
        if (!printer)
            surface.refresh();
        if (printer) {
            surface.endDoc();
            SetFigureCaption(0);
        }
        ended();
        host.setCommandState(CommandState::Idle);
    } catch (...) {
        quietly([] { platform::ui().setPointer(platform::Pointer::Default); });
        quietly([&] { surface.setScaleMode(platform::scale_mode::Twips); });
        if (printer) {
            quietly([&] { surface.killDoc(); });
            quietly([] { SetFigureCaption(0); });
        }
        quietly(ended);
        quietly([] { Host().setCommandState(CommandState::Idle); });
        ErrorNumber = 0;
        quietly([] { platform::Notice("Error occured."); });
    }
}
