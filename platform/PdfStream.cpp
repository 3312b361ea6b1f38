#include "platform/PdfStream.h"

#include <QDateTime>
#include <QGlyphRun>
#include <QIODevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRawFont>
#include <QTextItem>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <zlib.h>

#include "platform/GlyphTable.h"
#include "platform/HatchLines.h"
#include "platform/VectorEngine.h"

namespace platform {

namespace {

// The page's content is deflated and written whenever this much waits.
constexpr std::size_t ChunkBytes = 256 * 1024;
// Segments one path of lines, and labels one text object, take at most, so
// that what waits stays small.
constexpr int MaxSegments = 4096;
constexpr int MaxTexts = 4096;
// Glyph space: the outlines are taken at this many units to the em, the
// usual 1000 of a Type 3 font's matrix.
constexpr double GlyphUnits = 1000;
// Deflating the content fast matters more than the last few per cent of
// its size: a figure's numbers compress well at any level.
constexpr int DeflateLevel = Z_BEST_SPEED;

// The objects every document has, by number; fonts follow them.
enum Object { Catalog = 1, Pages, Page, Contents, ContentsLength, Info, FirstFree };

// A number as PDF writes it: never an exponent, at most three decimals,
// which is a thousandth of a pixel on the page.
void AppendNumber(std::string& out, double v)
{
    if (!std::isfinite(v))
        v = 0;
    long long n = std::llround(std::clamp(v, -1e12, 1e12) * 1000);
    if (n < 0) {
        out += '-';
        n = -n;
    }
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, n / 1000).ptr;
    out.append(buffer, end);
    if (int fraction = int(n % 1000)) {
        char digits[4] = {'.', char('0' + fraction / 100), char('0' + fraction / 10 % 10), char('0' + fraction % 10)};
        int length = 4;
        while (digits[length - 1] == '0')
            --length;
        out.append(digits, std::size_t(length));
    }
}

// The value AppendNumber writes for v.
double Written(double v)
{
    if (!std::isfinite(v))
        return 0;
    return double(std::llround(std::clamp(v, -1e12, 1e12) * 1000)) / 1000;
}

void AppendInteger(std::string& out, long long v)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    out.append(buffer, end);
}

void AppendColour(std::string& out, QRgb c)
{
    AppendNumber(out, qRed(c) / 255.0);
    out += ' ';
    AppendNumber(out, qGreen(c) / 255.0);
    out += ' ';
    AppendNumber(out, qBlue(c) / 255.0);
}

// Bytes as a literal string, any of them: the delimiters escaped, and what
// is not printable as an octal escape.
void AppendLiteral(std::string& out, std::string_view bytes)
{
    out += '(';
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u > 0x7E) {
            const char escape[4] = {'\\', char('0' + (u >> 6)), char('0' + ((u >> 3) & 7)), char('0' + (u & 7))};
            out.append(escape, 4);
        } else {
            out += c;
        }
    }
    out += ')';
}

// Text as a name: what is not a plain printable character as #XX, each byte
// of its UTF-8.
void AppendName(std::string& out, const QString& text)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    out += '/';
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F || std::string_view("#%()/<>[]{}").find(c) != std::string_view::npos) {
            out += '#';
            out += Digits[u >> 4];
            out += Digits[u & 0xF];
        } else {
            out += c;
        }
    }
    if (utf8.isEmpty())
        out += "Font";
}

void AppendHex4(std::string& out, unsigned v)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += Digits[(v >> shift) & 0xF];
}

// Text as a PDF text string: UTF-16 with its byte order mark, in hex.
void AppendTextString(std::string& out, QStringView text)
{
    out += "<FEFF";
    for (const QChar c : text)
        AppendHex4(out, c.unicode());
    out += '>';
}

void AppendPath(std::string& out, const QPainterPath& path, double scale = 1, double flipY = 1)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        AppendNumber(out, e.x * scale);
        out += ' ';
        AppendNumber(out, e.y * scale * flipY);
        switch (e.type) {
        case QPainterPath::MoveToElement: out += " m\n"; break;
        case QPainterPath::LineToElement: out += " l\n"; break;
        case QPainterPath::CurveToElement: out += ' '; break;
        case QPainterPath::CurveToDataElement:
            // The second control point is followed by the end point.
            out += i + 1 < path.elementCount() && path.elementAt(i + 1).type == QPainterPath::CurveToDataElement
                       ? " "
                       : " c\n";
            break;
        }
    }
}

// The codes a font gives glyphs that reach it through Qt's layout: those
// outside printable ASCII, whose codes are the characters of the labels the
// glyph table serves.
const std::array<unsigned char, 161>& LayoutCodes()
{
    static const auto codes = [] {
        std::array<unsigned char, 161> c{};
        std::size_t n = 0;
        for (int code = 128; code < 256; ++code)
            c[n++] = static_cast<unsigned char>(code);
        for (int code = 1; code < 32; ++code)
            c[n++] = static_cast<unsigned char>(code);
        c[n++] = 127;
        c[n++] = 0;
        return c;
    }();
    return codes;
}

// One Type 3 font: a face at one size, with the glyphs the page used.
struct PdfFont {
    QRawFont raw;
    double size = 1;   // pixels to the em: the size the page sets it in
    int name = 0;      // the page's resource /F<name>
    std::array<qint64, 256> glyph;    // of each code; -1 for none
    std::array<double, 256> advance{};   // in pixels
    std::array<QString, 256> text;    // what each code stands for
    std::unordered_map<quint32, int> codeOf;   // the codes of layout's glyphs
    std::size_t layoutCodesUsed = 0;

    explicit PdfFont(const QRawFont& font, int index) : raw(font), size(font.pixelSize()), name(index)
    {
        glyph.fill(-1);
        if (!(size > 0))
            size = 1;
    }
};

}

class PdfStreamEngine : public VectorEngine {
public:
    explicit PdfStreamEngine(PdfStream& device) : device_(device) {}
    ~PdfStreamEngine() override { endDeflate(); }

    bool begin(QPaintDevice*) override
    {
        reset();
        QIODevice* output = device_.outputDevice();
        failed_ = !output || !output->isWritable();
        if (failed_)
            return false;
        if (deflateInit(&zip_, DeflateLevel) != Z_OK)
            return false;
        deflating_ = true;
        std::string head = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
        offsets_[Contents] = qint64(head.size());
        head += "4 0 obj\n<</Length 5 0 R/Filter/FlateDecode>>\nstream\n";
        put(head);
        contentStart_ = written_;
        // The page's pixels, y down from its top-left corner, in points.
        const double scale = 72.0 / device_.dpi();
        AppendNumber(out_, scale);
        out_ += " 0 0 ";
        AppendNumber(out_, -scale);
        out_ += " 0 ";
        AppendNumber(out_, device_.page().height());
        // Lines snapped to whole device pixels, as the raster painter
        // draws them, where a viewer can.
        out_ += " cm\n/S0 gs\n";
        return true;
    }

    bool end() override
    {
        writePending();
        compress(true);
        endDeflate();
        const qint64 length = written_ - contentStart_;
        std::string tail = "\nendstream\nendobj\n";
        put(tail);
        tail.clear();
        startObject(ContentsLength, tail);
        AppendInteger(tail, length);
        tail += "\nendobj\n";
        put(tail);
        writeFonts();
        writeDocument();
        std::string().swap(out_);
        fonts_.clear();
        return !failed_;
    }

    void drawLines(const QLineF* lines, int count) override
    {
        if (pen_.style() == Qt::NoPen)
            return;
        if (segments_ > 0 && pen_ != linesPen_)
            writePending();
        if (labels_ > 0 && !commutes(pen_.color().rgba(), textColour_))
            writePending();
        linesPen_ = pen_;
        for (int i = 0; i < count; ++i) {
            const QLineF line = transform_.map(lines[i]);
            appendPoint(lines_, line.p1());
            lines_ += " m ";
            appendPoint(lines_, line.p2());
            // Each segment stroked on its own: one path of them all covers
            // the same, but poppler snaps only a path's first segment to
            // the pixels the raster painter draws.
            lines_ += " l S\n";
            if (++segments_ >= MaxSegments)
                writePending();
        }
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (count <= 0)
            return;
        QPainterPath shape;
        for (int i = 0; i < count; ++i)
            i ? shape.lineTo(transform_.map(points[i])) : shape.moveTo(transform_.map(points[i]));
        if (mode == PolylineMode) {
            if (pen_.style() == Qt::NoPen)
                return;
            writePending();
            useStroke(pen_);
            AppendPath(out_, shape);
            out_ += "S\n";
            maybeCompress();
            return;
        }
        shape.closeSubpath();
        shape.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        writeShape(shape);
    }

    void drawPath(const QPainterPath& path) override { writeShape(transform_.map(path)); }

    void drawEllipse(const QRectF& r) override
    {
        QPainterPath path;
        path.addEllipse(r);
        drawPath(path);
    }

    // A label the glyph table serves: its characters are its codes, each
    // code the table's glyph and advance.
    void servedText(QPointF baseline, const GlyphTable& table, QRgb colour, std::string_view text)
    {
        // (A font named on the page must have a glyph.)
        if (text.empty())
            return;
        PdfFont& font = fontOf(table.rawFont());
        for (const char c : text) {
            const auto code = static_cast<unsigned char>(c);
            if (font.glyph[code] < 0) {
                font.glyph[code] = table.glyphOf(c);
                font.advance[code] = table.advanceOf(c);
                font.text[code] = QChar(c);
                font.codeOf.emplace(table.glyphOf(c), code);
            }
        }
        startLabel(colour);
        moveTo(font, baseline);
        AppendLiteral(texts_, text);
        texts_ += "Tj\n";
        endLabel();
    }

private:
    void reset()
    {
        endDeflate();
        out_.clear();
        lines_.clear();
        texts_.clear();
        segments_ = 0;
        labels_ = 0;
        written_ = 0;
        offsets_.assign(FirstFree, 0);
        fonts_.clear();
        lastFont_ = nullptr;
        fontObjects_.clear();
        nextObject_ = FirstFree;
        contentStart_ = 0;
        stroke_.reset();
        fill_.reset();
        lineWidth_.reset();
        cap_ = -1;
        join_ = -1;
        dash_ = "[] 0 d";
        pen_ = QPen();
        brush_ = QBrush();
        transform_ = QTransform();
    }

    void appendPoint(std::string& out, QPointF p)
    {
        AppendNumber(out, p.x());
        out += ' ';
        AppendNumber(out, p.y());
    }

    // ---- the graphics state, set only where it changes ----

    void useStroke(const QPen& pen)
    {
        const QRgb colour = pen.color().rgb();
        if (stroke_ != colour) {
            AppendColour(out_, colour);
            out_ += " RG\n";
            stroke_ = colour;
        }
        // A cosmetic pen of width 0 draws one pixel wide.
        const double width = pen.widthF() > 0 ? pen.widthF() : 1;
        if (lineWidth_ != width) {
            AppendNumber(out_, width);
            out_ += " w\n";
            lineWidth_ = width;
        }
        const int cap = pen.capStyle() == Qt::RoundCap ? 1 : pen.capStyle() == Qt::SquareCap ? 2 : 0;
        if (cap != cap_) {
            AppendInteger(out_, cap);
            out_ += " J\n";
            cap_ = cap;
        }
        const int join = pen.joinStyle() == Qt::RoundJoin ? 1
                       : pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin ? 0
                                                                                                   : 2;
        if (join != join_) {
            AppendInteger(out_, join);
            out_ += " j\n";
            join_ = join;
        }
        std::string dash = "[";
        if (pen.style() != Qt::SolidLine) {
            // Qt's dashes count in pen widths.
            for (const qreal d : pen.dashPattern()) {
                if (dash.size() > 1)
                    dash += ' ';
                AppendNumber(dash, d * width);
            }
        }
        dash += "] 0 d";
        if (dash != dash_) {
            out_ += dash;
            out_ += '\n';
            dash_ = std::move(dash);
        }
    }

    void useFill(QRgb colour)
    {
        colour = qRgb(qRed(colour), qGreen(colour), qBlue(colour));
        if (fill_ != colour) {
            AppendColour(out_, colour);
            out_ += " rg\n";
            fill_ = colour;
        }
    }

    // A closed shape in the page's pixels: its hatch, then its fill and
    // outline.
    void writeShape(const QPainterPath& shape)
    {
        writePending();
        const bool solid = brush_.style() == Qt::SolidPattern;
        const bool outline = pen_.style() != Qt::NoPen;
        const QPainterPath hatch = HatchOf(brush_.style(), shape);
        if (!hatch.isEmpty()) {
            useFill(brush_.color().rgb());
            AppendPath(out_, hatch);
            out_ += "f\n";
        }
        if (!solid && !outline) {
            maybeCompress();
            return;
        }
        if (solid)
            useFill(brush_.color().rgb());
        if (outline)
            useStroke(pen_);
        AppendPath(out_, shape);
        const bool evenOdd = shape.fillRule() == Qt::OddEvenFill;
        out_ += solid && outline ? (evenOdd ? "h B*\n" : "h B\n")
              : solid            ? (evenOdd ? "f*\n" : "f\n")
                                 : "h S\n";
        maybeCompress();
    }

    // ---- labels ----

    // The font of a face at its size: the last one used, else one of those
    // made, else a new one.
    PdfFont& fontOf(const QRawFont& raw)
    {
        if (lastFont_ && lastFont_->raw == raw)
            return *lastFont_;
        for (auto it = fonts_.rbegin(); it != fonts_.rend(); ++it) {
            if ((*it)->raw == raw)
                return *(lastFont_ = it->get());
        }
        fonts_.push_back(std::make_unique<PdfFont>(raw, int(fonts_.size())));
        return *(lastFont_ = fonts_.back().get());
    }

    // The code of a glyph that Qt's layout placed, in a font of its face
    // that has one or room for one; ch: the character it stands for, when
    // known.
    std::pair<PdfFont*, int> codeOf(const QRawFont& raw, quint32 glyph, const QString& ch)
    {
        PdfFont* font = &fontOf(raw);
        for (auto& f : fonts_) {
            if (f->raw != raw)
                continue;
            if (const auto it = f->codeOf.find(glyph); it != f->codeOf.end())
                return {f.get(), it->second};
            font = f.get();
        }
        if (font->layoutCodesUsed >= LayoutCodes().size()) {
            fonts_.push_back(std::make_unique<PdfFont>(raw, int(fonts_.size())));
            font = fonts_.back().get();
        }
        const int code = LayoutCodes()[font->layoutCodesUsed++];
        font->glyph[code] = glyph;
        font->advance[code] = raw.advancesForGlyphIndexes(QList<quint32>{glyph}).value(0).x();
        font->text[code] = ch;
        font->codeOf.emplace(glyph, code);
        return {font, code};
    }

    void drawLabel(QPointF baseline, const QFont& font, const QColor& colour, const QString& label) override
    {
        layoutText(baseline, font, colour.rgba(), label);
    }

    // A label that Qt lays out (one the glyph table does not serve), its
    // baseline starting at baseline: each glyph placed where the layout has
    // it, the whole marked with its text for readers, since a glyph may
    // stand for several characters or none.
    void layoutText(QPointF baseline, const QFont& font, QRgb colour, const QString& text)
    {
        if (text.isEmpty())
            return;
        QTextLayout layout(text, font, &device_);
        layout.setCacheEnabled(false);
        layout.beginLayout();
        double y = 0;
        double firstAscent = -1;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(1e9);
            line.setPosition(QPointF(0, y));
            if (firstAscent < 0)
                firstAscent = line.ascent();
            y += line.height();
        }
        layout.endLayout();
        startLabel(colour);
        texts_ += "/Span<</ActualText";
        AppendTextString(texts_, text);
        texts_ += ">>BDC\n";
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            if (!raw.isValid())
                continue;
            // What each glyph stands for, where a character maps to it.
            std::unordered_map<quint32, QString> characters;
            for (qsizetype i = 0; i < text.size();) {
                const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                const QString ch = text.mid(i, n);
                const QList<quint32> glyphs = raw.glyphIndexesForString(ch);
                if (glyphs.size() == 1)
                    characters.emplace(glyphs[0], ch);
                i += n;
            }
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
                const auto found = characters.find(glyphs[i]);
                const auto [pdfFont, code] =
                    codeOf(raw, glyphs[i], found != characters.end() ? found->second : QString());
                moveTo(*pdfFont, baseline + positions[i] - QPointF(0, firstAscent));
                const char byte = char(code);
                AppendLiteral(texts_, std::string_view(&byte, 1));
                texts_ += "Tj\n";
            }
        }
        texts_ += "EMC\n";
        endLabel();
    }

    void startLabel(QRgb colour)
    {
        if (labels_ > 0 && colour != textColour_)
            writePending();
        if (segments_ > 0 && !commutes(linesPen_.color().rgba(), colour))
            writePending();
        if (labels_ == 0) {
            textColour_ = colour;
            textFont_ = nullptr;
            textX_ = 0;
            textY_ = 0;
        }
    }

    void endLabel()
    {
        if (++labels_ >= MaxTexts)
            writePending();
    }

    // The text position to a baseline's start in font, from the last one
    // written: in the text object the page's pixels have y up, so the step
    // down is negative.
    void moveTo(const PdfFont& font, QPointF baseline)
    {
        if (&font != textFont_) {
            texts_ += "/F";
            AppendInteger(texts_, font.name);
            texts_ += ' ';
            AppendNumber(texts_, font.size);
            texts_ += " Tf\n";
            textFont_ = &font;
        }
        const double dx = Written(baseline.x() - textX_);
        const double dy = Written(baseline.y() - textY_);
        AppendNumber(texts_, dx);
        texts_ += ' ';
        AppendNumber(texts_, -dy);
        texts_ += " Td";
        textX_ += dx;
        textY_ += dy;
    }

    // ---- writing ----

    // Writes the waiting lines, in their pen, and then the waiting labels,
    // as one text object.
    void writePending()
    {
        if (segments_ > 0) {
            useStroke(linesPen_);
            out_ += lines_;
            lines_.clear();
            segments_ = 0;
        }
        if (labels_ > 0) {
            useFill(textColour_);
            // The text space's y runs up, against the page's pixels.
            out_ += "BT\n1 0 0 -1 0 0 Tm\n";
            out_ += texts_;
            out_ += "ET\n";
            texts_.clear();
            labels_ = 0;
        }
        maybeCompress();
    }

    void maybeCompress()
    {
        if (out_.size() >= ChunkBytes)
            compress(false);
    }

    void compress(bool finish)
    {
        if (!deflating_)
            return;
        zip_.next_in = reinterpret_cast<Bytef*>(out_.data());
        zip_.avail_in = uInt(out_.size());
        do {
            zip_.next_out = zipped_.data();
            zip_.avail_out = uInt(zipped_.size());
            if (deflate(&zip_, finish ? Z_FINISH : Z_NO_FLUSH) == Z_STREAM_ERROR) {
                failed_ = true;
                break;
            }
            put(reinterpret_cast<const char*>(zipped_.data()), zipped_.size() - zip_.avail_out);
        } while (zip_.avail_out == 0);
        out_.clear();
    }

    void endDeflate()
    {
        if (deflating_)
            deflateEnd(&zip_);
        deflating_ = false;
    }

    void put(const char* data, std::size_t size)
    {
        QIODevice* device = device_.outputDevice();
        if (!failed_ && size > 0 && (!device || device->write(data, qint64(size)) != qint64(size)))
            failed_ = true;
        written_ += qint64(size);
    }
    void put(const std::string& s) { put(s.data(), s.size()); }

    void startObject(int number, std::string& out)
    {
        if (std::size_t(number) >= offsets_.size())
            offsets_.resize(std::size_t(number) + 1, 0);
        offsets_[std::size_t(number)] = written_ + qint64(out.size());
        AppendInteger(out, number);
        out += " 0 obj\n";
    }

    int newObject() { return nextObject_++; }

    void writeStreamObject(int number, const std::string& data)
    {
        std::string out;
        startObject(number, out);
        out += "<</Length ";
        AppendInteger(out, qint64(data.size()));
        out += ">>\nstream\n";
        out += data;
        out += "\nendstream\nendobj\n";
        put(out);
    }

    // Each font with the glyphs it used: their outlines as glyph
    // procedures, their advances, and the map back to their characters.
    void writeFonts()
    {
        for (const auto& font : fonts_) {
            QRawFont outlines = font->raw;
            outlines.setPixelSize(GlyphUnits);
            const double toGlyphUnits = GlyphUnits / font->size;
            int first = 256, last = -1;
            QRectF bounds;
            std::string procs = "<<";
            std::string differences = "[";
            std::string widths;
            std::vector<std::pair<int, int>> procObjects;
            for (int code = 0; code < 256; ++code) {
                if (font->glyph[std::size_t(code)] < 0)
                    continue;
                first = std::min(first, code);
                last = std::max(last, code);
                const QPainterPath outline = outlines.pathForGlyph(quint32(font->glyph[std::size_t(code)]));
                const QRectF box = outline.boundingRect();
                if (!outline.isEmpty())
                    bounds |= QRectF(box.left(), -box.bottom(), box.width(), box.height());
                std::string proc;
                AppendNumber(proc, font->advance[std::size_t(code)] * toGlyphUnits);
                proc += " 0 ";
                if (outline.isEmpty()) {
                    proc += "0 0 0 0 d1\n";
                } else {
                    AppendNumber(proc, std::floor(box.left()));
                    proc += ' ';
                    AppendNumber(proc, std::floor(-box.bottom()));
                    proc += ' ';
                    AppendNumber(proc, std::ceil(box.right()));
                    proc += ' ';
                    AppendNumber(proc, std::ceil(-box.top()));
                    proc += " d1\n";
                    AppendPath(proc, outline, 1, -1);
                    proc += "f\n";
                }
                const int object = newObject();
                writeStreamObject(object, proc);
                procObjects.emplace_back(code, object);
            }
            if (last < 0)
                continue;
            for (const auto& [code, object] : procObjects) {
                procs += "/g";
                AppendInteger(procs, code);
                procs += ' ';
                AppendInteger(procs, object);
                procs += " 0 R";
                differences += ' ';
                AppendInteger(differences, code);
                differences += "/g";
                AppendInteger(differences, code);
            }
            procs += ">>";
            differences += ']';
            for (int code = first; code <= last; ++code) {
                if (code > first)
                    widths += ' ';
                AppendNumber(widths, font->glyph[std::size_t(code)] < 0
                                         ? 0
                                         : font->advance[std::size_t(code)] * toGlyphUnits);
            }
            const int toUnicode = newObject();
            writeStreamObject(toUnicode, unicodeMap(*font));
            std::string out;
            const int object = newObject();
            fontObjects_.emplace_back(font->name, object);
            startObject(object, out);
            out += "<</Type/Font/Subtype/Type3/Name";
            AppendName(out, font->raw.familyName());
            out += "/FontBBox[";
            AppendNumber(out, std::floor(bounds.left()));
            out += ' ';
            AppendNumber(out, std::floor(bounds.top()));
            out += ' ';
            AppendNumber(out, std::ceil(bounds.right()));
            out += ' ';
            AppendNumber(out, std::ceil(bounds.bottom()));
            out += "]/FontMatrix[0.001 0 0 0.001 0 0]/CharProcs";
            out += procs;
            out += "/Encoding<</Type/Encoding/Differences";
            out += differences;
            out += ">>/FirstChar ";
            AppendInteger(out, first);
            out += "/LastChar ";
            AppendInteger(out, last);
            out += "/Widths[";
            out += widths;
            out += "]/ToUnicode ";
            AppendInteger(out, toUnicode);
            out += " 0 R/Resources<<>>>>\nendobj\n";
            put(out);
        }
    }

    static std::string unicodeMap(const PdfFont& font)
    {
        std::string map =
            "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
            "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
            "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
            "1 begincodespacerange\n<00><FF>\nendcodespacerange\n";
        std::vector<int> codes;
        for (int code = 0; code < 256; ++code) {
            if (font.glyph[std::size_t(code)] >= 0 && !font.text[std::size_t(code)].isEmpty())
                codes.push_back(code);
        }
        // At most 100 entries a block.
        for (std::size_t i = 0; i < codes.size(); i += 100) {
            const std::size_t n = std::min<std::size_t>(100, codes.size() - i);
            AppendInteger(map, qint64(n));
            map += " beginbfchar\n";
            for (std::size_t j = i; j < i + n; ++j) {
                char code[8];
                std::snprintf(code, sizeof code, "<%02X>", codes[j]);
                map += code;
                map += '<';
                for (const QChar c : font.text[std::size_t(codes[j])])
                    AppendHex4(map, c.unicode());
                map += ">\n";
            }
            map += "endbfchar\n";
        }
        map += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
        return map;
    }

    void writeDocument()
    {
        std::string out;
        startObject(Page, out);
        out += "<</Type/Page/Parent 2 0 R/MediaBox[0 0 ";
        AppendNumber(out, device_.page().width());
        out += ' ';
        AppendNumber(out, device_.page().height());
        out += "]/Resources<</ProcSet[/PDF/Text]/ExtGState<</S0<</Type/ExtGState/SA true>>>>/Font<<";
        for (const auto& [name, object] : fontObjects_) {
            out += "/F";
            AppendInteger(out, name);
            out += ' ';
            AppendInteger(out, object);
            out += " 0 R";
        }
        out += ">>>>/Contents 4 0 R>>\nendobj\n";
        startObject(Pages, out);
        out += "<</Type/Pages/Kids[3 0 R]/Count 1>>\nendobj\n";
        startObject(Catalog, out);
        out += "<</Type/Catalog/Pages 2 0 R>>\nendobj\n";
        startObject(Info, out);
        out += "<</Title";
        AppendTextString(out, device_.title());
        out += "/Creator";
        AppendTextString(out, device_.creator());
        const QDateTime now = QDateTime::currentDateTime();
        const int offset = now.offsetFromUtc() / 60;
        char zone[16];
        std::snprintf(zone, sizeof zone, "%c%02d'%02d'", offset < 0 ? '-' : '+', std::abs(offset) / 60,
                      std::abs(offset) % 60);
        out += "/CreationDate(D:" + now.toString(QStringLiteral("yyyyMMddHHmmss")).toStdString() + zone + ")>>\nendobj\n";
        const qint64 xref = written_ + qint64(out.size());
        out += "xref\n0 ";
        AppendInteger(out, qint64(offsets_.size()));
        out += "\n0000000000 65535 f \n";
        for (std::size_t i = 1; i < offsets_.size(); ++i) {
            char entry[24];
            std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offsets_[i]));
            out += entry;
        }
        out += "trailer\n<</Size ";
        AppendInteger(out, qint64(offsets_.size()));
        out += "/Root 1 0 R/Info 6 0 R>>\nstartxref\n";
        AppendInteger(out, xref);
        out += "\n%%EOF\n";
        put(out);
    }

    PdfStream& device_;
    bool failed_ = false;
    // The page's content that waits to be deflated, and the deflater.
    std::string out_;
    z_stream zip_{};
    bool deflating_ = false;
    std::vector<unsigned char> zipped_ = std::vector<unsigned char>(64 * 1024);
    // Bytes written so far, and where each object starts.
    qint64 written_ = 0;
    qint64 contentStart_ = 0;
    std::vector<qint64> offsets_ = std::vector<qint64>(FirstFree, 0);
    int nextObject_ = FirstFree;
    // The lines that wait, as a path, and the pen they share.
    std::string lines_;
    int segments_ = 0;
    QPen linesPen_;
    // The labels that wait, as the inside of a text object, with the colour
    // they share and the font and place the last one left.
    std::string texts_;
    int labels_ = 0;
    QRgb textColour_ = 0;
    const PdfFont* textFont_ = nullptr;
    double textX_ = 0, textY_ = 0;
    // The fonts used, in the order of their names, and the last one.
    std::vector<std::unique_ptr<PdfFont>> fonts_;
    PdfFont* lastFont_ = nullptr;
    std::vector<std::pair<int, int>> fontObjects_;   // name, object
    // The graphics state as written.
    std::optional<QRgb> stroke_, fill_;
    std::optional<double> lineWidth_;
    int cap_ = -1, join_ = -1;
    std::string dash_;
};

PdfStream::PdfStream(QSizeF pagePoints, int dpi)
    : page_(pagePoints), dpi_(dpi > 0 ? dpi : 72), engine_(std::make_unique<PdfStreamEngine>(*this))
{
}

PdfStream::~PdfStream() = default;

QPaintEngine* PdfStream::paintEngine() const
{
    return engine_.get();
}

void PdfStream::writeText(QPointF baseline, const GlyphTable& table, QRgb colour, std::string_view text)
{
    engine_->servedText(baseline, table, colour, text);
}

int PdfStream::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return int(std::lround(page_.width() * dpi_ / 72));
    case PdmHeight: return int(std::lround(page_.height() * dpi_ / 72));
    case PdmWidthMM: return int(std::lround(page_.width() * 25.4 / 72));
    case PdmHeightMM: return int(std::lround(page_.height() * 25.4 / 72));
    case PdmNumColors: return 0xFFFFFFFF;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return dpi_;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
    }
}

}
