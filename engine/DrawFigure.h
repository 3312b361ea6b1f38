#pragma once
// The one entry point through which a figure reaches a surface.

namespace platform { class Surface; }

// Prepares the surface from the settings, draws grid, axes and the
// application's figure, and reports any failure with one message.
void DrawFigure(platform::Surface& surface);
