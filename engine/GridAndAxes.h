#pragma once

namespace platform { class Surface; }

// Grid lines at the grid spacing in the button-face colour and the axis lines
// through the origin in the title-bar colour, as FigureSettings asks. Leaves
// the surface's scale, DrawStyle and DrawWidth as it found them.
void DrawGridAndAxes(platform::Surface& surface);
