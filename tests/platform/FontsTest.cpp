/*
 * Checks that a font asked for by its Japanese name resolves to IPAPGothic once the substitutes
 * are registered, and that text printed in it leaves dark pixels and has the expected width.
 */
#include "platform/Fonts.h"
#include "platform/PictureBox.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

TEST(Fonts, TheDefaultJapaneseFaceRendersThroughIpaGothic)
{
    platform::RegisterFontSubstitutes();
    const QFont font(QStringLiteral(u"ＭＳ Ｐゴシック"), 9);
    EXPECT_EQ(QFontInfo(font).family(), "IPAPGothic");

    platform::PictureBox box;
    box.setWidth(3000);
    box.setHeight(1500);
    box.setBackColor(0xFFFFFF);
    box.setFontName("ＭＳ Ｐゴシック");
    box.setFontSize(9);
    box.setForeColor(0);
    box.setCurrentX(150);
    box.setCurrentY(150);
    box.print("日本語");
    int dark = 0;
    const QImage& image = box.image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 40);   // glyphs, not empty boxes or nothing
    // That is 540 units at 15 to the pixel, give or take a pixel per glyph.
    EXPECT_NEAR(box.textWidth("日本語"), 3 * 12 * 15, 3 * 15);   // three full-width glyphs of 12 px
}

}
