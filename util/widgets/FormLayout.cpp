/*
 * Converts twips to pixels, stretches a form's widgets by font-derived factors and centres the
 * form on its screen. ScaleFormToFont measures the font, turns the result into two factors and
 * hands them to ScaleWidgetTree, which walks the children recursively before scaling the form
 * itself. Scaling starts from the current geometry, so a repeated run multiplies the factors
 * again.
 */
#include "util/widgets/FormLayout.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {

constexpr float DesignGlyphTwips = 180;
constexpr double TwipsPerInch = 1440;

// Rounds to the nearest pixel, halves away from zero: 5 at factor 1.5 is 7.5 and becomes 8.
int scaled(int value, float factor)
{
    return static_cast<int>(std::lround(value * static_cast<double>(factor)));
}

// Scales one widget's geometry; a fixed dimension keeps its size.
void scaleGeometry(QWidget* widget, float fx, float fy)
{
    const QPoint pos = widget->pos();
    const QSize size = widget->size();
    // Equal minimum and maximum are how Qt represents a fixed dimension; the position is scaled
    // even then.
    const bool fixedWidth = widget->minimumWidth() == widget->maximumWidth();
    const bool fixedHeight = widget->minimumHeight() == widget->maximumHeight();
    widget->move(scaled(pos.x(), fx), scaled(pos.y(), fy));
    widget->resize(fixedWidth ? size.width() : scaled(size.width(), fx),
                   fixedHeight ? size.height() : scaled(size.height(), fy));
}

void scaleChildren(QWidget* parent, float fx, float fy)
{
    // Only direct children are listed because the recursion reaches the deeper ones; a full search
    // here would scale nested widgets several times.
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        scaleGeometry(child, fx, fy);
        scaleChildren(child, fx, fy);
    }
}

// Rejects NaN and infinity as well as zero and negative factors, which would collapse or mirror
// the layout.
bool usable(float factor) { return std::isfinite(factor) && factor > 0; }

}

double TwipsPerPixel(const QWidget* widget)
{
    const int dpi = widget ? widget->logicalDpiX() : 0;
    return TwipsPerInch / (dpi > 0 ? dpi : 96);
}

void SetTwipsGeometry(QWidget* widget, int left, int top, int width, int height)
{
    if (!widget)
        return;
    const double tpp = TwipsPerPixel(widget);
    // At 96 dpi a pixel is 15 twips, so 1500 twips become 100 pixels.
    auto pixels = [tpp](int twips) { return static_cast<int>(std::lround(twips / tpp)); };
    widget->setGeometry(pixels(left), pixels(top), pixels(width), pixels(height));
}

ScaleFactors FontScaleFactors(double glyphWidthTwips, double lineHeightTwips)
{
    return {static_cast<float>(glyphWidthTwips) / DesignGlyphTwips,
            static_cast<float>(lineHeightTwips) / DesignGlyphTwips};
}

void ScaleWidgetTree(QWidget* form, float fx, float fy)
{
    if (!form)
        return;
    // The children go first, because resizing the form can trigger layout or resize handling that
    // moves them before their old geometry is read.
    scaleChildren(form, fx, fy);
    scaleGeometry(form, fx, fy);
}

void ScaleFormToFont(QWidget* form)
{
    if (!form)
        return;
    const QFontMetrics metrics(form->font(), form);
    const double dpiX = form->logicalDpiX() > 0 ? form->logicalDpiX() : 96;
    const double dpiY = form->logicalDpiY() > 0 ? form->logicalDpiY() : 96;
    // Pixels times 1440 over dpi gives twips: a 12 pixel advance at 96 dpi is 180 twips, hence
    // factor 1.
    ScaleFactors factors = FontScaleFactors(
        metrics.horizontalAdvance(QString::fromUtf8("●")) * TwipsPerInch / dpiX,
        metrics.height() * TwipsPerInch / dpiY);
    if (!usable(factors.x))
        factors.x = 1;
    if (!usable(factors.y))
        factors.y = 1;
    ScaleWidgetTree(form, factors.x, factors.y);
}

void CenterForm(QWidget* form)
{
    if (!form)
        return;
    const QScreen* screen = form->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // A window's position and outer size include its frame.
    const QSize size = form->isWindow() ? form->frameGeometry().size() : form->size();
    // The screen's origin matters on a desktop with several screens: an 800 wide form on a 1920
    // wide screen starting at x = 1920 goes to 1920 + 560 = 2480.
    form->move(area.x() + (area.width() - size.width()) / 2,
               area.y() + (area.height() - size.height()) / 2);
}
