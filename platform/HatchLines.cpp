/*
 * Builds hatch patterns as filled outlines, not brush textures: HatchLines lays strips over a
 * rectangle and HatchOf cuts them to a shape.
 */
#include "platform/HatchLines.h"

#include <QPolygonF>

#include <cmath>

namespace platform {

QPainterPath HatchLines(Qt::BrushStyle style, const QRectF& bounds)
{
    QPainterPath strips;
    // Starts on a multiple of 8 at least 8 before the bounds, so straight lines keep their places
    // whatever the shape: a left of 13 gives 0, with lines at 3, 11 and 19.
    const double left = std::floor(bounds.left() / 8) * 8 - 8, top = std::floor(bounds.top() / 8) * 8 - 8;
    const double right = bounds.right() + 8, bottom = bounds.bottom() + 8;
    const bool horizontal = style == Qt::HorPattern || style == Qt::CrossPattern;
    const bool vertical = style == Qt::VerPattern || style == Qt::CrossPattern;
    const bool rising = style == Qt::BDiagPattern || style == Qt::DiagCrossPattern;
    const bool falling = style == Qt::FDiagPattern || style == Qt::DiagCrossPattern;
    if (horizontal)
        for (double y = top + 3; y < bottom; y += 8)
            strips.addRect(QRectF(left, y, right - left, 1));
    if (vertical)
        for (double x = left + 3; x < right; x += 8)
            strips.addRect(QRectF(x, top, 1, bottom - top));
    // Width plus height, so each slanted strip runs past the bottom; HatchOf cuts off the excess.
    const double span = (right - left) + (bottom - top);
    if (rising)
        for (double c = left + top; c < right + bottom; c += 8)
            strips.addPolygon(QPolygonF({QPointF(c - top, top), QPointF(c + 1 - top, top),
                                         QPointF(c + 1 - top - span, top + span), QPointF(c - top - span, top + span)}));
    if (falling)
        for (double c = left - bottom; c < right - top; c += 8)
            strips.addPolygon(QPolygonF({QPointF(c + top, top), QPointF(c + 1 + top, top),
                                         QPointF(c + 1 + top + span, top + span), QPointF(c + top + span, top + span)}));
    // Crossing strips overlap, and the odd-even rule would leave holes there.
    strips.setFillRule(Qt::WindingFill);
    return strips;
}

QPainterPath HatchOf(Qt::BrushStyle style, const QPainterPath& shape)
{
    // Other styles without lines also end up empty, as HatchLines adds no strips for them.
    if (style == Qt::NoBrush || style == Qt::SolidPattern)
        return {};
    return shape.intersected(HatchLines(style, shape.boundingRect()));
}

}
