#pragma once
// Qt's hatch patterns as shapes, for vector files: a viewer of SVG Tiny knows
// no patterns, and a pattern in a PDF is drawn at each viewer's own scale.
#include <QPainterPath>
#include <QRectF>

namespace platform {

// The lines of Qt's hatch style (a pixel wide, 8 pixels apart on the page's
// grid of device pixels, as the raster painter draws them) over bounds, as
// filled strips to be cut to the shape they fill.
QPainterPath HatchLines(Qt::BrushStyle style, const QRectF& bounds);

// The hatch of a shape filled with style: the pattern's lines cut to it;
// empty for a solid fill or none.
QPainterPath HatchOf(Qt::BrushStyle style, const QPainterPath& shape);

}
