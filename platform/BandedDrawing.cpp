#include "platform/BandedDrawing.h"

#include "platform/BlackGlyphs.h"
#include "platform/GlyphCoverage.h"
#include "platform/GlyphTable.h"
#include "platform/HiddenGlyphs.h"

#include <QGlyphRun>
#include <QImage>
#include <QPaintDevice>
#include <QRawFont>
#include <QThreadPool>

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <cmath>
#include <exception>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <memory>
#include <thread>

namespace platform {

namespace {

// Below this many glyphs a batch costs less than starting the bands; below
// this many lines a batch of lines alone costs less than a thread's start.
constexpr std::size_t MinGlyphs = 4096;
constexpr std::size_t MinLines = 4096;
// A narrower band is mostly edges, whose glyphs each band draws in part,
// paying Qt's work for each glyph again: at least this many pixels, and
// this many glyphs' reach (labels piled up on a speck would otherwise reach
// into several bands, and take longer than on one).
constexpr int MinBandPixels = 24;
constexpr double MinBandReaches = 4;

constexpr int MaxBands = 14;

// 0: as many as there are idle processors, at most MaxBands.
std::atomic<int> Bands{0};

// On a machine whose processors are all busy, threads only wait their turn
// and a drawing takes longer than on one: bands are for idle processors.
int IdleProcessors()
{
    const int processors = int(std::thread::hardware_concurrency());
    double load = 0;
    if (getloadavg(&load, 1) != 1)
        return processors;
    return std::max(0, processors - int(std::ceil(load)));
}

// A band of whole logical pixels [from, to): columns when across, else rows.
struct Band {
    int from = 0;
    int to = 0;
};

// The glyphs' extent along the axis the bands cut.
struct Axis {
    bool across = false;   // bands are columns
    double before = 0;     // the reach of a glyph before and after its place
    double after = 0;
    double of(QPointF p) const { return across ? p.x() : p.y(); }
};

// Cuts the axis where each band gets about as many glyphs as the next: the
// batch may lie anywhere on the picture, in any order.
std::vector<Band> Split(const Axis& axis, int length, int bands, const std::vector<QPointF>& positions, double low,
                        double high)
{
    std::vector<std::size_t> count(std::size_t(length) + 1, 0);
    for (const QPointF& p : positions)
        count[std::size_t(std::clamp(axis.of(p), 0.0, double(length)))] += 1;
    std::vector<Band> split;
    const std::size_t total = positions.size();
    std::size_t seen = 0;
    int from = 0;
    const int narrowest = std::max(MinBandPixels, int(std::ceil(MinBandReaches * (axis.before + axis.after))));
    for (int i = 0; i <= length && int(split.size()) + 1 < bands; ++i) {
        seen += count[std::size_t(i)];
        // Widths measured within the batch's spread [low, high].
        if (seen * std::size_t(bands) >= total * (split.size() + 1) && i + 1 - std::max(double(from), low) >= narrowest
            && std::min(double(length), high) - (i + 1) >= narrowest) {
            split.push_back({from, i + 1});
            from = i + 1;
        }
    }
    split.push_back({from, length + 1});
    return split;
}

// A glyph's place on a band's own image, offset whole pixels from the
// picture's. Qt cuts a place to a 64th of a device pixel towards zero
// (DeviceUnits), which rounds a place left of a band's edge, negative on the
// band's image, the other way than on the picture: the place is first cut to
// the 64th Qt would make of it on the picture, which the offset then moves
// exactly. Exact at ratios whose 64ths are binary fractions (1, 2, 4, 8).
QPointF InView(QPointF place, QPointF offset, double ratio)
{
    const double unit = 1 / (64 * ratio);   // exact
    auto cut = [ratio, unit](double v) { return double(DeviceUnits(v, ratio)) * unit; };
    return {cut(place.x()) - offset.x(), cut(place.y()) - offset.y()};
}

}

int DrawingBands()
{
    const int set = Bands.load();
    return set > 0 ? set : std::clamp(IdleProcessors(), 1, MaxBands);
}

void SetDrawingBands(int bands) { Bands.store(std::clamp(bands, 0, 64)); }

BandedDrawing::~BandedDrawing()
{
    if (pending_.valid())
        pending_.wait();
}

void BandedDrawing::wait()
{
    if (pending_.valid())
        pending_.get();
}

void BandedDrawing::release()
{
    wait();
    std::vector<QLineF>().swap(lines_);
    std::vector<quint32>().swap(glyphs_);
    std::vector<QPointF>().swap(positions_);
}

bool BandedDrawing::start(QPainter& painter, std::vector<QLineF>& lines, const GlyphTable* table,
                          std::vector<quint32>& glyphs, std::vector<QPointF>& positions)
{
    const bool linesAlone = glyphs.empty() && lines.size() >= MinLines;
    if (!linesAlone && (!table || glyphs.size() < MinGlyphs))
        return false;
    const int bands = DrawingBands();
    if (bands < 2)
        return false;
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image || painter.hasClipping()
        || !painter.worldTransform().isIdentity())
        return false;
    const auto& image = *static_cast<const QImage*>(device);
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    // Band edges on whole logical pixels fall on whole device pixels only at
    // a whole ratio, and a glyph's place moves exactly onto a band's image
    // only where 64ths of a device pixel are binary fractions (InView).
    const double ratio = image.devicePixelRatio();
    if (ratio != 1 && ratio != 2 && ratio != 4 && ratio != 8)
        return false;

    wait();
    lines_.swap(lines);
    glyphs_.swap(glyphs);
    positions_.swap(positions);
    lines.clear();
    glyphs.clear();
    positions.clear();
    if (table) {
        font_ = table->deviceFont();
        reach_[0] = table->reachAbove();
        reach_[1] = table->reachBelow();
        reach_[2] = table->reachBefore();
        reach_[3] = table->reachAfter();
        boxes_ = table->inkBoxes();
    }
    // The painter's own pixels, without a detach that would copy them away
    // from it; the painter ends only after wait().
    bits_ = const_cast<uchar*>(image.constBits());
    width_ = image.width();
    height_ = image.height();
    bytesPerLine_ = image.bytesPerLine();
    format_ = image.format();
    ratio_ = ratio;
    dotsX_ = image.dotsPerMeterX();
    dotsY_ = image.dotsPerMeterY();
    pen_ = painter.pen();
    brush_ = painter.brush();
    mode_ = painter.compositionMode();
    hints_ = painter.renderHints();
    bands_ = bands;
    auto done = std::make_shared<std::promise<void>>();
    pending_ = done->get_future();
    QThreadPool::globalInstance()->start([this, done] {
        try {
            draw();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    return true;
}

void BandedDrawing::draw()
{
    // A painter of this thread's own on the same pixels, as the model's.
    // The whole picture, or the view of a band (below).
    auto begin = [this](QImage& view, QPainter& p) {
        if (view.isNull())
            view = QImage(bits_, width_, height_, bytesPerLine_, format_);
        view.setDevicePixelRatio(ratio_);
        view.setDotsPerMeterX(dotsX_);
        view.setDotsPerMeterY(dotsY_);
        p.begin(&view);
        p.setRenderHints(hints_);
        p.setPen(pen_);
        p.setBrush(brush_);
        p.setCompositionMode(mode_);
    };
    // Lines are few and cheap beside the glyphs; drawn unclipped first, they
    // keep the pixels a clip would round differently at a ratio above 1.
    if (!lines_.empty()) {
        QImage view;
        QPainter p;
        begin(view, p);
        p.drawLines(lines_.data(), int(lines_.size()));
    }

    if (glyphs_.empty())
        return;
    double minX = positions_[0].x(), maxX = minX, minY = positions_[0].y(), maxY = minY;
    for (const QPointF& p : positions_) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    // The bands cut across the batch's longer spread.
    const bool across = maxX - minX >= maxY - minY;
    const Axis axis = across ? Axis{true, reach_[2], reach_[3]} : Axis{false, reach_[0], reach_[1]};
    const int length = int((across ? width_ : height_) / ratio_);
    const std::vector<Band> split = across ? Split(axis, length, bands_, positions_, minX, maxX)
                                           : Split(axis, length, bands_, positions_, minY, maxY);

    // Each band draws on an image of its own pixels alone, a view into the
    // picture, with its glyphs moved by the band's offset, a whole number of
    // device pixels: the painter then cuts the glyphs at the band's edges as
    // it cuts them at a picture's edges, at its full speed, where a clip
    // would slow every glyph it touches down and split the batch into small
    // calls wherever glyphs inside and across the edge alternate.
    auto drawBand = [&](const Band& band) {
        const int first = int(band.from * ratio_);
        const int last = std::min(across ? width_ : height_, int(band.to * ratio_));
        if (last <= first)
            return;
        uchar* bits = across ? bits_ + qsizetype(first) * 4 : bits_ + qsizetype(first) * bytesPerLine_;
        QImage view(bits, across ? last - first : width_, across ? height_ : last - first, bytesPerLine_, format_);
        QPainter p;
        begin(view, p);
        const QPointF offset = across ? QPointF(band.from, 0) : QPointF(0, band.from);
        // A font engine and its glyph cache belong to one thread: each
        // thread takes the raw font of the same font for itself.
        QGlyphRun run;
        run.setRawFont(QRawFont::fromFont(font_));
        std::vector<quint32> part;
        std::vector<QPointF> places;
        auto drawPart = [&] {
            if (part.empty())
                return;
            run.setRawData(part.data(), places.data(), int(part.size()));
            p.drawGlyphRun(QPointF(0, 0), run);
            part.clear();
            places.clear();
        };
        // Only this band's pixels are looked at: the others' threads write
        // theirs meanwhile.
        const QRect bandPixels = across ? QRect(first, 0, last - first, height_) : QRect(0, first, width_, last - first);
        HiddenGlyphs hidden(bits_, width_, height_, bytesPerLine_, format_, ratio_, pen_.color().rgba(), boxes_,
                                  bandPixels, p.renderHints());
        BlackGlyphs black(bits_, width_, height_, bytesPerLine_, format_, ratio_, pen_.color().rgba(), boxes_,
                          bandPixels, p.renderHints());
        const double from = band.from, to = band.to;
        std::size_t checked = 0;
        for (std::size_t i = 0; i < glyphs_.size(); ++i) {
            // By the glyph's own ink box: most glyphs are narrower than the widest.
            const double v = axis.of(positions_[i]);
            const QRectF& box = boxes_.of(glyphs_[i]);
            if (v + (across ? box.right() : box.bottom()) < from || v + (across ? box.left() : box.top()) > to)
                continue;
            // Drawn part by part, so that what one draws hides glyphs of the next.
            if (++checked % HiddenGlyphs::Part == 0) {
                drawPart();
                hidden.partDrawn();
            }
            if (hidden.hidden(glyphs_[i], positions_[i]))
                continue;
            // In their order: what waits for Qt goes first.
            if (const BlackGlyphs::Placed placed = black.find(glyphs_[i], positions_[i])) {
                drawPart();
                black.draw(placed);
                continue;
            }
            part.push_back(glyphs_[i]);
            places.push_back(InView(positions_[i], offset, ratio_));
        }
        drawPart();
    };

    // Each thread takes the next band not yet taken, this one too: with
    // fewer threads in the pool than bands (one, on a single processor, and
    // this job holds it), this thread draws what none took. A helper that
    // starts after every band is taken only finds nothing to do, so it
    // shares nothing with this frame but the work's own record.
    struct Work {
        std::function<void(std::size_t)> band;
        std::size_t bands = 0;
        std::atomic<std::size_t> next{0};
        std::atomic<std::size_t> left{0};
        std::mutex mutex;
        std::condition_variable finished;
        std::exception_ptr error;
    };
    auto work = std::make_shared<Work>();
    work->band = [&](std::size_t b) { drawBand(split[b]); };
    work->bands = split.size();
    work->left = split.size();
    auto take = [](Work& w) {
        for (std::size_t b; (b = w.next.fetch_add(1)) < w.bands;) {
            try {
                w.band(b);
            } catch (...) {
                const std::lock_guard lock(w.mutex);
                if (!w.error)
                    w.error = std::current_exception();
            }
            if (w.left.fetch_sub(1) == 1) {
                const std::lock_guard lock(w.mutex);
                w.finished.notify_all();
            }
        }
    };
    for (std::size_t b = 1; b < split.size(); ++b)
        QThreadPool::globalInstance()->start([work, take] { take(*work); });
    take(*work);
    std::unique_lock lock(work->mutex);
    work->finished.wait(lock, [&] { return work->left.load() == 0; });
    if (work->error)
        std::rethrow_exception(work->error);
}

}
