#include "platform/BlackGlyphs.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

BlackGlyphs::BlackGlyphs(uchar* bits, int width, int height, qsizetype bytesPerLine, QImage::Format format,
                         double ratio, QRgb colour, const GlyphBoxes& boxes, QRect clip, QPainter::RenderHints hints)
    : bits_(bits), bytesPerLine_(bytesPerLine), ratio_(ratio), clip_(clip & QRect(0, 0, width, height))
{
    // The model holds for opaque black over opaque pixels, which every
    // pixel of RGB32 is.
    if (format == QImage::Format_RGB32 && colour == 0xFF000000 && boxes.coverage())
        painted_ = &boxes.coverage()->painted(ratio, hints);
}

BlackGlyphs::Placed BlackGlyphs::find(quint32 glyph, QPointF position)
{
    if (!painted_)
        return {};
    const GlyphLimits* limits = painted_->of(glyph);
    if (!limits)
        return {};
    const std::optional<DevicePlace> place = PlaceOnDevice(position, ratio_);
    // Qt draws a glyph placed at exactly 0 of its device at a rendering of
    // its own.
    if (!place || place->units == 0)
        return {};
    const InkLimits& ink = limits->at(place->fraction);
    return {&ink, place->x + ink.left, place->y + ink.top};
}

namespace {

// Black at coverage c over a pixel, each channel as Qt blends it
// (BlackOver); the pixel stays opaque.
quint32 BlackOverPixel(quint32 pixel, int coverage)
{
    return qRgb(BlackOver(qRed(pixel), coverage), BlackOver(qGreen(pixel), coverage),
                BlackOver(qBlue(pixel), coverage));
}

#if defined(__SSE2__)
// The same for four pixels, each channel in a 16-bit lane: t = v * (255 -
// c), then (t + t / 256 + 128) / 256.
__m128i BlackOver4(__m128i pixels, quint32 coverage)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep8 = _mm_sub_epi8(_mm_set1_epi8(char(0xFF)), _mm_cvtsi32_si128(int(coverage)));
    // Each pixel's keep in all four of its lanes.
    const __m128i keep16 = _mm_unpacklo_epi8(keep8, zero);                 // k0 k1 k2 k3 as 16-bit
    const __m128i keep32 = _mm_unpacklo_epi16(keep16, keep16);              // k0 k0 k1 k1 k2 k2 k3 k3
    const __m128i keepLow = _mm_unpacklo_epi32(keep32, keep32);             // k0 x4, k1 x4
    const __m128i keepHigh = _mm_unpackhi_epi32(keep32, keep32);            // k2 x4, k3 x4
    auto blend = [](__m128i v, __m128i k) {
        const __m128i t = _mm_mullo_epi16(v, k);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
    };
    const __m128i low = blend(_mm_unpacklo_epi8(pixels, zero), keepLow);
    const __m128i high = blend(_mm_unpackhi_epi8(pixels, zero), keepHigh);
    return _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(int(0xFF000000)));
}
#endif

}

void BlackGlyphs::draw(const Placed& glyph)
{
    const InkLimits& ink = *glyph.ink;
    const int top = std::max(clip_.top(), glyph.y), bottom = std::min(clip_.bottom(), glyph.y + ink.height - 1);
    const int left = std::max(clip_.left(), glyph.x), right = std::min(clip_.right(), glyph.x + ink.width - 1);
    for (int y = top; y <= bottom; ++y) {
        auto* row = reinterpret_cast<quint32*>(bits_ + y * bytesPerLine_);
        const quint8* coverage = ink.coverage.data() + std::ptrdiff_t(y - glyph.y) * ink.width - glyph.x;
        // Four pixels at a time from the glyph's left, where all four lie
        // within the clip: another band's thread owns the pixels beyond.
        for (int x = glyph.x; x <= right; x += 4) {
            quint32 four;
            std::memcpy(&four, coverage + x, 4);
            if (four == 0)
                continue;
#if defined(__SSE2__)
            if (x >= left && x + 3 <= right) {
                auto* at = reinterpret_cast<__m128i*>(row + x);
                _mm_storeu_si128(at, BlackOver4(_mm_loadu_si128(at), four));
                continue;
            }
#endif
            for (int i = std::max(x, left); i <= std::min(x + 3, right); ++i) {
                if (coverage[i])
                    row[i] = BlackOverPixel(row[i], coverage[i]);
            }
        }
    }
}

}
