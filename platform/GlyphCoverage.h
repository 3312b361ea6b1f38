#pragma once
// Which pixels a glyph drawn in opaque black would leave as they are, learnt
// from Qt itself. Qt places a glyph at a 64th of a device pixel, draws it at
// the glyph's rendering for that fraction from the whole pixel left of the
// place and the row nearest the baseline, and blends black at a pixel's
// coverage c as level * (255 - c) / 255, rounded: below some level that
// depends on c, the level stays. Each glyph is drawn once at each of the 64
// fractions, black on white, and for each pixel it covers the highest level
// of a channel that stays is kept (its limit).
//
// A glyph's limits are made the first time they are asked for, then checked
// against Qt drawing the glyph at every fraction over pixels of many levels
// (the first glyph of a painter's kind over every level that any coverage
// leaves, in every channel, at each of its renderings); where Qt's pixels and
// the model differ in one, no glyph has limits. The limits are shared by the
// threads that draw in one font: made under a lock, then only read; a thread
// that finds another making them goes on without them for the while.
#include <QFont>
#include <QPainter>
#include <QPointF>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {

// Where Qt draws a glyph placed at a point of an image of ratio device pixels
// to a pixel.
struct DevicePlace {
    qint64 units = 0;   // the place across, in 64ths of a device pixel
    int x = 0;          // the device pixel left of it
    int y = 0;          // the device row nearest the baseline
    int fraction = 0;   // units past x, 0 to 63
};
// Empty where the place lies outside what Qt takes in (a 64th in an int).
std::optional<DevicePlace> PlaceOnDevice(QPointF place, double ratio);

// A logical coordinate as Qt takes it on a device of ratio device pixels to
// a pixel: mapped through the painter's scale and cut to a 64th of a device
// pixel, towards zero.
inline qint64 DeviceUnits(double logical, double ratio) { return qint64(logical * ratio * 64); }

// Qt's blending of opaque black at a coverage over one channel's level.
inline int BlackOver(int level, int coverage)
{
    const int t = level * (255 - coverage);
    return (t + (t >> 8) + 0x80) >> 8;
}

// A glyph at one fraction: the device pixels it covers, from its place's
// (x, y), their coverage (0 where it covers nothing) and the limit of each;
// each channel's byte of a limit is the highest level it leaves as it is
// (0xFF where it covers nothing). Rows are padded to a multiple of 4 pixels.
struct InkLimits {
    int left = 0;
    int top = 0;
    int width = 0;    // 0: it covers no pixel
    int height = 0;
    std::vector<quint32> limits;
    std::vector<quint8> coverage;
};

// A glyph's limits at each of the 64 fractions (a few renderings, shared).
struct GlyphLimits {
    std::array<std::uint8_t, 64> rendering{};
    std::vector<InkLimits> renderings;
    const InkLimits& at(int fraction) const { return renderings[rendering[std::size_t(fraction)]]; }
};

class GlyphCoverage {
public:
    // The glyphs below count of font, resolved on its device.
    GlyphCoverage(QFont font, std::size_t count);
    // The same, shared with the glyph tables of the same font resolved at
    // the same resolution: each new figure makes a table of its own, and
    // what one learnt serves the next. The last few fonts are kept until
    // the application ends.
    static std::shared_ptr<GlyphCoverage> Shared(const QFont& font, int dpiX, int dpiY, std::size_t count);
    ~GlyphCoverage();

    // The glyphs as a painter with hints draws them on an image at ratio.
    class Painted {
    public:
        Painted(GlyphCoverage& owner, double ratio, QPainter::RenderHints hints);
        ~Painted();
        // The limits of glyph; nullptr where they are not known (or not
        // yet, while another thread makes some).
        const GlyphLimits* of(quint32 glyph)
        {
            if (glyph >= count_)
                return nullptr;
            const GlyphLimits* known = glyphs_[glyph].load(std::memory_order_acquire);
            if (!known)
                known = make(glyph);
            return known == &unknown_ ? nullptr : known;
        }
        double ratio() const { return ratio_; }
        QPainter::RenderHints hints() const { return hints_; }

    private:
        const GlyphLimits* make(quint32 glyph);

        GlyphCoverage& owner_;
        double ratio_;
        QPainter::RenderHints hints_;
        std::size_t count_;
        std::unique_ptr<std::atomic<const GlyphLimits*>[]> glyphs_;
        std::vector<std::unique_ptr<GlyphLimits>> made_;
        GlyphLimits unknown_;
        bool levelsChecked_ = false;   // a glyph was checked over every level
        bool distrusted_ = false;      // Qt drew a glyph otherwise than the model
    };

    Painted& painted(double ratio, QPainter::RenderHints hints);

private:
    QFont font_;
    std::size_t count_;
    std::mutex mutex_;     // held while limits are made
    std::mutex paintedMutex_;
    std::vector<std::unique_ptr<Painted>> painted_;
};

}
