// Text and lines on the picture box, checked by their pixels against what Qt
// itself draws: labels from the glyph table must be the very pixels of Qt's
// own layout, and drawing in batches must change no pixel.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QStaticText>

#include <functional>

#include "platform/GlyphTable.h"
#include "platform/PictureBox.h"
#include "platform/SystemColors.h"

using namespace platform;

namespace {

constexpr Color White = 0xFFFFFF;

QImage Blank(QSize size, const QImage& like)
{
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(like.dotsPerMeterX());
    image.setDotsPerMeterY(like.dotsPerMeterY());
    image.fill(Qt::white);
    return image;
}

long Differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    long n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return n;
}

bool Blank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return false;
    return true;
}

struct FontCase {
    const char* family;
    double points;
    bool bold;
    bool italic;
};

// A 300 x 60 pixel box in pixel units on white, text in black.
class TextDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        box.setWidth(300 * 15);
        box.setHeight(60 * 15);
        box.setBackColor(White);
        box.setScaleMode(scale_mode::Pixels);
    }

    void useFont(const FontCase& f)
    {
        box.setFontName(f.family);
        box.setFontSize(f.points);
        box.setFontBold(f.bold);
        box.setFontItalic(f.italic);
    }

    // Qt's own layout of the text with its top-left corner at (x, y).
    QImage qtDrawing(const std::string& text, double x, double y) const
    {
        QImage image = Blank(box.image().size(), box.image());
        QPainter p(&image);
        p.setFont(box.SurfaceBase::font());
        p.setPen(Qt::black);
        QStaticText t(QString::fromStdString(text));
        t.setTextFormat(Qt::PlainText);
        p.drawStaticText(QPointF(x, y), t);
        return image;
    }

    PictureBox box;
};

}

TEST_F(TextDrawingTest, TextDrawsAsQtLaysItOutWhereverTheTableServesIt)
{
    // The sample's font, a font with ligatures and kerning pairs, a serif;
    // numbers and brackets, a ligature, kerned pairs, other scripts.
    const FontCase fonts[] = {
        {"IPAPGothic", 9, false, false}, {"IPAPGothic", 13.5, true, false}, {"IPAGothic", 9, false, true},
        {"DejaVu Sans", 9, false, false}, {"DejaVu Sans", 11, true, true},  {"DejaVu Serif", 10, false, false},
    };
    const char* texts[] = {"(12345)", "67890", "official", "AVATAR To", "x = -1.5e+3, y", "µm 日本 Ωβ", "(1)2"};
    for (const FontCase& f : fonts) {
        useFont(f);
        for (const char* text : texts) {
            for (const double x : {3.0, 7.3, 11.61}) {
                box.cls();
                box.setCurrentX(x);
                box.setCurrentY(20.4);
                box.print(text);
                const std::string what = std::string(f.family) + " " + std::to_string(f.points) + " \"" + text + "\"";
                EXPECT_EQ(Differing(box.image(), qtDrawing(text, x, 20.4)), 0) << what << " at " << x;
                // The pen moves on by the text's advance in Qt's layout.
                const double advance = QFontMetricsF(box.SurfaceBase::font(), &box).horizontalAdvance(QString::fromUtf8(text));
                EXPECT_DOUBLE_EQ(box.currentX(), x + advance) << what;
                EXPECT_DOUBLE_EQ(box.textWidth(text), advance) << what;
            }
        }
    }
}

// Bold, Italic, Underline or Strikethru changed alone, with nothing else,
// in the middle of a painter session: the measures, the pen's advance and
// the pixels are the new font's.
TEST_F(TextDrawingTest, AFontFlagChangedAloneTakesTheNewFontsMeasuresAndGlyphs)
{
    struct Flag {
        const char* name;
        std::function<void(Surface&, bool)> set;
        std::function<void(QFont&)> onFont;
    };
    const Flag flags[] = {
        {"Bold", [](Surface& s, bool on) { s.setFontBold(on); }, [](QFont& f) { f.setBold(true); }},
        {"Italic", [](Surface& s, bool on) { s.setFontItalic(on); }, [](QFont& f) { f.setItalic(true); }},
        {"Underline", [](Surface& s, bool on) { s.setFontUnderline(on); }, [](QFont& f) { f.setUnderline(true); }},
        {"Strikethru", [](Surface& s, bool on) { s.setFontStrikethru(on); }, [](QFont& f) { f.setStrikeOut(true); }},
    };
    const std::string text = "AVATAR";
    for (const Flag& flag : flags) {
        SCOPED_TRACE(flag.name);
        useFont({"DejaVu Sans", 13.5, false, false});
        box.cls();
        box.setCurrentX(3);
        box.setCurrentY(20);
        box.print(text);   // the regular face's table and layout in use
        EXPECT_NEAR(box.textWidth(text), 67.6, 0.05);
        flag.set(box, true);
        QFont expected(QStringLiteral("DejaVu Sans"));
        expected.setPointSizeF(13.5);
        flag.onFont(expected);
        const QFontMetricsF metrics(expected, &box);
        EXPECT_DOUBLE_EQ(box.textWidth(text), metrics.horizontalAdvance(QString::fromStdString(text)));
        EXPECT_DOUBLE_EQ(box.textHeight(text), metrics.height());
        if (std::string(flag.name) == "Bold")
            EXPECT_NEAR(box.textWidth(text), 76.6, 0.05);
        box.cls();
        box.setCurrentX(3);
        box.setCurrentY(20);
        box.print(text);
        EXPECT_DOUBLE_EQ(box.currentX(), 3 + metrics.horizontalAdvance(QString::fromStdString(text)));
        QImage image = Blank(box.image().size(), box.image());
        {
            QPainter p(&image);
            p.setFont(expected);
            p.setPen(Qt::black);
            QStaticText t(QString::fromStdString(text));
            t.setTextFormat(Qt::PlainText);
            p.drawStaticText(QPointF(3, 20), t);
        }
        EXPECT_EQ(Differing(box.image(), image), 0);
        flag.set(box, false);
        EXPECT_NEAR(box.textWidth(text), 67.6, 0.05);
    }
}

TEST_F(TextDrawingTest, TheTableServesOnlyCharactersQtLaysOutAlone)
{
    struct Case {
        const char* family;
        const char* text;
        bool served;
    };
    const Case cases[] = {
        {"IPAPGothic", "(12345)", true},
        {"IPAPGothic", "", true},
        {"IPAPGothic", "x = 1.5", true},
        {"IPAPGothic", "µm", false},        // outside printable ASCII
        {"IPAPGothic", "日本", false},
        {"IPAPGothic", "a\tb", false},      // a control character
        {"DejaVu Sans", "i", true},
        {"DejaVu Sans", "fi", false},       // a ligature
        {"DejaVu Sans", "ff", false},
        {"DejaVu Sans", "nil", true},
        {"DejaVu Sans", "AV", false},       // a kerning pair
    };
    for (const Case& c : cases) {
        QFont font{QString::fromUtf8(c.family)};
        font.setPointSizeF(9);
        GlyphTable table(font, box);
        // Asked twice: the second answer comes from what the first checked.
        for (int round = 0; round < 2; ++round)
            EXPECT_EQ(table.advance(c.text).has_value(), c.served) << c.family << " \"" << c.text << "\"";
    }
}

TEST_F(TextDrawingTest, DrawingInBatchesChangesNoPixel)
{
    // A scene that mixes what may wait in a batch (solid 1-pixel lines and
    // transparent text of one colour) with everything that may not.
    const auto scene = [](PictureBox& b, const std::function<void()>& step) {
        b.setFontName("IPAPGothic");
        b.setFontSize(9);
        for (int i = 0; i < 12; ++i) {
            const double x = 5 + i * 24.3;
            b.setForeColor(i % 3 == 0 ? 0x000000 : 0x1F7F3F);
            b.setCurrentX(x);
            b.setCurrentY(6.5 + i % 4);
            b.print("(" + std::to_string(i * 37) + ")");
            step();
            b.line(x, 2, x + 20, 50);
            step();
            b.print(std::to_string(i));
            step();
            b.line(x + 20, 50, x + 2, 30, i % 2 ? std::optional<Color>(0x0000FF) : std::nullopt);
            step();
            b.setDrawMode(i == 5 ? 7 : 13);   // xor once
            b.setDrawStyle(i == 7 ? 2 : 0);   // dots once
            b.setDrawWidth(i == 9 ? 3 : 1);   // a wide pen once
            b.line(x, 40, x + 23, 12);
            step();
            b.setDrawMode(13);
            b.setDrawStyle(0);
            b.setDrawWidth(1);
            b.setFontTransparent(i != 4);     // an opaque label once
            b.print("x" + std::to_string(i));
            step();
            b.setFontTransparent(true);
            if (i == 6) {
                b.setFillStyle(0);
                b.setFillColor(0x00C0C0);
                b.setCurrentX(x + 10);
                b.setCurrentY(45);
                b.circle(6);
                b.setFillStyle(1);
                step();
            }
        }
    };
    PictureBox stepwise;
    for (PictureBox* b : {&box, &stepwise}) {
        b->setWidth(300 * 15);
        b->setHeight(60 * 15);
        b->setBackColor(White);
        b->setScaleMode(scale_mode::Pixels);
    }
    scene(box, [] {});
    // Looking at the picture after each step draws whatever waits.
    scene(stepwise, [&] { (void)stepwise.image(); });
    EXPECT_FALSE(Blank(box.image()));
    EXPECT_EQ(Differing(box.image(), stepwise.image()), 0);
}
