#pragma once
// Positions in a figure's picture box (twips from its top-left corner) and the
// user's data units, through the last drawing's FigureSettings.
#include <cstdint>

// (x - OriginX) / ZoomFactorX, rounded half to even.
std::int32_t ToUserX(float x);
// (pictureHeight - y - OriginY) / ZoomFactorY, rounded half to even: user y
// grows upwards from the origin.
std::int32_t ToUserY(float y, double pictureHeight);

// The nearest grid line when snapping is on (an exact half rounds down),
// else the position unchanged.
float SnapX(float x);
float SnapY(float y, double pictureHeight);
