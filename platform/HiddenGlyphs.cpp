#include "platform/HiddenGlyphs.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr QRgb OpaqueBlack = 0xFF000000;

// std::floor and std::ceil are calls on the baseline x86-64 build; the
// pixels here are far inside the int range (ClampPixel).
int Floor(double v)
{
    const int i = int(v);
    return i - (v < i);
}
int Ceil(double v)
{
    const int i = int(v);
    return i + (v > i);
}

}

HiddenGlyphs::HiddenGlyphs(const uchar* bits, int width, int height, qsizetype bytesPerLine, QImage::Format format,
                           double ratio, QRgb colour, const GlyphBoxes& boxes, QRect clip)
    : bits_(bits), bytesPerLine_(bytesPerLine), ratio_(ratio),
      black_((format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied)
             && qAlpha(colour) == 255 && (colour & 0xFFFFFF) == 0),
      boxes_(boxes), clip_(clip & QRect(0, 0, width, height))
{
}

bool HiddenGlyphs::black(int left, int top, int right, int bottom) const
{
    for (int y = top; y <= bottom; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(bits_ + y * bytesPerLine_);
        QRgb any = 0;
        for (int x = left; x <= right; ++x)
            any |= row[x] ^ OpaqueBlack;
        if (any)
            return false;
    }
    return true;
}

bool HiddenGlyphs::hidden(quint32 glyph, QPointF position)
{
    if (resting_ > 0)
        return false;
    ++checked_;
    const QRectF& box = boxes_.of(glyph);
    const double x = position.x(), y = position.y();
    const int left = std::max(clip_.left(), Floor((x + box.left()) * ratio_));
    const int top = std::max(clip_.top(), Floor((y + box.top()) * ratio_));
    const int right = std::min(clip_.right(), Ceil((x + box.right()) * ratio_));
    const int bottom = std::min(clip_.bottom(), Ceil((y + box.bottom()) * ratio_));
    if (left > right || top > bottom) {
        ++found_;
        return true;
    }
    if (!black_ || !coveredByBlack(left, top, right, bottom))
        return false;
    ++found_;
    return true;
}

void HiddenGlyphs::partDrawn()
{
    // Fewer than one in sixteen hidden: the next parts go unchecked, twice
    // as many each time the checks do not pay, up to 64.
    if (resting_ > 0) {
        --resting_;
    } else if (checked_ > 0) {
        if (found_ * 16 < checked_) {
            rest_ = std::min(64, rest_ * 2);
            resting_ = rest_;
        } else {
            rest_ = 1;
        }
    }
    checked_ = found_ = 0;
}

bool HiddenGlyphs::coveredByBlack(int left, int top, int right, int bottom)
{
    // A few glyphs (a step of a paused drawing) are cheaper to look at
    // pixel by pixel than to set the tiles up for.
    if (tiles_.empty() && ++untiled_ < 256)
        return black(left, top, right, bottom);
    if (tiles_.empty()) {
        tilesAcross_ = (clip_.right() + Tile) / Tile;
        tiles_.assign(std::size_t(tilesAcross_) * std::size_t((clip_.bottom() + Tile) / Tile), 0);
    }
    for (int ty = top / Tile; ty <= bottom / Tile; ++ty) {
        for (int tx = left / Tile; tx <= right / Tile; ++tx) {
            unsigned char& known = tiles_[std::size_t(ty) * std::size_t(tilesAcross_) + std::size_t(tx)];
            if (known)
                continue;
            // The whole tile, where it lies within the clip; else only the
            // glyph's part of it.
            const int x0 = tx * Tile, y0 = ty * Tile, x1 = x0 + Tile - 1, y1 = y0 + Tile - 1;
            if (x0 >= clip_.left() && y0 >= clip_.top() && x1 <= clip_.right() && y1 <= clip_.bottom()
                && black(x0, y0, x1, y1)) {
                known = 1;
                continue;
            }
            if (!black(std::max(x0, left), std::max(y0, top), std::min(x1, right), std::min(y1, bottom)))
                return false;
        }
    }
    return true;
}

}
