#pragma once
// The extent of a figure, learnt by letting the application's draw hook draw
// it once onto a measuring surface: no pauses, nothing shown, nothing of the
// pause state or the program's drawing record changed.
#include "engine/MeasuringSurface.h"
#include "engine/ZoomView.h"

#include <optional>

// What the draw hook draws on a paper of the given outer size (twips) at the
// view, in user units; none when it draws nothing. The hook's errors go to
// the caller.
std::optional<DrawingExtent> MeasureFigure(double paperWidthTwips, double paperHeightTwips, const ZoomView& view);
