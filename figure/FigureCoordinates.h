#pragma once
// Positions in a figure's picture box (twips from its top-left corner) and the
// user's data units, through a drawing's record: the figure window's own, or
// the program-wide FigureSettings.
#include "engine/FigureSettings.h"

#include <string>

// (x - OriginX) / ZoomFactorX, rounded half to even: a whole number of user
// units, held in a double, since a small zoom takes it beyond 32 bits.
double ToUserX(const FigureSettingsRecord& fs, float x);
// (pictureHeight - y - OriginY) / ZoomFactorY, rounded half to even: user y
// grows upwards from the origin.
double ToUserY(const FigureSettingsRecord& fs, float y, double pictureHeight);

// The same without the rounding: the read-out rounds for itself.
double UserX(const FigureSettingsRecord& fs, float x);
double UserY(const FigureSettingsRecord& fs, float y, double pictureHeight);

// The decimals that one screen pixel resolves along an axis: a pixel is
// twipsPerPixel / |zoom| user units, and the read-out shows that unit's
// first significant decimal; 0 at one twip a unit and 15 twips a pixel.
int ReadoutDecimals(double twipsPerPixel, float zoom);
// The value with that many decimals, "." as the separator and no negative
// zero; beyond 1E+15 in its shortest form.
std::string ReadoutText(double value, int decimals);

// The nearest grid line when snapping is on (an exact half rounds down),
// else the position unchanged. The steps are counted in floating point, so
// that every position snaps whatever the spacing; a spacing of 0 snaps nothing.
float SnapX(const FigureSettingsRecord& fs, float x);
float SnapY(const FigureSettingsRecord& fs, float y, double pictureHeight);

// The same through FigureSettings.
inline double ToUserX(float x) { return ToUserX(FigureSettings, x); }
inline double ToUserY(float y, double pictureHeight) { return ToUserY(FigureSettings, y, pictureHeight); }
inline float SnapX(float x) { return SnapX(FigureSettings, x); }
inline float SnapY(float y, double pictureHeight) { return SnapY(FigureSettings, y, pictureHeight); }
