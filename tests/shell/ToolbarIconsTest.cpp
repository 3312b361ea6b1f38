// The drawn tool bar icons take the palette's text colour: their outlines
// stay visible on a dark tool bar, and a change of palette redraws them.
#include "shell/ToolbarIcons.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QPalette PaletteWithText(const QColor& text, const QColor& window)
{
    QPalette palette = QApplication::palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
            palette.setColor(group, role, text);
            palette.setColor(group, QPalette::Window, window);
            palette.setColor(group, QPalette::Button, window);
        }
    return palette;
}

// The mean colour of the image's nearly opaque pixels in the square of side
// 2 around (x, y), in 24-pixel design units, scaled to the image.
QColor InkAt(const QImage& image, double x, double y)
{
    const double scale = image.width() / 24.0;
    int r = 0, g = 0, b = 0, n = 0;
    for (int py = int((y - 1) * scale); py <= int((y + 1) * scale); ++py)
        for (int px = int((x - 1) * scale); px <= int((x + 1) * scale); ++px) {
            const QColor c = image.pixelColor(px, py);
            if (c.alpha() > 200) {
                r += c.red(), g += c.green(), b += c.blue(), ++n;
            }
        }
    return n ? QColor(r / n, g / n, b / n) : QColor();
}

class ToolbarIcons : public ::testing::Test {
protected:
    void TearDown() override { QApplication::setPalette(kept); }
    const QPalette kept = QApplication::palette();
    const QPalette dark = PaletteWithText(QColor(236, 236, 236), QColor(40, 40, 44));
    const QPalette light = PaletteWithText(QColor(20, 20, 20), QColor(240, 240, 240));
};

TEST_F(ToolbarIcons, OutlinesTakeThePalettesTextColour)
{
    // Points on the ink of each icon that the ink alone covers: the arrows'
    // centre, the selection's dotted corner, the magnifiers' handles.
    struct Case {
        const char* key;
        double x, y;
    };
    for (const Case& c : {Case{"Scroll", 12, 12}, Case{"Select", 3.5, 3.5}, Case{"Zoom+", 19, 19}, Case{"Zoom-", 19, 19}})
        for (int size : {24, 48}) {
            QApplication::setPalette(dark);
            const QColor onDark = InkAt(DrawnToolbarIcon(c.key).pixmap(size, size).toImage(), c.x, c.y);
            QApplication::setPalette(light);
            const QColor onLight = InkAt(DrawnToolbarIcon(c.key).pixmap(size, size).toImage(), c.x, c.y);
            EXPECT_GT(onDark.lightness(), 180) << c.key << " " << size << ": " << onDark.name().toStdString();
            EXPECT_LT(onLight.lightness(), 60) << c.key << " " << size << ": " << onLight.name().toStdString();
        }
}

TEST_F(ToolbarIcons, AChangeOfPaletteRedrawsTheToolBar)
{
    QApplication::setPalette(light);
    QToolBar bar;
    QAction* scroll = bar.addAction(DrawnToolbarIcon("Scroll"), "Scroll");
    bar.setIconSize(QSize(24, 24));
    bar.show();
    auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(scroll));
    ASSERT_NE(button, nullptr);
    // The lightness of the darkest and the brightest pixel around the
    // button's centre, where the icon's two arrows cross in ink.
    const auto centre = [&] {
        const QImage shot = button->grab().toImage();
        const QPoint middle = shot.rect().center();
        int darkest = 255, brightest = 0;
        for (int y = middle.y() - 1; y <= middle.y() + 1; ++y)
            for (int x = middle.x() - 1; x <= middle.x() + 1; ++x) {
                const int l = shot.pixelColor(x, y).lightness();
                darkest = std::min(darkest, l);
                brightest = std::max(brightest, l);
            }
        return std::pair{darkest, brightest};
    };
    EXPECT_LT(centre().first, 60);   // dark ink on the light bar
    QApplication::setPalette(dark);
    QApplication::processEvents();
    const auto [darkest, brightest] = centre();
    EXPECT_GT(brightest, 200);   // light ink on the dark bar
    EXPECT_GT(darkest, 35);      // none of the old dark ink left
}

}
