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
// picture be seen. Lines go as soon as enough wait, glyphs later, the oldest
// first: by then the lines drawn since cover many of them, which change no
// pixel and are left out (HiddenGlyphs.h). What goes on a raster image is
// drawn on other threads while the batch fills again (BandedDrawing.h); a
// flush waits for it.
#include <QGlyphRun>
#include <QLineF>
#include <QPainter>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/BandedDrawing.h"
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
    // Draws what waits, and returns once it is all drawn.
    void flush();
    // Flushes and gives back the batch's memory, for a painter that ends.
    void release();
    bool empty() const { return lines_.empty() && glyphs_.empty(); }

private:
    // Hands every waiting line and the oldest glyphs to the bands, which
    // draw them while the batch fills again, or draws them here; finish
    // waits for the bands too.
    void drawWaiting(std::size_t glyphs, bool finish);
    // The glyphs handed over, on this thread.
    void drawGlyphs(QPainter& painter);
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
    std::vector<quint32> partGlyphs_;   // the oldest glyphs, being drawn
    std::vector<QPointF> partPositions_;
    QGlyphRun run_;
    BandedDrawing banded_;
};

}
