/*
 * Builds a lookup from printable ASCII to glyph, advance and ink box for one font on one device,
 * then measures and places text by adding up the advances. Construction leaves characters
 * unproven; the first advance or place call that meets one sends it through serves and check,
 * which compare a real QTextLayout with the table's sums. The verdicts stay in entries_ and good_,
 * so later calls need no layout. Both calls write to the table without a lock, so they must not
 * overlap on one table.
 */
#include "platform/GlyphTable.h"

#include "platform/GlyphCoverage.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QTextLayout>

#include <algorithm>

namespace platform {

GlyphTable::GlyphTable(const QFont& font, const QPaintDevice& device)
    : font_(font), dpiX_(device.logicalDpiX()), dpiY_(device.logicalDpiY()), deviceFont_(font, &device),
      raw_(QRawFont::fromFont(deviceFont_))
{
    auto refuseAll = [this] {
        for (Entry& e : entries_)
            e.check = Check::Bad;
    };
    // After an early return each character is Bad, so no text but an empty one is served, and the
    // reaches and boxes_ keep their defaults.
    if (!raw_.isValid()) {
        refuseAll();
        return;
    }
    ascent_ = raw_.ascent();
    QString all;
    for (char c = First; c <= Last; ++c)
        all += QChar(c);
    const QList<quint32> glyphs = raw_.glyphIndexesForString(all);
    // Entry i stands for character 0x20 + i, so the glyphs must match one to one: 'A' (0x41) is at
    // 33.
    if (glyphs.size() != qsizetype(Size)) {
        refuseAll();
        return;
    }
    const QList<QPointF> advances = raw_.advancesForGlyphIndexes(glyphs);
    reachAbove_ = raw_.ascent();
    reachBelow_ = raw_.descent();
    // Glyph indexes of one font's printable ASCII are small.
    const quint32 largest = *std::max_element(glyphs.begin(), glyphs.end());
    // With a glyph index above 65535 the list stays empty, and GlyphBoxes::of answers widest for
    // every glyph.
    std::vector<QRectF> inkBoxes(largest <= 65535 ? std::size_t(largest) + 1 : 0);
    for (const quint32 glyph : glyphs) {
        const QRectF box = raw_.boundingRect(glyph);
        // Y grows downwards from the baseline, so a box top of -12 is a reach of 12 above it.
        reachAbove_ = std::max(reachAbove_, -box.top());
        reachBelow_ = std::max(reachBelow_, box.bottom());
        reachBefore_ = std::max(reachBefore_, -box.left());
        reachAfter_ = std::max(reachAfter_, box.right());
    }
    constexpr double SmoothingMargin = 2;
    reachAbove_ += SmoothingMargin;
    reachBelow_ += SmoothingMargin;
    reachBefore_ += SmoothingMargin;
    reachAfter_ += SmoothingMargin;
    const QRectF widest(QPointF(-reachBefore_, -reachAbove_), QPointF(reachAfter_, reachBelow_));
    // Indexes between the table's glyphs, and glyphs with an empty box such as a space, keep this
    // widest reach.
    for (QRectF& box : inkBoxes)
        box = widest;
    for (const quint32 glyph : glyphs) {
        const QRectF box = raw_.boundingRect(glyph);
        if (glyph < inkBoxes.size() && box.isValid())
            inkBoxes[glyph] = box.adjusted(-SmoothingMargin, -SmoothingMargin, SmoothingMargin, SmoothingMargin);
    }
    // Read before the move: arguments are evaluated in no fixed order, so size() within the call
    // could see an emptied vector.
    const std::size_t boxed = inkBoxes.size();
    boxes_ = GlyphBoxes(std::move(inkBoxes), widest, GlyphCoverage::Shared(deviceFont_, dpiX_, dpiY_, boxed));
    for (std::size_t i = 0; i < Size; ++i) {
        Entry& e = entries_[i];
        e.glyph = glyphs[qsizetype(i)];
        e.advance = advances[qsizetype(i)].x();
        // Glyph 0 stands for a character the font lacks: Qt takes it from
        // another font.
        if (e.glyph == 0)
            e.check = Check::Bad;
    }
}

bool GlyphTable::isFor(const QFont& font, int dpiX, int dpiY) const
{
    return dpiX == dpiX_ && dpiY == dpiY_ && font == font_;
}

bool GlyphTable::serves(std::string_view text)
{
    std::string fresh;
    for (char c : text) {
        const Entry* e = entry(c);
        if (!e || e->check == Check::Bad)
            return false;
        if (e->check == Check::Unchecked && fresh.find(c) == std::string::npos)
            fresh += c;
    }
    if (!fresh.empty())
        check(fresh);
    for (char c : fresh) {
        if (entry(c)->check != Check::Good)
            return false;
    }
    return true;
}

std::optional<double> GlyphTable::advance(std::string_view text)
{
    double x = 0;
    for (char c : text) {
        const Entry* e = entry(c);
        // Once serves returns true each character is Good, so the repeat runs through without
        // recursing again.
        if (!e || e->check != Check::Good)
            return serves(text) ? advance(text) : std::nullopt;
        x += e->advance;
    }
    return x;
}

// Both vectors must be equally long on entry, as one mark cuts both back. With origin x 10 and two
// advances of 7.5, the glyphs land at 10 and 17.5 and the result is 15.
std::optional<double> GlyphTable::place(std::string_view text, QPointF origin, std::vector<quint32>& glyphs,
                                        std::vector<QPointF>& positions)
{
    // The same sums a glyph run drawn at origin makes of its own places.
    const std::size_t mark = glyphs.size();
    const double y = origin.y() + ascent_;
    double x = 0;
    for (char c : text) {
        const Entry* e = entry(c);
        if (!e || e->check != Check::Good) {
            // Drops the part already placed, so the retry does not append it twice.
            glyphs.resize(mark);
            positions.resize(mark);
            return serves(text) ? place(text, origin, glyphs, positions) : std::nullopt;
        }
        glyphs.push_back(e->glyph);
        positions.emplace_back(origin.x() + x, y);
        x += e->advance;
    }
    return x;
}

void GlyphTable::check(const std::string& fresh)
{
    // Usually all the new characters pass at once; when not, each is tried
    // on its own, so that one kerned character does not keep out the rest.
    auto mark = [this](char c, Check check) { entries_[std::size_t(c - First)].check = check; };
    if (layoutAgrees(pairsWith(good_ + fresh, fresh))) {
        for (char c : fresh)
            mark(c, Check::Good);
        good_ += fresh;
        return;
    }
    // good_ grows as the loop runs, so order decides: if 'A' and 'V' kern only with each other,
    // 'A' passes first and 'V' then fails against it.
    for (char c : fresh) {
        const std::string one(1, c);
        const bool agrees = layoutAgrees(pairsWith(good_ + one, one));
        mark(c, agrees ? Check::Good : Check::Bad);
        if (agrees)
            good_ += c;
    }
}

// With set "12" and fresh "2" the text is "122122": "11" is left out as already checked.
QString GlyphTable::pairsWith(const std::string& set, const std::string& fresh)
{
    // Neighbouring pairs also meet each other, but only as characters of
    // set, which are checked already or now.
    QString text;
    for (char a : set) {
        for (char b : set) {
            if (fresh.find(a) != std::string::npos || fresh.find(b) != std::string::npos) {
                text += QChar(a);
                text += QChar(b);
            }
        }
    }
    return text;
}

bool GlyphTable::layoutAgrees(const QString& text) const
{
    QTextLayout layout(text, deviceFont_);
    layout.setCacheEnabled(false);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid())
        return false;
    // All 95 characters at once make 95 * 95 * 2 = 18050 characters, which leaves about 55 pixels
    // for each. A text that still wraps is refused below.
    line.setLineWidth(1e6);
    layout.endLayout();
    if (line.textLength() != text.size())
        return false;

    qsizetype i = 0;
    double start = 0;
    double baseline = 0;
    double x = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        // Another raw font means Qt took a glyph from a substitute font.
        if (run.rawFont() != raw_)
            return false;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        // i counts characters across all runs, one glyph to each; a ligature leaves it short of
        // the text's size.
        for (qsizetype j = 0; j < glyphs.size(); ++j, ++i) {
            if (i >= text.size())
                return false;
            const Entry& e = *entry(char(text[i].unicode()));
            if (glyphs[j] != e.glyph)
                return false;
            // Places are compared exactly, relative to the first glyph, so a layout that rounds an
            // advance of 7.5 to 8 is refused.
            if (i == 0) {
                start = positions[j].x();
                baseline = positions[j].y();
            } else if (positions[j].x() - start != x || positions[j].y() != baseline) {
                return false;
            }
            x += e.advance;
        }
    }
    return i == text.size();
}

}
