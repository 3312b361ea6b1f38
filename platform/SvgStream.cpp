/*
 * Turns what a QPainter draws on an SvgStream into SVG markup and sends it to the output device in
 * pieces, so the document is not held in memory as a whole. The engine maps geometry to device
 * pixels and appends elements to one buffer, which goes out when it is large enough and again at
 * the end. Lines and labels wait apart from that buffer, so that a run with the same pen, or the
 * same font and colour, becomes a single element. Other shapes push the waiting ones out first,
 * which keeps the painting order. begin() starts the document and end() drains and closes it, so
 * drawing belongs between the two.
 */
#include "platform/SvgStream.h"

#include <QIODevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>

#include <charconv>
#include <cmath>
#include <string>

#include "platform/HatchLines.h"
#include "platform/VectorEngine.h"

namespace platform {

namespace {

// Written out whenever this much waits.
constexpr std::size_t ChunkBytes = 256 * 1024;
// Segments one <path> of lines, and labels one <g>, take at most, so that
// what waits stays small and no element grows beyond what a viewer reads
// comfortably.
constexpr int MaxSegments = 4096;
constexpr int MaxTexts = 4096;

// Appends a number without regard to the locale, so the decimal sign is a point, as SVG needs.
// 1234.5678 becomes 1234.57 and 1234567.8 becomes 1.23457e+06. Infinities and NaN, which SVG
// cannot express, become 0.
void AppendNumber(std::string& out, double v)
{
    // Six significant digits, as Qt's generator writes them.
    if (!std::isfinite(v))
        v = 0;
    // Values this close to zero, negative zero included, are written as a plain 0 and not as
    // something like 1e-17 or -0.
    if (std::fabs(v) < 5e-7)
        v = 0;
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6).ptr;
    out.append(buffer, end);
}

// Works byte by byte on the UTF-8 form. That cannot damage a longer character, since all its bytes
// lie above the ASCII range of the four escaped ones. With the quote escaped too, the result fits
// both element content and attribute values.
void AppendEscaped(std::string& out, QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
}

void AppendColour(std::string& out, const QColor& c)
{
    // Exactly room for the hash sign, six hex digits and the terminating zero. Alpha has no place
    // in this form; strokes and labels write it as an opacity attribute.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.red(), c.green(), c.blue());
    out += buffer;
}

const char* CapName(Qt::PenCapStyle cap)
{
    switch (cap) {
    case Qt::SquareCap: return "square";
    case Qt::RoundCap: return "round";
    default: return "butt";
    }
}

const char* JoinName(Qt::PenJoinStyle join)
{
    switch (join) {
    case Qt::RoundJoin: return "round";
    case Qt::MiterJoin:
    case Qt::SvgMiterJoin: return "miter";
    default: return "bevel";
    }
}

}

// The engine's geometry is mapped through transform_ before it is written, so the elements carry
// no transform of their own. A new kind of shape must call writePending() before it appends to
// out_, or it lands beneath lines and labels drawn earlier.
class SvgStreamEngine : public VectorEngine {
public:
    explicit SvgStreamEngine(SvgStream& device) : device_(device) {}

    bool begin(QPaintDevice*) override
    {
        out_.clear();
        // A missing or unwritable output device makes begin() return false, and writeOut() then
        // writes nothing.
        failed_ = !device_.outputDevice() || !device_.outputDevice()->isWritable();
        const QSize size = device_.size();
        out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg width=\"";
        // The page size is given in millimetres while the viewBox counts pixels, so later
        // coordinates can stay in device pixels. 2480 pixels at 300 dpi give 2480 * 25.4 / 300 =
        // 209.973 mm.
        AppendNumber(out_, size.width() * 25.4 / device_.dpi());
        out_ += "mm\" height=\"";
        AppendNumber(out_, size.height() * 25.4 / device_.dpi());
        out_ += "mm\"\n viewBox=\"0 0 " + std::to_string(size.width()) + ' ' + std::to_string(size.height())
              + "\"\n xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\">\n<title>";
        AppendEscaped(out_, device_.title());
        out_ += "</title>\n<desc>";
        AppendEscaped(out_, device_.description());
        out_ += "</desc>\n";
        return !failed_;
    }

    bool end() override
    {
        // The order matters: waiting lines and labels must be in the buffer before the closing
        // tag, and the tag before the last write. The swap afterwards releases the buffer's
        // memory, which clear() would keep.
        writePending();
        out_ += "</svg>\n";
        writeOut();
        std::string().swap(out_);
        return !failed_;
    }

    void drawLines(const QLineF* lines, int count) override
    {
        if (pen_.style() == Qt::NoPen)
            return;
        // One path element has one stroke, so a changed pen ends the run.
        if (segments_ > 0 && pen_ != linesPen_)
            writePending();
        // writePending() puts lines before labels, so a line drawn after a waiting label would end
        // up beneath it. That is accepted only if commutes() allows the two colours to trade
        // places; otherwise the labels are written first.
        if (texts_ > 0 && !commutes(pen_.color().rgba(), textColour_.rgba()))
            writePending();
        linesPen_ = pen_;
        for (int i = 0; i < count; ++i) {
            const QLineF line = transform_.map(lines[i]);
            lines_ += 'M';
            appendPoint(lines_, line.p1());
            lines_ += 'L';
            appendPoint(lines_, line.p2());
            // The cap may be reached in the middle of a call. Of 5000 lines starting from an empty
            // run, 4096 go into one path and the other 904 wait for the next, still under
            // linesPen_.
            if (++segments_ >= MaxSegments)
                writePending();
        }
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        // This shape goes straight to out_, so whatever was drawn before it and still waits must
        // get there first.
        writePending();
        // A polyline is open and has neither fill nor hatch. For the other modes the hatch is cut
        // to the mapped, closed outline and written before the element that strokes that outline,
        // so the outline stays on top.
        if (mode != PolylineMode) {
            QPainterPath shape;
            for (int i = 0; i < count; ++i)
                i ? shape.lineTo(transform_.map(points[i])) : shape.moveTo(transform_.map(points[i]));
            shape.closeSubpath();
            shape.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
            writeHatch(shape);
        }
        const std::string fill = mode == PolylineMode ? std::string(" fill=\"none\"")
                                                      : fillOf(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        out_ += mode == PolylineMode ? "<polyline" : "<polygon";
        out_ += fill;
        appendStroke();
        out_ += " points=\"";
        for (int i = 0; i < count; ++i) {
            if (i)
                out_ += ' ';
            appendPoint(out_, transform_.map(points[i]));
        }
        out_ += "\"/>\n";
        maybeWriteOut();
    }

    void drawPath(const QPainterPath& path) override
    {
        writePending();
        const QPainterPath mapped = transform_.map(path);
        writeHatch(mapped);
        writePath(mapped);
    }

    // Takes a path already in device pixels and appends it with the current brush and pen. It
    // neither drains the waiting elements nor draws a hatch, so the callers see to both.
    void writePath(const QPainterPath& mapped)
    {
        const std::string fill = fillOf(mapped.fillRule());
        out_ += "<path";
        out_ += fill;
        appendStroke();
        out_ += " d=\"";
        for (int i = 0; i < mapped.elementCount(); ++i) {
            const QPainterPath::Element e = mapped.elementAt(i);
            switch (e.type) {
            case QPainterPath::MoveToElement: out_ += 'M'; break;
            case QPainterPath::LineToElement: out_ += 'L'; break;
            case QPainterPath::CurveToElement: out_ += 'C'; break;
            // Qt stores a cubic curve as one CurveTo element followed by two data elements. A
            // space before each of those gives a single command with three points, such as C1,2
            // 3,4 5,6.
            case QPainterPath::CurveToDataElement: out_ += ' '; break;
            }
            appendPoint(out_, e);
        }
        out_ += "\"/>\n";
        maybeWriteOut();
    }

    void drawEllipse(const QRectF& r) override
    {
        // Only a plain or moved one is an <ellipse>; else it is a path.
        if (transform_.type() > QTransform::TxTranslate) {
            // The radii are written as they come, which is right only while the transform merely
            // moves things. With scaling or rotation the path carries the mapped curve, and
            // drawPath() does its own draining.
            QPainterPath path;
            path.addEllipse(r);
            drawPath(path);
            return;
        }
        writePending();
        QPainterPath shape;
        shape.addEllipse(transform_.map(r.center()), r.width() / 2, r.height() / 2);
        writeHatch(shape);
        const std::string fill = fillOf(Qt::OddEvenFill);
        const QPointF centre = transform_.map(r.center());
        out_ += "<ellipse";
        out_ += fill;
        appendStroke();
        out_ += " cx=\"";
        AppendNumber(out_, centre.x());
        out_ += "\" cy=\"";
        AppendNumber(out_, centre.y());
        out_ += "\" rx=\"";
        AppendNumber(out_, r.width() / 2);
        out_ += "\" ry=\"";
        AppendNumber(out_, r.height() / 2);
        out_ += "\"/>\n";
        maybeWriteOut();
    }

    void drawLabel(QPointF baseline, const QFont& font, const QColor& colour, const QString& label) override
    {
        text(baseline, font, colour, label);
    }

    // A label with its baseline starting at baseline, in the device's pixels.
    void text(QPointF baseline, const QFont& font, const QColor& colour, QStringView text)
    {
        // A group has one font and one colour, so a change of either closes it. The new values are
        // taken over further down, once the count is back at zero.
        if (texts_ > 0 && (font != textFont_ || colour != textColour_))
            writePending();
        if (segments_ > 0 && !commutes(linesPen_.color().rgba(), colour.rgba()))
            writePending();
        if (texts_ == 0) {
            textFont_ = font;
            textColour_ = colour;
        }
        // The baseline is written unmapped, unlike the points of the other shapes, so the caller
        // must pass device pixels.
        textsOut_ += "<text x=\"";
        AppendNumber(textsOut_, baseline.x());
        textsOut_ += "\" y=\"";
        AppendNumber(textsOut_, baseline.y());
        textsOut_ += "\">";
        AppendEscaped(textsOut_, text);
        textsOut_ += "</text>\n";
        if (++texts_ >= MaxTexts)
            writePending();
    }

private:
    void appendPoint(std::string& out, QPointF p)
    {
        AppendNumber(out, p.x());
        out += ',';
        AppendNumber(out, p.y());
    }

    // Writes the waiting lines, as one path, and then the waiting labels,
    // as one group.
    void writePending()
    {
        if (segments_ > 0) {
            // appendStroke() reads pen_, but the waiting lines belong to linesPen_, and by now
            // pen_ may be the pen of the next shape. It is swapped in for this one call and then
            // restored.
            const QPen pen = pen_;
            pen_ = linesPen_;
            out_ += "<path fill=\"none\"";
            appendStroke();
            pen_ = pen;
            out_ += " d=\"";
            out_ += lines_;
            out_ += "\"/>\n";
            lines_.clear();
            segments_ = 0;
        }
        if (texts_ > 0) {
            const QFont& font = textFont_;
            const QColor& colour = textColour_;
            out_ += "<g fill=\"";
            AppendColour(out_, colour);
            out_ += '"';
            if (colour.alpha() != 255) {
                out_ += " fill-opacity=\"";
                AppendNumber(out_, colour.alphaF());
                out_ += '"';
            }
            // Without xml:space a viewer would collapse runs of spaces and drop leading ones in a
            // label.
            out_ += " stroke=\"none\" xml:space=\"preserve\" font-family=\"";
            AppendEscaped(out_, font.family());
            out_ += "\" font-size=\"";
            // pixelSize() is -1 for a font sized in points, so the points are converted: 9 points
            // at 300 dpi are 9 * 300 / 72 = 37.5 pixels.
            AppendNumber(out_, font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * device_.dpi() / 72);
            out_ += "\" font-weight=\"" + std::to_string(font.weight()) + "\" font-style=\"";
            out_ += font.italic() ? "italic\"" : "normal\"";
            // (Qt's painter draws underline and strikeout as lines.)
            out_ += ">\n";
            out_ += textsOut_;
            out_ += "</g>\n";
            textsOut_.clear();
            texts_ = 0;
        }
        maybeWriteOut();
    }

    void appendStroke()
    {
        if (pen_.style() == Qt::NoPen) {
            out_ += " stroke=\"none\"";
            return;
        }
        const QColor c = pen_.color();
        out_ += " stroke=\"";
        AppendColour(out_, c);
        out_ += '"';
        if (c.alpha() != 255) {
            out_ += " stroke-opacity=\"";
            AppendNumber(out_, c.alphaF());
            out_ += '"';
        }
        out_ += " stroke-width=\"";
        // A cosmetic pen of width 0 draws one pixel wide.
        AppendNumber(out_, pen_.widthF() > 0 ? pen_.widthF() : 1);
        out_ += "\" stroke-linecap=\"";
        out_ += CapName(pen_.capStyle());
        out_ += "\" stroke-linejoin=\"";
        out_ += JoinName(pen_.joinStyle());
        out_ += '"';
        if (pen_.style() != Qt::SolidLine) {
            // Qt's dashes count in pen widths.
            const double w = pen_.widthF() > 0 ? pen_.widthF() : 1;
            out_ += " stroke-dasharray=\"";
            bool first = true;
            // SVG counts dashes in user units, here pixels, so each is multiplied by the width: a
            // pattern of 4, 2 with a pen 3 wide becomes 12,6.
            for (const qreal d : pen_.dashPattern()) {
                if (!first)
                    out_ += ',';
                first = false;
                AppendNumber(out_, d * w);
            }
            out_ += '"';
        }
    }

    // The fill's attributes; a hatch is drawn apart from its shape.
    std::string fillOf(Qt::FillRule rule)
    {
        // Any brush but a solid one leaves the element unfilled; if it is a hatch, writeHatch()
        // has already drawn it.
        if (brush_.style() != Qt::SolidPattern)
            return " fill=\"none\"";
        std::string fill = " fill=\"";
        AppendColour(fill, brush_.color());
        fill += "\" fill-rule=\"";
        fill += rule == Qt::WindingFill ? "nonzero\"" : "evenodd\"";
        return fill;
    }

    // A hatched shape's hatch, before its outline: the pattern's lines cut
    // to the shape, as a filled path (viewers of SVG Tiny know no
    // patterns).
    void writeHatch(const QPainterPath& shape)
    {
        const QPainterPath lines = HatchOf(brush_.style(), shape);
        if (lines.isEmpty())
            return;
        // writePath() and not drawPath(), because the lines are already in device pixels and must
        // not be mapped or hatched a second time.
        filledWith(brush_.color(), [&] { writePath(lines); });
    }

    void maybeWriteOut()
    {
        // Checked after whole elements, so the buffer can exceed the threshold by the size of the
        // last one.
        if (out_.size() >= ChunkBytes)
            writeOut();
    }

    void writeOut()
    {
        QIODevice* device = device_.outputDevice();
        // A short write counts as a failure. From then on the buffer is dropped unwritten, so
        // memory does not grow, and end() reports false.
        if (!failed_ && device && device->write(out_.data(), qint64(out_.size())) != qint64(out_.size()))
            failed_ = true;
        out_.clear();
    }

    SvgStream& device_;
    std::string out_;
    // Stays set until the next begin().
    bool failed_ = false;
    // The lines that wait, as a path's data, and the pen they share.
    std::string lines_;
    int segments_ = 0;
    QPen linesPen_;
    // The labels that wait, as <text> elements, and what they share.
    std::string textsOut_;
    int texts_ = 0;
    QFont textFont_;
    QColor textColour_;
};

SvgStream::SvgStream(QSize pagePixels, int dpi, QString title, QString description)
    : size_(pagePixels), dpi_(dpi), title_(std::move(title)), description_(std::move(description)),
      engine_(std::make_unique<SvgStreamEngine>(*this))
{
}

// Defined here because the engine's class is complete only in this file, and the owning pointer
// needs the complete type to delete it.
SvgStream::~SvgStream() = default;

QPaintEngine* SvgStream::paintEngine() const
{
    return engine_.get();
}

// Labels that bypass the painter join the same waiting group as those from drawLabel(), so both
// kinds keep their order among the lines and shapes.
void SvgStream::writeText(QPointF baseline, const QFont& font, const QColor& colour, QStringView text)
{
    engine_->text(baseline, font, colour, text);
}

int SvgStream::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    // Whole millimetres are all this interface can return: 2480 pixels at 300 dpi are reported as
    // 210, while the document's header keeps 209.973.
    case PdmWidthMM: return int(std::lround(size_.width() * 25.4 / dpi_));
    case PdmHeightMM: return int(std::lround(size_.height() * 25.4 / dpi_));
    case PdmNumColors: return 0xFFFFFFFF;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return dpi_;
    case PdmDevicePixelRatio: return 1;
    // Qt expects the ratio here as a fixed-point number, so a ratio of 1 is the scale factor
    // itself.
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
    }
}

}
