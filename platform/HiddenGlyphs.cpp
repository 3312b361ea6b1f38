#include "platform/HiddenGlyphs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Whether each channel of the pixel is at most the limit's.
bool WithinLimit(quint32 pixel, quint32 limit)
{
    return (pixel & 0xFF) <= (limit & 0xFF) && (pixel & 0xFF00) <= (limit & 0xFF00)
           && (pixel & 0xFF0000) <= (limit & 0xFF0000) && (pixel >> 24) <= (limit >> 24);
}

}

HiddenGlyphs::HiddenGlyphs(const uchar* bits, int width, int height, qsizetype bytesPerLine, QImage::Format format,
                           double ratio, QRgb colour, const GlyphBoxes& boxes, QRect clip,
                           QPainter::RenderHints hints)
    : bits_(bits), bytesPerLine_(bytesPerLine), ratio_(ratio),
      black_((format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied)
             && qAlpha(colour) == 255 && (colour & 0xFFFFFF) == 0),
      boxes_(boxes), clip_(clip & QRect(0, 0, width, height)), hints_(hints)
{
    // The limits hold for opaque pixels, which every pixel of RGB32 is.
    if (black_ && format == QImage::Format_RGB32)
        coverage_ = boxes.coverage();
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
    // Once the limits are in use they decide alone where they are known:
    // black is within every limit, off the picture nothing is looked at,
    // and the boxes and tiles would only cost where the labels pile up.
    if (painted_) {
        const Known known = unchanged(glyph, position);
        if (known != Known::Not) {
            found_ += known == Known::Unchanged;
            return known == Known::Unchanged;
        }
    }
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
    if (!black_ || !(coveredByBlack(left, top, right, bottom) || unchanged(glyph, position) == Known::Unchanged))
        return false;
    ++found_;
    return true;
}

HiddenGlyphs::Known HiddenGlyphs::unchanged(quint32 glyph, QPointF position)
{
    if (!coverage_ || (!painted_ && ++uncovered_ < Unlearnt))
        return Known::Not;
    if (!painted_) {
        painted_ = &coverage_->painted(ratio_, hints_);
        seen_.resize(Remembered);
    }
    const GlyphLimits* limits = painted_->of(glyph);
    if (!limits)
        return Known::Not;
    const std::optional<DevicePlace> place = PlaceOnDevice(position, ratio_);
    // Qt draws a glyph placed at exactly 0 of its device (of a band's
    // view, too) at a rendering of its own.
    if (!place || place->units == 0 || place->units == qint64(clip_.left()) * 64)
        return Known::Not;
    const InkLimits& ink = limits->at(place->fraction);
    if (ink.width == 0)
        return Known::Unchanged;
    const int x0 = place->x + ink.left, y0 = place->y + ink.top;
    // The same glyph on the same pixels as one found unchanged before is
    // unchanged again: black only lowers the levels, which stay within
    // the limits.
    Seen& seen = seen_[(std::size_t(x0) * 0x9E3779B1u ^ std::size_t(y0) * 0x85EBCA77u
                        ^ reinterpret_cast<std::uintptr_t>(&ink) >> 4)
                       & (Remembered - 1)];
    if (seen.ink == &ink && seen.x == x0 && seen.y == y0)
        return Known::Unchanged;
    const Known known = within(ink, x0, y0);
    if (known == Known::Unchanged)
        seen = {&ink, x0, y0};
    return known;
}

HiddenGlyphs::Known HiddenGlyphs::within(const InkLimits& ink, int x0, int y0) const
{
    const int top = std::max(clip_.top(), y0), bottom = std::min(clip_.bottom(), y0 + ink.height - 1);
    const quint32* limit = ink.limits.data() + std::ptrdiff_t(top - y0) * ink.width;
    if (x0 >= clip_.left() && x0 + ink.width - 1 <= clip_.right()) {
        // Four pixels at a time, each channel's level against its limit;
        // nearly every glyph looked at is unchanged where labels pile up,
        // so the answer is taken once, at the end.
#if defined(__SSE2__)
        __m128i within = _mm_set1_epi8(-1);
        for (int y = top; y <= bottom; ++y, limit += ink.width) {
            const auto* row = reinterpret_cast<const quint32*>(bits_ + y * bytesPerLine_) + x0;
            for (int i = 0; i < ink.width; i += 4) {
                const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(limit + i));
                const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
                within = _mm_and_si128(within, _mm_cmpeq_epi8(_mm_max_epu8(p, l), l));
            }
        }
        return _mm_movemask_epi8(within) == 0xFFFF ? Known::Unchanged : Known::Changed;
#else
        bool within = true;
        for (int y = top; y <= bottom; ++y, limit += ink.width) {
            const auto* row = reinterpret_cast<const quint32*>(bits_ + y * bytesPerLine_) + x0;
            for (int i = 0; i < ink.width; ++i)
                within &= WithinLimit(row[i], limit[i]);
        }
        return within ? Known::Unchanged : Known::Changed;
#endif
    }
    // Across the clip's edge: only the pixels within it.
    const int left = std::max(clip_.left(), x0), right = std::min(clip_.right(), x0 + ink.width - 1);
    for (int y = top; y <= bottom; ++y, limit += ink.width) {
        const auto* row = reinterpret_cast<const quint32*>(bits_ + y * bytesPerLine_);
        for (int x = left; x <= right; ++x) {
            if (!WithinLimit(row[x], limit[x - x0]))
                return Known::Changed;
        }
    }
    return Known::Unchanged;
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
