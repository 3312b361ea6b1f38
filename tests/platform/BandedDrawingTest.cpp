// Glyphs drawn on bands of several threads against the same glyphs drawn by
// one painter: at every device pixel ratio the bands take, and with glyphs at
// every fraction of a pixel on both sides of every band's edge, over pixels
// of every level, each pixel must be the one painter's, whether Qt or the
// program's own blending draws a glyph.
#include <gtest/gtest.h>

#include "DifferingPixels.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <random>
#include <vector>

#include "platform/BandedDrawing.h"
#include "platform/GlyphTable.h"

using namespace platform;

namespace {

// Every level in every channel somewhere, so that any rounding of a blend
// shows.
QImage Background(double ratio)
{
    QImage image(QSize(400, 300) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgb((x * 7 + y * 3) & 255, (x * 5 + y * 11) & 255, (x * 13 + y) & 255);
    }
    return image;
}


class BandedDrawingTest : public ::testing::TestWithParam<double> {
protected:
    void TearDown() override { SetDrawingBands(0); }
};

}

TEST_P(BandedDrawingTest, BandsDrawTheOnePaintersPixels)
{
    const double ratio = GetParam();
    // Digits at any place across the picture, at any fraction of a pixel,
    // overlapping one another; a few off its edges.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(-10, 410), y(-5, 315);
    std::vector<QPointF> places;
    for (int i = 0; i < 12000; ++i)
        places.emplace_back(x(random), y(random));
    // Each hinting renders the glyphs otherwise: what is learnt of one
    // font's glyphs must never serve another's.
    std::vector<QImage> plains;
    for (const auto hinting : {QFont::PreferDefaultHinting, QFont::PreferNoHinting, QFont::PreferFullHinting}) {
        QImage plain = Background(ratio);
        QFont font("IPAPGothic");
        font.setPixelSize(12);
        font.setHintingPreference(hinting);
        GlyphTable table(font, plain);
        ASSERT_TRUE(table.advance("0123456789"));
        std::vector<quint32> glyphs;
        for (std::size_t i = 0; i < places.size(); ++i)
            glyphs.push_back(table.glyphOf(char('0' + i % 10)));
        {
            QPainter p(&plain);
            p.setPen(Qt::black);
            QGlyphRun run;
            run.setRawFont(table.rawFont());
            run.setRawData(glyphs.data(), places.data(), int(glyphs.size()));
            p.drawGlyphRun(QPointF(0, 0), run);
        }
        for (const int bands : {2, 8, 13}) {
            SetDrawingBands(bands);
            QImage banded = Background(ratio);
            std::vector<QLineF> lines;
            std::vector<quint32> g = glyphs;
            std::vector<QPointF> at = places;
            {
                QPainter p(&banded);
                p.setPen(Qt::black);
                BandedDrawing drawing;
                ASSERT_TRUE(drawing.start(p, lines, &table, g, at)) << bands << " bands";
                drawing.wait();
            }
            EXPECT_EQ(DifferingPixels(banded, plain), 0) << bands << " bands at ratio " << ratio << ", hinting " << hinting;
        }
        plains.push_back(plain);
    }
    EXPECT_GT(DifferingPixels(plains[1], plains[2]), 0) << "the hintings draw alike: the case shows nothing";
}

INSTANTIATE_TEST_SUITE_P(Ratios, BandedDrawingTest, ::testing::Values(1.0, 2.0, 4.0));
