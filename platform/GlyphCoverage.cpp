#include "platform/GlyphCoverage.h"

#include <QCoreApplication>

#include <QGlyphRun>
#include <QImage>
#include <QRawFont>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int Fractions = 64;

// For each coverage, the highest level at and below which black at that
// coverage leaves every level as it is.
const std::array<quint8, 256>& LevelLimits()
{
    static const std::array<quint8, 256> limits = [] {
        std::array<quint8, 256> l{};
        l[0] = 255;
        for (int c = 1; c < 256; ++c) {
            int level = 0;
            while (level < 255 && BlackOver(level + 1, c) == level + 1)
                ++level;
            l[std::size_t(c)] = quint8(level);
        }
        return l;
    }();
    return limits;
}

// A logical place that Qt cuts to exactly these 64ths of a device pixel.
QPointF LogicalPlace(qint64 unitsX, qint64 unitsY, double ratio)
{
    return {(double(unitsX) + 0.5) / (64 * ratio), (double(unitsY) + 0.5) / (64 * ratio)};
}

// One rendering as read back: its box and the coverage of each pixel.
struct Rendering {
    int left = 0, top = 0, width = 0, height = 0;   // width unpadded
    std::vector<quint8> coverage;
    bool operator==(const Rendering&) const = default;
};

// Draws glyph black at each place with exactly the painter's hints.
void DrawAt(QImage& image, const QRawFont& font, quint32 glyph, const std::vector<QPointF>& places,
            QPainter::RenderHints hints)
{
    QPainter p(&image);
    p.setRenderHints(p.renderHints(), false);
    p.setRenderHints(hints, true);
    p.setPen(QColor(0, 0, 0));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const std::vector<quint32> glyphs(places.size(), glyph);
    QGlyphRun run;
    run.setRawFont(font);
    run.setRawData(glyphs.data(), places.data(), int(glyphs.size()));
    p.drawGlyphRun(QPointF(0, 0), run);
}

QImage Blank(int width, int height, double ratio)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(0xFFFFFFFF);
    return image;
}

// A level of each channel: over the levels 0 to 127, each channel takes
// each of them.
QRgb Background(int level)
{
    return qRgb(level, (level * 73 + 41) & 127, (level * 53 + 7) & 127);
}

// The glyph's renderings at the 64 fractions, read back from Qt's drawing
// on white; empty where the drawing is not grey or spills out of its cell.
std::optional<std::pair<std::array<std::uint8_t, 64>, std::vector<Rendering>>>
ReadRenderings(const QRawFont& font, quint32 glyph, double ratio, QPainter::RenderHints hints)
{
    QRectF box = font.boundingRect(glyph);
    if (!box.isValid())
        box = QRectF(0, 0, 1, 1);
    const int margin = int(std::ceil(4 * ratio)) + 2;
    const int left = int(std::floor(box.left() * ratio)), top = int(std::floor(box.top() * ratio));
    const int right = int(std::ceil(box.right() * ratio)), bottom = int(std::ceil(box.bottom() * ratio));
    const int cellWidth = right - left + 2 * margin + 1, cellHeight = bottom - top + 2 * margin;
    if (cellWidth > 512 || cellHeight > 512)
        return std::nullopt;
    const int originX = margin - left, originY = margin - top;

    QImage image = Blank(Fractions * cellWidth, cellHeight, ratio);
    std::vector<QPointF> places;
    for (int f = 0; f < Fractions; ++f)
        places.push_back(LogicalPlace(qint64(f * cellWidth + originX) * 64 + f, qint64(originY) * 64, ratio));
    DrawAt(image, font, glyph, places, hints);

    std::array<std::uint8_t, 64> index{};
    std::vector<Rendering> renderings;
    for (int f = 0; f < Fractions; ++f) {
        const std::optional<DevicePlace> place = PlaceOnDevice(places[std::size_t(f)], ratio);
        if (!place || place->fraction != f)
            return std::nullopt;
        const int x0 = f * cellWidth;
        int minX = cellWidth, minY = cellHeight, maxX = -1, maxY = -1;
        for (int y = 0; y < cellHeight; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + x0;
            for (int x = 0; x < cellWidth; ++x) {
                const QRgb pixel = row[x];
                if (pixel == 0xFFFFFFFF)
                    continue;
                if (qRed(pixel) != qGreen(pixel) || qRed(pixel) != qBlue(pixel) || qAlpha(pixel) != 255
                    || x == 0 || y == 0 || x == cellWidth - 1 || y == cellHeight - 1)
                    return std::nullopt;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
        Rendering r;
        if (maxX >= 0) {
            r.left = x0 + minX - place->x;
            r.top = minY - place->y;
            r.width = maxX - minX + 1;
            r.height = maxY - minY + 1;
            for (int y = minY; y <= maxY; ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + x0;
                for (int x = minX; x <= maxX; ++x)
                    r.coverage.push_back(quint8(255 - qRed(row[x])));
            }
        }
        const auto same = std::find(renderings.begin(), renderings.end(), r);
        index[std::size_t(f)] = std::uint8_t(same - renderings.begin());
        if (same == renderings.end())
            renderings.push_back(std::move(r));
    }
    return std::make_pair(index, std::move(renderings));
}

// Whether Qt, drawing the glyph at every fraction over pixels of varied
// levels, and each rendering over every level when asked, leaves exactly
// the pixels the renderings and BlackOver make of them.
bool FollowsModel(const QRawFont& font, quint32 glyph, double ratio, QPainter::RenderHints hints,
                  const std::array<std::uint8_t, 64>& index, const std::vector<Rendering>& renderings, bool everyLevel)
{
    struct Cell {
        int fraction;
        int level;
    };
    std::vector<Cell> cells;
    for (int f = 0; f < Fractions; ++f)
        cells.push_back({f, (f * 4 + 1) & 255});
    // Every level that any coverage leaves as it is (LevelLimits: none
    // above 127), under each rendering.
    if (everyLevel) {
        for (std::size_t j = 0; j < renderings.size(); ++j) {
            const int first = int(std::find(index.begin(), index.end(), std::uint8_t(j)) - index.begin());
            for (int level = 0; level < 128; ++level)
                cells.push_back({first, level});
        }
    }
    // Cells that hold any of the renderings with two pixels to spare.
    int left = 0, top = 0, right = 0, bottom = 0;
    for (const Rendering& r : renderings) {
        if (r.width == 0)
            continue;
        left = std::min(left, r.left);
        top = std::min(top, r.top);
        right = std::max(right, r.left + r.width - 1);
        bottom = std::max(bottom, r.top + r.height - 1);
    }
    constexpr int Spare = 2, Across = 32;
    const int cellWidth = right - left + 1 + 2 * Spare + 1, cellHeight = bottom - top + 1 + 2 * Spare;
    const int originX = Spare - left, originY = Spare - top;
    const int rows = int(cells.size() + Across - 1) / Across;
    QImage drawn = Blank(Across * cellWidth, rows * cellHeight, ratio);
    std::vector<QPointF> places;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const int cx = int(k % Across) * cellWidth, cy = int(k / Across) * cellHeight;
        for (int y = cy; y < cy + cellHeight; ++y) {
            auto* row = reinterpret_cast<QRgb*>(drawn.scanLine(y));
            std::fill(row + cx, row + cx + cellWidth, Background(cells[k].level));
        }
        // Baselines up to half a pixel either side of the row.
        const qint64 shift = qint64(k * 37 % 64) - 32;
        places.push_back(LogicalPlace(qint64(cx + originX) * 64 + cells[k].fraction,
                                      qint64(cy + originY) * 64 + shift, ratio));
    }
    QImage expected = drawn.copy();
    DrawAt(drawn, font, glyph, places, hints);

    for (const QPointF& at : places) {
        const std::optional<DevicePlace> place = PlaceOnDevice(at, ratio);
        if (!place)
            return false;
        const Rendering& r = renderings[index[std::size_t(place->fraction)]];
        for (int j = 0; j < r.height; ++j) {
            const int y = place->y + r.top + j;
            if (y < 0 || y >= expected.height())
                return false;
            auto* row = reinterpret_cast<QRgb*>(expected.scanLine(y));
            for (int i = 0; i < r.width; ++i) {
                const int x = place->x + r.left + i, c = r.coverage[std::size_t(j * r.width + i)];
                if (x < 0 || x >= expected.width())
                    return false;
                if (c > 0)
                    row[x] = qRgb(BlackOver(qRed(row[x]), c), BlackOver(qGreen(row[x]), c),
                                  BlackOver(qBlue(row[x]), c));
            }
        }
    }
    return drawn == expected;
}

InkLimits LimitsOf(const Rendering& r)
{
    InkLimits ink;
    if (r.width == 0)
        return ink;
    const auto& limits = LevelLimits();
    ink.left = r.left;
    ink.top = r.top;
    ink.width = (r.width + 3) / 4 * 4;
    ink.height = r.height;
    ink.limits.assign(std::size_t(ink.width) * std::size_t(ink.height), 0xFFFFFFFF);
    ink.coverage.assign(std::size_t(ink.width) * std::size_t(ink.height), 0);
    for (int j = 0; j < r.height; ++j) {
        for (int i = 0; i < r.width; ++i) {
            const int c = r.coverage[std::size_t(j * r.width + i)];
            ink.coverage[std::size_t(j * ink.width + i)] = quint8(c);
            if (c > 0) {
                const quint32 l = limits[std::size_t(c)];
                ink.limits[std::size_t(j * ink.width + i)] = 0xFF000000u | l << 16 | l << 8 | l;
            }
        }
    }
    return ink;
}

}

std::optional<DevicePlace> PlaceOnDevice(QPointF place, double ratio)
{
    // As Qt takes a glyph's place (DeviceUnits); it then takes the whole
    // pixel left of it, and rounds the baseline (no vertical fractions) half
    // up.
    constexpr double Largest = 2147483647.0 / 64;
    if (!(std::abs(place.x() * ratio) < Largest && std::abs(place.y() * ratio) < Largest))
        return std::nullopt;
    const qint64 ux = DeviceUnits(place.x(), ratio), uy = DeviceUnits(place.y(), ratio);
    DevicePlace p;
    p.units = ux;
    p.x = int(ux >> 6);
    p.fraction = int(ux & 63);
    p.y = int((uy + 32) >> 6);
    return p;
}

GlyphCoverage::GlyphCoverage(QFont font, std::size_t count) : font_(std::move(font)), count_(count) {}

GlyphCoverage::~GlyphCoverage() = default;

namespace {

struct KeptCoverage {
    QFont font;
    int dpiX = 0;
    int dpiY = 0;
    std::size_t count = 0;
    std::shared_ptr<GlyphCoverage> coverage;
};

std::mutex KeptMutex;
std::vector<KeptCoverage> Kept;   // the most recently asked for first
constexpr std::size_t FontsKept = 8;

// Fonts and their engines must go before the application does.
void ForgetKept()
{
    const std::lock_guard lock(KeptMutex);
    Kept.clear();
}

}

std::shared_ptr<GlyphCoverage> GlyphCoverage::Shared(const QFont& font, int dpiX, int dpiY, std::size_t count)
{
    const std::lock_guard lock(KeptMutex);
    // QFont's equality takes in every property that changes a rendering
    // (family, size, weight, style, stretch, hinting, strategy).
    const auto same = std::find_if(Kept.begin(), Kept.end(), [&](const KeptCoverage& k) {
        return k.font == font && k.dpiX == dpiX && k.dpiY == dpiY && k.count == count;
    });
    if (same != Kept.end()) {
        std::rotate(Kept.begin(), same, same + 1);
        return Kept.front().coverage;
    }
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return std::make_shared<GlyphCoverage>(font, count);
    static QCoreApplication* forgetting = nullptr;
    if (forgetting != application) {
        qAddPostRoutine(ForgetKept);
        forgetting = application;
    }
    Kept.insert(Kept.begin(), {font, dpiX, dpiY, count, std::make_shared<GlyphCoverage>(font, count)});
    if (Kept.size() > FontsKept)
        Kept.pop_back();
    return Kept.front().coverage;
}

GlyphCoverage::Painted& GlyphCoverage::painted(double ratio, QPainter::RenderHints hints)
{
    const std::lock_guard lock(paintedMutex_);
    for (const auto& p : painted_) {
        if (p->ratio() == ratio && p->hints() == hints)
            return *p;
    }
    painted_.push_back(std::make_unique<Painted>(*this, ratio, hints));
    return *painted_.back();
}

GlyphCoverage::Painted::Painted(GlyphCoverage& owner, double ratio, QPainter::RenderHints hints)
    : owner_(owner), ratio_(ratio), hints_(hints), count_(owner.count_),
      glyphs_(std::make_unique<std::atomic<const GlyphLimits*>[]>(owner.count_))
{
}

GlyphCoverage::Painted::~Painted() = default;

const GlyphLimits* GlyphCoverage::Painted::make(quint32 glyph)
{
    // While another thread learns, this one goes on without the limits.
    const std::unique_lock lock(owner_.mutex_, std::try_to_lock);
    if (!lock.owns_lock())
        return nullptr;
    if (const GlyphLimits* known = glyphs_[glyph].load(std::memory_order_relaxed))
        return known;
    const GlyphLimits* made = &unknown_;
    // Once Qt has drawn one glyph otherwise than the model says, none is
    // trusted. A font engine belongs to its thread: this thread's own.
    if (!distrusted_) {
        const QRawFont font = QRawFont::fromFont(owner_.font_);
        const auto read = ReadRenderings(font, glyph, ratio_, hints_);
        if (read && FollowsModel(font, glyph, ratio_, hints_, read->first, read->second, !levelsChecked_)) {
            // A glyph without ink (a space) shows no level.
            levelsChecked_ = levelsChecked_
                             || std::any_of(read->second.begin(), read->second.end(),
                                            [](const Rendering& r) { return r.width > 0; });
            auto limits = std::make_unique<GlyphLimits>();
            limits->rendering = read->first;
            for (const Rendering& r : read->second)
                limits->renderings.push_back(LimitsOf(r));
            made_.push_back(std::move(limits));
            made = made_.back().get();
        } else {
            distrusted_ = true;
        }
    }
    glyphs_[glyph].store(made, std::memory_order_release);
    return made;
}

}
