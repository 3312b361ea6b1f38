/*
 * Turns classic pen and fill descriptions into Qt pens and brushes, and sets them on a painter
 * only when they differ from what was last set. The cache knows only what passed through it: a
 * pen, brush, mode or font set directly on the painter, or a switch to another painter, leaves it
 * out of date until forget() is called.
 */
#include "platform/PainterState.h"

#include <QList>

namespace platform {

namespace {

constexpr Qt::BrushStyle FillPatterns[8] = {
    Qt::SolidPattern, Qt::NoBrush, Qt::HorPattern, Qt::VerPattern,
    Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern,
};

// The classic cosmetic patterns, in pixels.
QList<qreal> DashPattern(int style)
{
    // Qt counts dashes in pen widths, so these are pixels only at width 1: style 1 then draws 18
    // and skips 6.
    switch (style) {
    case 1: return {18, 6};
    case 2: return {3, 3};
    case 3: return {9, 6, 3, 6};
    case 4: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

}

QPen MakePen(const PenSpec& wanted)
{
    if (wanted.style == StyleInvisible)
        return QPen(Qt::NoPen);
    QPen pen(QColor::fromRgb(wanted.colour), wanted.width);
    // Styles 0 and 6 have no dashes and so draw solid.
    const QList<qreal> dashes = DashPattern(wanted.style);
    if (!dashes.isEmpty() && wanted.width == 1) {
        // A flat cap keeps dashes and gaps at their pattern length.
        pen.setDashPattern(dashes);
        pen.setCapStyle(Qt::FlatCap);
    } else if (wanted.width == 1) {
        // A square cap on a 1-pixel line covers both end points.
        pen.setCapStyle(Qt::SquareCap);
    } else {
        // Wide pens draw solid with round ends, whatever their style.
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

QBrush MakeBrush(const BrushSpec& wanted)
{
    // The style indexes the table unchecked, so it must lie in 0..7.
    const Qt::BrushStyle pattern = FillPatterns[wanted.style];
    if (pattern == Qt::NoBrush)
        return QBrush(Qt::NoBrush);
    return QBrush(QColor::fromRgb(wanted.colour), pattern);
}

void PainterState::forget()
{
    // An empty optional differs from every value, so the next use of each setting reaches the
    // painter even if it equals the one last set.
    pen_.reset();
    brush_.reset();
    mode_.reset();
    font_.reset();
}

void PainterState::usePen(QPainter& painter, const PenSpec& wanted)
{
    if (pen_ != wanted) {
        painter.setPen(MakePen(wanted));
        pen_ = wanted;
    }
}

void PainterState::useBrush(QPainter& painter, const BrushSpec& wanted)
{
    if (brush_ != wanted) {
        painter.setBrush(MakeBrush(wanted));
        brush_ = wanted;
    }
}

void PainterState::useMode(QPainter& painter, QPainter::CompositionMode mode)
{
    if (mode_ != mode) {
        painter.setCompositionMode(mode);
        mode_ = mode;
    }
}

void PainterState::useFont(QPainter& painter, const QFont& font)
{
    if (font_ != font) {
        painter.setFont(font);
        font_ = font;
    }
}

}
