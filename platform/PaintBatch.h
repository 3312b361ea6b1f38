#pragma once
// Lines and texts of one colour that wait to be drawn together, one call for
// all the lines and one for all the glyphs: the painter's cost per call is
// then paid once for hundreds of them.
//
// Only what may change order without changing a pixel waits here: on a raster
// image with the copy mix, solid 1-pixel lines and transparent text in the
// same opaque colour. Such a line sets each pixel it covers to the colour,
// and text blended in that colour leaves such a pixel as it is, whichever
// comes first; texts keep their order among themselves. The owner flushes
// the batch before it draws anything else, ends the painter or lets the
// picture be seen.
#include <QGlyphRun>
#include <QLineF>
#include <QPainter>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/GlyphTable.h"
#include "platform/PainterState.h"

namespace platform {

class PaintBatch {
public:
    explicit PaintBatch(PainterState& state) : state_(state) {}

    void addLine(QPainter& painter, QRgb colour, const QLineF& line);
    // Text with its top-left corner at origin, when the table serves it;
    // returns its advance then.
    std::optional<double> addText(QPainter& painter, QRgb colour, GlyphTable& table, std::string_view text,
                                  QPointF origin);
    void flush();
    bool empty() const { return lines_.empty() && glyphs_.empty(); }

private:
    // Flushes what waits when the next item cannot join it.
    void admit(QPainter& painter, QRgb colour)
    {
        if ((&painter != painter_ || colour != colour_) && !empty())
            flush();
        painter_ = &painter;
        colour_ = colour;
    }

    PainterState& state_;
    QPainter* painter_ = nullptr;
    QRgb colour_ = 0;
    const GlyphTable* table_ = nullptr;
    std::vector<QLineF> lines_;
    std::vector<quint32> glyphs_;
    std::vector<QPointF> positions_;
    QGlyphRun run_;
};

}
