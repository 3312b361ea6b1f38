#pragma once
// What the paint engines of the vector files (SvgStream, PdfStream) share:
// the painter's state as they keep it, and the drawing they do alike.
#include <QBrush>
#include <QFont>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTextItem>
#include <QTransform>

namespace platform {

class VectorEngine : public QPaintEngine {
public:
    VectorEngine() : QPaintEngine(AllFeatures) {}

    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            pen_ = state.pen();
        if (dirty & DirtyBrush)
            brush_ = state.brush();
        if (dirty & DirtyTransform)
            transform_ = state.transform();
    }

    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF& r = rects[i];
            const QPointF points[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
            drawPolygon(points, 4, OddEvenMode);
        }
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        if (transform_.type() > QTransform::TxTranslate) {
            // Turned or scaled text keeps its shape as outlines.
            QPainterPath path;
            path.addText(p, item.font(), item.text());
            filledWith(pen_.color(), [&] { drawPath(path); });
            return;
        }
        drawLabel(transform_.map(p), item.font(), pen_.color(), item.text());
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override
    {
        // A figure is lines, shapes and text; it never paints pictures on
        // a picture file or the printer.
    }

protected:
    // Draws with the painter's state turned to a fill of colour and no pen,
    // then as it was.
    template <class Draw>
    void filledWith(const QColor& colour, Draw draw)
    {
        const QBrush brush = brush_;
        const QPen pen = pen_;
        brush_ = QBrush(colour);
        pen_ = QPen(Qt::NoPen);
        draw();
        brush_ = brush;
        pen_ = pen;
    }

    // A label with its baseline starting at baseline, in the device's pixels.
    virtual void drawLabel(QPointF baseline, const QFont& font, const QColor& colour, const QString& text) = 0;

    // Lines and labels of one opaque colour leave each other's pixels as
    // they are, whichever comes first, so they may be written in any order.
    static bool commutes(QRgb a, QRgb b) { return a == b && qAlpha(a) == 255; }

    // The painter's state.
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
};

}
