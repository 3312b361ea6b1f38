#pragma once
// A batch of lines and glyphs drawn onto a raster image by other threads
// while the drawing goes on: the lines by one, then the glyphs by several,
// each with a painter of its own on a view of one band of the picture (a
// batch of lines alone goes to one thread). Each band draws, in their
// order, the glyphs that reach into it, so that every pixel ends as one
// painter drawing the batch would leave it: a band's edges change which
// pixels are written, never how. Only one batch is drawn at a time, in the
// order they were started.
#include <QBrush>
#include <QFont>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPointF>

#include "platform/GlyphTable.h"

#include <future>
#include <vector>

namespace platform {

class BandedDrawing {
public:
    BandedDrawing() = default;
    BandedDrawing(const BandedDrawing&) = delete;
    BandedDrawing& operator=(const BandedDrawing&) = delete;
    ~BandedDrawing();

    // Takes the batch (leaving the vectors empty) and starts drawing it with
    // the painter's pen and mix, after the batch before it, when the painter
    // and the batch suit bands; false, with nothing taken, when they do not.
    // Without glyphs, table may be null.
    bool start(QPainter& painter, std::vector<QLineF>& lines, const GlyphTable* table, std::vector<quint32>& glyphs,
               std::vector<QPointF>& positions);
    // Returns once every batch started is drawn; raises what a thread met.
    void wait();
    // Waits, and gives back the memory of the batches drawn.
    void release();
private:
    void draw();

    // The batch being drawn, drawn on the pool's threads: they keep their
    // fonts' glyph caches from batch to batch.
    std::future<void> pending_;
    // The batch being drawn and what it is drawn with.
    std::vector<QLineF> lines_;
    std::vector<quint32> glyphs_;
    std::vector<QPointF> positions_;
    QFont font_;
    double reach_[4] = {};   // above, below, before, after
    GlyphBoxes boxes_;
    uchar* bits_ = nullptr;
    int width_ = 0, height_ = 0;
    qsizetype bytesPerLine_ = 0;
    QImage::Format format_ = QImage::Format_Invalid;
    double ratio_ = 1;
    int dotsX_ = 0, dotsY_ = 0;
    QPen pen_;
    QBrush brush_;
    QPainter::CompositionMode mode_ = QPainter::CompositionMode_SourceOver;
    QPainter::RenderHints hints_;
    int bands_ = 1;
};

// The number of bands a batch is split into now (1: bands are not used).
// Unless set, one for each processor that is idle (by the load average),
// at most 8; setting 0 goes back to that.
int DrawingBands();
void SetDrawingBands(int bands);

}
