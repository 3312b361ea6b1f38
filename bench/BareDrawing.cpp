/*
 * Reads a mesh text into plain arrays and draws it with QPainter alone, without the figure code.
 * ReadBareMesh checks the node references that DrawBareMesh then uses as indexes without a check,
 * so a mesh filled in another way has to keep them in range. Nodes and elements count from 1, and
 * slot 0 is filler. Drawing needs a running QGuiApplication for its palette and fonts.
 */
#include "BareDrawing.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QGlyphRun>
#include <QRawFont>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <array>
#include <stdexcept>
#include <string_view>

#include "platform/Surface.h"
#include "platform/SystemColors.h"

namespace bench {

namespace {

// Walks through the text by shortening a view of it, so the text has to outlive the object.
// Counts, labels and references are read as doubles too, and the caller converts them.
class Values {
public:
    explicit Values(std::string_view text) : rest_(text) {}
    double next()
    {
        std::size_t i = rest_.find_first_not_of(" ,\t\r\n");
        if (i == std::string_view::npos)
            throw std::runtime_error("input past end");
        rest_.remove_prefix(i);
        // from_chars takes no leading plus.
        if (rest_.front() == '+')
            rest_.remove_prefix(1);
        double v = 0;
        const auto [end, ec] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), v);
        if (ec != std::errc())
            throw std::runtime_error("not a number");
        rest_.remove_prefix(std::size_t(end - rest_.data()));
        return v;
    }

private:
    std::string_view rest_;
};

constexpr float TwipsPerMillimetre = 56.7f;
// A twip is 1/1440 inch and a pixel 1/96 inch: 1440 / 96 = 15.
constexpr double TwipsPerPixel = 15;

}

BareMesh ReadBareMesh(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    Values values(text);
    BareMesh mesh;
    const int n = int(values.next());
    mesh.nodes.assign(std::size_t(n) + 1, {0, 0});
    for (int j = 1; j <= n; ++j) {
        // The label is read just to step over it; the position in the file is the node's number.
        values.next();
        mesh.nodes[j][0] = float(values.next());
        mesh.nodes[j][1] = float(values.next());
    }
    const int m = int(values.next());
    mesh.elements.assign(std::size_t(m) + 1, {0, 0, 0});
    for (int k = 1; k <= m; ++k) {
        values.next();
        for (int& node : mesh.elements[k]) {
            node = int(values.next());
            // The range check includes 0, which refers to the filler slot at (0, 0).
            if (node < 0 || node > n)
                throw std::runtime_error("node out of range");
        }
    }
    return mesh;
}

QImage DrawBareMesh(const BareMesh& mesh, double ratio, const BareView& view)
{
    // An A4 page at 96 dots per inch. With a ratio of 2 the image has 1588 by 2246 device pixels,
    // but drawing still goes by 794 by 1123.
    QImage image(QSize(794, 1123) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.setDotsPerMeterX(qRound(96 / 0.0254));
    image.setDotsPerMeterY(qRound(96 / 0.0254));
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);

    // Logical pixels: the painter scales them to the image's device pixels.
    const QSizeF size = image.deviceIndependentSize();
    const double heightTwips = size.height() * TwipsPerPixel;
    const float originTwipsX = view.originX * TwipsPerMillimetre;
    const float originTwipsY = view.originY * TwipsPerMillimetre;
    const double originX = originTwipsX / TwipsPerPixel;
    // Page pixels count downwards and the origin is given from the bottom: 10 mm are about 567
    // twips or 37.8 pixels, so originY is about 1123 - 37.8 = 1085.2.
    const double originY = (heightTwips - originTwipsY) / TwipsPerPixel;
    // The user scale's corners and pixels per unit in the precision a
    // figure's has, so that every point lands on the same pixel: at zoom 1
    // that is the origin's pixels plus the units' twips in pixels.
    const bool actualSize = view.zoomX == 1 && view.zoomY == 1;
    const double widthTwips = size.width() * TwipsPerPixel;
    // left and top are the user coordinates of the page's upper left corner. unitY comes out
    // negative, as the lower edge has the smaller y, and that turns the y axis upwards. Both zooms
    // have to be non-zero.
    const double left = -originTwipsX / view.zoomX;
    const double top = (heightTwips - originTwipsY) / view.zoomY;
    const double unitX = size.width() / ((widthTwips - originTwipsX) / view.zoomX - left);
    const double unitY = size.height() / (-originTwipsY / view.zoomY - top);

    QPen axis(platform::ResolveColor(platform::SystemActiveTitleBar, QGuiApplication::palette()), 2);
    axis.setCapStyle(Qt::RoundCap);
    axis.setJoinStyle(Qt::RoundJoin);
    p.setPen(axis);
    // The axes come first, so that the mesh is painted over them.
    p.drawLine(QPointF(originX, size.height()), QPointF(originX, 0));
    p.drawLine(QPointF(0, originY), QPointF(size.width(), originY));

    QPen pen(Qt::black, 1);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);

    // The glyph and advance of each character the labels use. This font
    // neither kerns nor joins these characters, so their places are the
    // sums of the advances, as Qt's layout gives them.
    QFont font(QStringLiteral(u"ＭＳ Ｐゴシック"));
    font.setPointSizeF(9);
    // Resolved against the image, so that the 9 points follow its 96 dots per inch and not the
    // screen's.
    const QRawFont raw = QRawFont::fromFont(QFont(font, &image));
    const double ascent = raw.ascent();
    const QString characters = QStringLiteral("0123456789()");
    const QList<quint32> indexes = raw.glyphIndexesForString(characters);
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(indexes);
    // Indexed by character code, which saves print a font lookup for each character.
    std::array<quint32, 128> glyphOf{};
    std::array<double, 128> advanceOf{};
    for (qsizetype i = 0; i < characters.size(); ++i) {
        glyphOf[characters[i].unicode()] = indexes[i];
        advanceOf[characters[i].unicode()] = advances[i].x();
    }

    // Lines and labels of one colour in the copy mix: the order between a
    // line and a label changes no pixel, so each kind is drawn in batches.
    std::vector<QLineF> lines;
    std::vector<quint32> glyphs;
    std::vector<QPointF> positions;
    QGlyphRun run;
    run.setRawFont(raw);
    // setRawData copies nothing, so the vectors have to stay untouched until the run is drawn;
    // they are cleared after that and keep their capacity for the next batch.
    auto flush = [&] {
        p.drawLines(lines.data(), int(lines.size()));
        run.setRawData(glyphs.data(), positions.data(), int(glyphs.size()));
        p.drawGlyphRun(QPointF(0, 0), run);
        lines.clear();
        glyphs.clear();
        positions.clear();
    };
    auto print = [&](QPointF at, const char* begin, const char* end) {
        double x = 0;
        for (const char* c = begin; c != end; ++c) {
            glyphs.push_back(glyphOf[std::size_t(*c)]);
            // Glyphs are placed by their baseline; adding the ascent puts the label's upper left
            // corner at the point.
            positions.emplace_back(at.x() + x, at.y() + ascent);
            x += advanceOf[std::size_t(*c)];
        }
    };
    auto place = [&](float x, float y) {
        // In actual size 150 units lie 150 / 15 = 10 pixels from the origin.
        if (actualSize)
            return QPointF(originX + x * view.zoomX / TwipsPerPixel, originY - y * view.zoomY / TwipsPerPixel);
        return QPointF((x - left) * unitX, (y - top) * unitY);
    };

    auto nodeNumber = [&](int j) { return mesh.nodeTags.empty() ? std::int64_t(j) : mesh.nodeTags[std::size_t(j)]; };
    char buffer[48];
    for (std::size_t k = 1; k < mesh.elements.size(); ++k) {
        const auto [a, b, c] = mesh.elements[k];
        const auto& na = mesh.nodes[a];
        const auto& nb = mesh.nodes[b];
        const auto& nc = mesh.nodes[c];
        const QPointF pa = place(na[0], na[1]), pb = place(nb[0], nb[1]), pc = place(nc[0], nc[1]);

        buffer[0] = '(';
        const std::int64_t number = mesh.elementTags.empty() ? std::int64_t(k) : mesh.elementTags[k];
        // A 64-bit number has at most 20 characters with its sign, so it and both brackets fit the
        // buffer.
        char* end = std::to_chars(buffer + 1, buffer + 40, number).ptr;
        *end++ = ')';
        // The element's number stands at the mean of its corners, summed in double and rounded to
        // single once.
        print(place(float((double(na[0]) + nb[0] + nc[0]) / 3), float((double(na[1]) + nb[1] + nc[1]) / 3)),
              buffer, end);
        lines.emplace_back(pa, pb);
        print(pb, buffer, std::to_chars(buffer, buffer + 40, nodeNumber(b)).ptr);
        lines.emplace_back(pb, pc);
        print(pc, buffer, std::to_chars(buffer, buffer + 40, nodeNumber(c)).ptr);
        lines.emplace_back(pc, pa);
        print(pa, buffer, std::to_chars(buffer, buffer + 40, nodeNumber(a)).ptr);
        // Tested after a whole element, so a batch may run a little over 512 glyphs.
        if (glyphs.size() >= 512)
            flush();
    }
    // Draws what is left below the limit.
    flush();
    p.end();
    return image;
}

}
