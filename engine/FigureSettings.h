#pragma once
// The figure drawing engine's chief header: the program-wide drawing record.
#include <cstdint>

// Every conversion from millimetres to twips multiplies by this single value.
inline constexpr float TwipsPerMillimetre = 56.7f;

// Zoom, origin, grid and snap of the last drawing, refilled from section
// "Obj" of the settings file by every DrawFigure. Origin and grid spacing are
// held in twips: the keys' millimetres and user units converted.
struct FigureSettingsRecord {
    std::int16_t ZoomFactorSame = 1;
    float ZoomFactorX = 1;   // twips per user unit; negative mirrors the axis
    float ZoomFactorY = 1;
    std::int16_t ZoomStepSame = 1;
    float ZoomStepX = 1;
    float ZoomStepY = 1;
    std::int16_t DisplayOriginX = 1;
    std::int16_t DisplayOriginY = 1;
    float OriginX = 30 * TwipsPerMillimetre;
    float OriginY = 30 * TwipsPerMillimetre;
    std::int16_t DisplayGridX = 0;
    std::int16_t DisplayGridY = 0;
    float GridX = 5;
    float GridY = 5;
    std::int16_t SnapGridX = 1;
    std::int16_t SnapGridY = 1;

    bool operator==(const FigureSettingsRecord&) const = default;
};

extern FigureSettingsRecord FigureSettings;
