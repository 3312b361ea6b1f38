#pragma once
// Glyphs in opaque black blended onto an RGB32 picture by this program, in
// place of Qt's painter, from the coverage GlyphCoverage learnt of Qt
// itself: the same pixels, for a fraction of Qt's work for each glyph (its
// cache entry, sub-pixel place, transform and clipping). GlyphCoverage
// checks, before a glyph's coverage is used, that Qt blends it as the
// model does over pixels of every level; a glyph it does not know, or one
// placed where Qt draws it otherwise (at exactly 0 of the device), is left
// to Qt.
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRgb>

#include "platform/GlyphCoverage.h"
#include "platform/GlyphTable.h"

namespace platform {

class BlackGlyphs {
public:
    // The pixels of a raster image (ratio device pixels per position pixel)
    // that a painter with hints in colour writes within clip (device
    // pixels); glyphs are blended here only for opaque black on RGB32.
    BlackGlyphs(uchar* bits, int width, int height, qsizetype bytesPerLine, QImage::Format format, double ratio,
                QRgb colour, const GlyphBoxes& boxes, QRect clip, QPainter::RenderHints hints);

    // A glyph this blends, at its place on the device.
    struct Placed {
        const InkLimits* ink = nullptr;
        int x = 0;
        int y = 0;
        explicit operator bool() const { return ink != nullptr; }
    };
    // The glyph at position, when this blends it; else Qt draws it.
    Placed find(quint32 glyph, QPointF position);
    // Blends the glyph found, within the clip.
    void draw(const Placed& glyph);

private:
    uchar* bits_;
    qsizetype bytesPerLine_;
    double ratio_;
    QRect clip_;
    GlyphCoverage::Painted* painted_ = nullptr;
};

}
