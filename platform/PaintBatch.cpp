#include "platform/PaintBatch.h"

namespace platform {

namespace {

// Large enough that the per-call cost vanishes and that the bands' threads
// share the work (about 1 MB of glyphs waits at most).
constexpr std::size_t MaxLines = 16384;
constexpr std::size_t MaxGlyphs = 49152;

}

void PaintBatch::addLine(QPainter& painter, QRgb colour, const QLineF& line)
{
    admit(painter, colour);
    lines_.push_back(line);
    if (lines_.size() >= MaxLines)
        drawWaiting(false);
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
        drawWaiting(false);
    return advance;
}

void PaintBatch::flush()
{
    drawWaiting(true);
}

void PaintBatch::release()
{
    flush();
    banded_.release();
    std::vector<QLineF>().swap(lines_);
    std::vector<quint32>().swap(glyphs_);
    std::vector<QPointF>().swap(positions_);
}

void PaintBatch::drawWaiting(bool finish)
{
    if (!empty()) {
        QPainter& p = *painter_;
        state_.usePen(p, PenSpec{colour_, 1, 0});
        state_.useMode(p, QPainter::CompositionMode_SourceOver);
        if (!banded_.start(p, lines_, glyphs_.empty() ? nullptr : table_, glyphs_, positions_)) {
            // The batch before this one is drawn first.
            banded_.wait();
            if (!lines_.empty()) {
                p.drawLines(lines_.data(), int(lines_.size()));
                lines_.clear();
            }
            if (!glyphs_.empty()) {
                // The places are absolute: the run is drawn at (0, 0).
                if (run_.rawFont() != table_->rawFont())
                    run_.setRawFont(table_->rawFont());
                run_.setRawData(glyphs_.data(), positions_.data(), int(glyphs_.size()));
                p.drawGlyphRun(QPointF(0, 0), run_);
                glyphs_.clear();
                positions_.clear();
            }
        }
    }
    if (finish)
        banded_.wait();
}

}
