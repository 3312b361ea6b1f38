#pragma once
// Glyphs that would change no pixel if drawn: those wholly off the picture,
// and, for text in opaque black, those whose every pixel is black already.
// Blending black over black gives black at any coverage, so leaving such a
// glyph out keeps every pixel as drawing it would; a glyph that could touch
// a pixel of another colour is always drawn, in its order.
//
// The test runs on the pixels as they are before a part of the batch is
// drawn, so a part is checked, then drawn, then the next one checked.
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRgb>

#include "platform/GlyphTable.h"

#include <vector>

namespace platform {

class HiddenGlyphs {
public:
    // The pixels of a raster image (ratio device pixels per position pixel)
    // that a painter in colour writes within clip (device pixels); none are
    // found hidden unless the colour is opaque black on a 32-bit image.
    HiddenGlyphs(const uchar* bits, int width, int height, qsizetype bytesPerLine, QImage::Format format,
                 double ratio, QRgb colour, const GlyphBoxes& boxes, QRect clip);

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

    // Tiles of Tile x Tile pixels known all black, looked up before their
    // pixels: inside what is black already, a glyph costs a few look-ups.
    static constexpr int Tile = 4;
    std::vector<unsigned char> tiles_;
    int tilesAcross_ = 0;
    int untiled_ = 0;            // glyphs checked before the tiles were set up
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
};

}
