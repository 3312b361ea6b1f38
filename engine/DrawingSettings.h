#pragma once
// Everything a drawing takes from the settings file, read before anything is
// drawn. Two readings that compare equal draw the same picture of the same
// data, which is what lets an unchanged figure keep its picture.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/FigureSettings.h"
#include "engine/ZoomView.h"

class SettingsReader;

struct DrawingSettings {
    std::int32_t drawMode = 13, drawStyle = 0, drawWidth = 1;
    std::string fontName;
    float fontSize = 9;
    bool fontBold = false, fontItalic = false, fontStrikethru = false, fontUnderline = false;
    bool fontTransparent = true;
    std::uint32_t foreColor = 0, backColor = 0, fillColor = 0;
    std::int32_t fillStyle = 1;
    FigureSettingsRecord figure;
    std::int32_t widthMm = 210, heightMm = 297;   // the picture box's page

    bool operator==(const DrawingSettings&) const = default;
};

// Raises AppError for a value that no drawing could use (a 16-bit field out
// of range, a zoom factor whose grid spacing overflows); a value that is no
// number reads as its default and is noted in the reader. A view given
// takes the place of the stored zoom factors and origin.
DrawingSettings ReadDrawingSettings(SettingsReader& settings, const std::optional<ZoomView>& view = std::nullopt);
