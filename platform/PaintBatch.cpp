#include "platform/PaintBatch.h"

#include "platform/BlackGlyphs.h"
#include "platform/HiddenGlyphs.h"

#include <QImage>
#include <QPaintDevice>

#include <algorithm>
#include <optional>

namespace platform {

namespace {

// Large enough that the per-call cost vanishes and that the bands' threads
// share the work.
constexpr std::size_t MaxLines = 16384;
// Glyphs wait longer than lines, which may go first: when the oldest are
// drawn, the lines drawn since cover many of them, which are then left out
// (HiddenGlyphs.h). A dense mesh's labels reach over a dozen rows of its
// elements past their own, some 400 000 glyphs of a mesh of a million; at
// most twice that waits (about 16 MB).
constexpr std::size_t GlyphsDrawn = 49152 * 8;
constexpr std::size_t MaxGlyphs = 2 * GlyphsDrawn;
// From this many glyphs on, a batch drawn on this thread is blended here.
constexpr std::size_t BlendFrom = 4096;

}

void PaintBatch::addLine(QPainter& painter, QRgb colour, const QLineF& line)
{
    admit(painter, colour);
    lines_.push_back(line);
    if (lines_.size() >= MaxLines)
        drawWaiting(0, false);
}

std::optional<double> PaintBatch::addText(QPainter& painter, QRgb colour, GlyphTable& table, std::string_view text,
                                          QPointF origin)
{
    admit(painter, colour);
    if (!glyphs_.empty() && &table != table_)
        flush();
    table_ = &table;
    const std::optional<double> advance = table.place(text, origin, glyphs_, positions_);
    if (glyphs_.size() >= MaxGlyphs)
        drawWaiting(GlyphsDrawn, false);
    return advance;
}

void PaintBatch::flush()
{
    drawWaiting(glyphs_.size(), true);
}

void PaintBatch::release()
{
    flush();
    banded_.release();
    std::vector<QLineF>().swap(lines_);
    std::vector<quint32>().swap(glyphs_);
    std::vector<QPointF>().swap(positions_);
    std::vector<quint32>().swap(partGlyphs_);
    std::vector<QPointF>().swap(partPositions_);
}

void PaintBatch::drawGlyphs(QPainter& p)
{
    QPaintDevice* device = p.device();
    if (!device || device->devType() != QInternal::Image || p.hasClipping() || !p.worldTransform().isIdentity()) {
        run_.setRawData(partGlyphs_.data(), partPositions_.data(), int(partGlyphs_.size()));
        p.drawGlyphRun(QPointF(0, 0), run_);
        return;
    }
    // On a raster image, part by part, without the glyphs that would change
    // no pixel.
    const auto& image = *static_cast<const QImage*>(device);
    HiddenGlyphs hidden(image.constBits(), image.width(), image.height(), image.bytesPerLine(), image.format(),
                              image.devicePixelRatio(), colour_, table_->inkBoxes(), image.rect(), p.renderHints());
    // Large batches are blended here where they can be (BlackGlyphs.h):
    // learning a glyph's coverage costs more than a few glyphs drawn.
    std::optional<BlackGlyphs> black;
    if (partGlyphs_.size() >= BlendFrom)
        black.emplace(const_cast<uchar*>(image.constBits()), image.width(), image.height(), image.bytesPerLine(),
                      image.format(), image.devicePixelRatio(), colour_, table_->inkBoxes(), image.rect(),
                      p.renderHints());
    std::vector<quint32> part;
    std::vector<QPointF> places;
    auto drawPart = [&] {
        if (!part.empty()) {
            run_.setRawData(part.data(), places.data(), int(part.size()));
            p.drawGlyphRun(QPointF(0, 0), run_);
        }
        part.clear();
        places.clear();
    };
    for (std::size_t from = 0; from < partGlyphs_.size(); from += HiddenGlyphs::Part) {
        const std::size_t to = std::min(partGlyphs_.size(), from + HiddenGlyphs::Part);
        for (std::size_t i = from; i < to; ++i) {
            if (hidden.hidden(partGlyphs_[i], partPositions_[i]))
                continue;
            // In their order: what waits for Qt goes first.
            if (const BlackGlyphs::Placed placed = black ? black->find(partGlyphs_[i], partPositions_[i])
                                                         : BlackGlyphs::Placed{}) {
                drawPart();
                black->draw(placed);
                continue;
            }
            part.push_back(partGlyphs_[i]);
            places.push_back(partPositions_[i]);
        }
        drawPart();
        hidden.partDrawn();
    }
}

void PaintBatch::drawWaiting(std::size_t glyphs, bool finish)
{
    if (!lines_.empty() || glyphs > 0) {
        // The oldest glyphs go, with every line: the rest wait on.
        if (glyphs == glyphs_.size()) {
            partGlyphs_.swap(glyphs_);
            partPositions_.swap(positions_);
            glyphs_.clear();
            positions_.clear();
        } else {
            const auto count = std::ptrdiff_t(glyphs);
            partGlyphs_.assign(glyphs_.begin(), glyphs_.begin() + count);
            partPositions_.assign(positions_.begin(), positions_.begin() + count);
            glyphs_.erase(glyphs_.begin(), glyphs_.begin() + count);
            positions_.erase(positions_.begin(), positions_.begin() + count);
        }
        QPainter& p = *painter_;
        state_.usePen(p, PenSpec{colour_, 1, 0});
        state_.useMode(p, QPainter::CompositionMode_SourceOver);
        if (!banded_.start(p, lines_, partGlyphs_.empty() ? nullptr : table_, partGlyphs_, partPositions_)) {
            // The batch before this one is drawn first.
            banded_.wait();
            if (!lines_.empty()) {
                p.drawLines(lines_.data(), int(lines_.size()));
                lines_.clear();
            }
            if (!partGlyphs_.empty()) {
                // The places are absolute: the run is drawn at (0, 0).
                if (run_.rawFont() != table_->rawFont())
                    run_.setRawFont(table_->rawFont());
                drawGlyphs(p);
                partGlyphs_.clear();
                partPositions_.clear();
            }
        }
    }
    if (finish)
        banded_.wait();
}

}
