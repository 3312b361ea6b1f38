#pragma once
// A paint device that writes a one-page PDF as it is painted on. The page's
// content goes out deflated, in pieces of a few hundred kilobytes, while the
// drawing goes on; what the page refers to (its fonts, the page itself and
// the cross-reference table) follows when painting ends. A figure of a
// million labels thus takes no more memory to write than a small one.
//
// Lines drawn one after another with the same pen share its setting. Labels stay
// text, so that a reader finds every one of them: each font that draws them
// becomes a Type 3 font whose glyphs are the font's own outlines, each
// written once however often it is drawn, with a map from its codes back to
// the characters. A label the glyph table serves is written from the table's
// own placing, with its characters as the codes, and is not laid out again.
//
// Units are the page's pixels at the device's resolution, from the page's
// top-left corner, y down.
#include <QColor>
#include <QPaintDevice>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <string_view>

class QIODevice;

namespace platform {

class GlyphTable;
class PdfStreamEngine;   // PdfStream.cpp

class PdfStream : public QPaintDevice {
public:
    // pagePoints: the page's size in points (1/72 inch); dpi: the device's
    // pixels to the inch, which also size its fonts.
    PdfStream(QSizeF pagePoints, int dpi);
    ~PdfStream() override;

    // Where the document goes; set before painting begins. Painting fails
    // to begin without a writable device, and ends with false when a write
    // failed.
    void setOutputDevice(QIODevice* device) { output_ = device; }
    // The page, the document's title and the program that made it, until
    // painting begins.
    void setPage(QSizeF pagePoints) { page_ = pagePoints; }
    void setTitle(const QString& title) { title_ = title; }
    void setCreator(const QString& creator) { creator_ = creator; }

    QSizeF page() const { return page_; }
    int dpi() const { return dpi_; }
    const QString& title() const { return title_; }
    const QString& creator() const { return creator_; }
    QIODevice* outputDevice() const { return output_; }

    // A label that table serves, written at once from the table's placing,
    // past the painter, which would lay it out again: its baseline starts
    // at baseline, in the page's pixels. Painting must be under way.
    void writeText(QPointF baseline, const GlyphTable& table, QRgb colour, std::string_view text);

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSizeF page_;
    int dpi_;
    QString title_;
    QString creator_;
    QIODevice* output_ = nullptr;
    std::unique_ptr<PdfStreamEngine> engine_;
};

}
