#pragma once
// Glyphs that would change no pixel if drawn: those wholly off the picture,
// and, for text in opaque black, those that would leave every pixel they
// cover as it is. Blending black over black gives black at any coverage, so
// a glyph whose every pixel is black already is left out at the cost of a
// few look-ups; on an RGB32 picture, a glyph over pixels dark enough for its
// coverage (GlyphCoverage.h: at each pixel black at that coverage leaves the
// level as it is) is left out too. A glyph that could change a pixel is
// always drawn, in its order.
//
// The test runs on the pixels as they are before a part of the batch is
// drawn, so a part is checked, then drawn, then the next one checked.
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRgb>

#include "platform/GlyphCoverage.h"
#include "platform/GlyphTable.h"

#include <vector>

namespace platform {

class HiddenGlyphs {
public:
    // The pixels of a raster image (ratio device pixels per position pixel)
    // that a painter in colour writes within clip (device pixels); none are
    // found hidden unless the colour is opaque black on a 32-bit image.
    // Glyphs are drawn with the painter's hints.
    HiddenGlyphs(const uchar* bits, int width, int height, qsizetype bytesPerLine, QImage::Format format,
                 double ratio, QRgb colour, const GlyphBoxes& boxes, QRect clip, QPainter::RenderHints hints);

    // Whether drawing the glyph at position would change no pixel within
    // the clip. Only black is drawn between two calls, so black found once
    // stays black.
    bool hidden(quint32 glyph, QPointF position);

    // Due after each part is drawn. Where a part left few glyphs out, the
    // next ones are drawn unchecked for a while, longer each time: at a
    // drawing's front, where glyphs fall on fresh paper, the checks would
    // cost without paying.
    void partDrawn();

    // Glyphs a part holds: small enough that what it draws soon hides the
    // next, large enough that a call to the painter is paid for many.
    static constexpr std::size_t Part = 1024;

private:
    // Whether every pixel of the rectangle (within the clip) is black.
    bool black(int left, int top, int right, int bottom) const;
    // The same, through the tiles.
    bool coveredByBlack(int left, int top, int right, int bottom);
    // Whether every pixel the glyph covers at the place, within the clip,
    // is dark enough for its coverage; Not where its limits are not known.
    enum class Known { Not, Unchanged, Changed };
    Known unchanged(quint32 glyph, QPointF position);
    // The same for the glyph's ink at (x0, y0) of the device.
    Known within(const InkLimits& ink, int x0, int y0) const;

    // Tiles of Tile x Tile pixels known all black, looked up before their
    // pixels: inside what is black already, a glyph costs a few look-ups.
    static constexpr int Tile = 4;
    std::vector<unsigned char> tiles_;
    int tilesAcross_ = 0;
    int untiled_ = 0;            // glyphs checked before the tiles were set up
    // The pixels' limits are learnt only for a drawing that checks this
    // many glyphs: a few (a step of a paused drawing) are not worth it.
    static constexpr int Unlearnt = 256;
    int uncovered_ = 0;          // glyphs checked before the limits were used
    GlyphCoverage* coverage_ = nullptr;
    GlyphCoverage::Painted* painted_ = nullptr;
    // Glyphs found unchanged, by their ink and place: where labels pile up,
    // the same glyph falls on the same pixels again and again.
    struct Seen {
        const InkLimits* ink = nullptr;
        int x = 0;
        int y = 0;
    };
    static constexpr std::size_t Remembered = 4096;
    std::vector<Seen> seen_;
    std::size_t checked_ = 0;    // glyphs of this part checked, and found hidden
    std::size_t found_ = 0;
    int resting_ = 0;            // parts still to draw unchecked
    int rest_ = 1;               // parts the last rest lasted

    const uchar* bits_;
    qsizetype bytesPerLine_;
    double ratio_;
    bool black_;
    const GlyphBoxes& boxes_;
    QRect clip_;
    QPainter::RenderHints hints_;
};

}
