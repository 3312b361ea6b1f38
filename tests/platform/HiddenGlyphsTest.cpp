// Labels piled on a spot, drawn part by part without the glyphs found
// hidden, against the same glyphs drawn by one painter: every pixel must be
// the painter's, and where the pile has darkened, most glyphs must be left
// out. Over white, grey and coloured pixels, at ratios 1 and 2, with and
// without smoothed text, and with places at the device's very edge.
#include <gtest/gtest.h>

#include "DifferingPixels.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>

#include <random>
#include <vector>

#include "platform/GlyphTable.h"
#include "platform/HiddenGlyphs.h"

using namespace platform;

namespace {

// White, with a band of greys and one of colours below the pile's middle.
QImage Paper(double ratio)
{
    QImage image(QSize(90, 50) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    for (int y = image.height() / 2; y < image.height() * 3 / 4; ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, x * 7 % 256, x * 7 % 256));
    for (int y = image.height() * 3 / 4; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 5 % 256, 255 - x * 3 % 256, x * 11 % 256));
    return image;
}

void DrawRun(QPainter& p, const QRawFont& font, const std::vector<quint32>& glyphs, const std::vector<QPointF>& places)
{
    QGlyphRun run;
    run.setRawFont(font);
    run.setRawData(glyphs.data(), places.data(), int(glyphs.size()));
    p.drawGlyphRun(QPointF(0, 0), run);
}

struct Case {
    const char* name;
    double ratio;
    bool smoothText;
};

class HiddenGlyphsTest : public ::testing::TestWithParam<Case> {};

}

TEST_P(HiddenGlyphsTest, GlyphsLeftOutChangeNoPixel)
{
    const Case c = GetParam();
    QImage plain = Paper(c.ratio);
    QFont font("IPAPGothic");
    font.setPixelSize(12);
    GlyphTable table(font, plain);
    ASSERT_TRUE(table.advance("0123456789()"));

    // Labels on a spot of 6 x 10 pixels at any 64th of a pixel, reaching
    // over the greys and colours; some at exactly 0 and off the left edge.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> x(-3, 6), y(16, 26);
    std::uniform_int_distribution<int> digit(0, 9);
    std::vector<quint32> glyphs;
    std::vector<QPointF> places;
    for (int i = 0; i < 30000; ++i) {
        QPointF at(x(random), y(random));
        if (i % 997 == 0)
            at.setX(0);
        for (int k = 0; k < 4; ++k) {
            glyphs.push_back(table.glyphOf(char('0' + digit(random))));
            places.push_back(at + QPointF(k * table.advanceOf('0'), 0));
        }
    }
    const auto hints = [&](QPainter& p) { p.setRenderHint(QPainter::TextAntialiasing, c.smoothText); };
    {
        QPainter p(&plain);
        hints(p);
        p.setPen(Qt::black);
        DrawRun(p, table.rawFont(), glyphs, places);
    }

    QImage left = Paper(c.ratio);
    std::size_t drawn = 0;
    {
        QPainter p(&left);
        hints(p);
        p.setPen(Qt::black);
        HiddenGlyphs hidden(left.constBits(), left.width(), left.height(), left.bytesPerLine(), left.format(),
                            c.ratio, qRgb(0, 0, 0), table.inkBoxes(), left.rect(), p.renderHints());
        for (std::size_t from = 0; from < glyphs.size(); from += HiddenGlyphs::Part) {
            std::vector<quint32> part;
            std::vector<QPointF> at;
            for (std::size_t i = from; i < std::min(glyphs.size(), from + HiddenGlyphs::Part); ++i) {
                if (!hidden.hidden(glyphs[i], places[i])) {
                    part.push_back(glyphs[i]);
                    at.push_back(places[i]);
                }
            }
            DrawRun(p, table.rawFont(), part, at);
            drawn += part.size();
            hidden.partDrawn();
        }
    }
    EXPECT_EQ(DifferingPixels(left, plain), 0) << c.name;
    // The pile's pixels settle where black changes them no more: nearly
    // every glyph after the first parts is left out.
    EXPECT_LT(drawn, glyphs.size() / 4) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Piles, HiddenGlyphsTest,
                         ::testing::Values(Case{"ratio 1", 1, true}, Case{"ratio 2", 2, true},
                                           Case{"ratio 1, unsmoothed", 1, false}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });
