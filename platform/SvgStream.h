#pragma once
// A paint device that writes SVG as it is painted on, in pieces of a few
// hundred kilobytes, instead of holding the document until it ends as Qt's
// generator does: a figure of a hundred thousand labels then takes no more
// memory to write than a small one. Lines drawn one after another with the
// same pen share one <path>, and labels of the same font and colour one <g>,
// each a bare <text> in it, so that the file carries little beside the
// figure's numbers. Units are the page's pixels (the view box).
#include <QColor>
#include <QFont>
#include <QPaintDevice>
#include <QPointF>
#include <QSize>
#include <QString>

#include <memory>

class QIODevice;

namespace platform {

class SvgStreamEngine;   // SvgStream.cpp

class SvgStream : public QPaintDevice {
public:
    // dpi sizes fonts and gives the page's size in millimetres.
    SvgStream(QSize pagePixels, int dpi, QString title, QString description);
    ~SvgStream() override;

    // Where the document goes; set before painting begins.
    void setOutputDevice(QIODevice* device) { output_ = device; }
    // The page, until painting begins.
    void setSize(QSize pagePixels) { size_ = pagePixels; }

    QSize size() const { return size_; }
    int dpi() const { return dpi_; }
    const QString& title() const { return title_; }
    const QString& description() const { return description_; }
    QIODevice* outputDevice() const { return output_; }

    // A label written as text at once, past the painter, which would lay
    // it out again: its baseline starts at baseline, in the page's pixels.
    // Painting must be under way.
    void writeText(QPointF baseline, const QFont& font, const QColor& colour, QStringView text);

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    int dpi_;
    QString title_;
    QString description_;
    QIODevice* output_ = nullptr;
    std::unique_ptr<SvgStreamEngine> engine_;
};

}
