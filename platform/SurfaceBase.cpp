#include "platform/SurfaceBase.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

#include "platform/SystemColors.h"
#include "util/AppError.h"

namespace platform {

namespace {

// Millimetres convert at the program's single-precision rate.
constexpr double TwipsPerMm = 56.7f;

[[noreturn]] void InvalidValue()
{
    throw AppError(err::InvalidPropertyValue, "Invalid property value");
}

// DrawMode 1..16 as raster operations on the destination (P pen, D destination).
constexpr QPainter::CompositionMode MixModes[16] = {
    QPainter::RasterOp_ClearDestination,            // 1 black
    QPainter::RasterOp_NotSourceAndNotDestination,  // 2 not merge pen
    QPainter::RasterOp_NotSourceAndDestination,     // 3 mask not pen
    QPainter::RasterOp_NotSource,                   // 4 not copy pen
    QPainter::RasterOp_SourceAndNotDestination,     // 5 mask pen not
    QPainter::RasterOp_NotDestination,              // 6 invert
    QPainter::RasterOp_SourceXorDestination,        // 7 xor pen
    QPainter::RasterOp_NotSourceOrNotDestination,   // 8 not mask pen
    QPainter::RasterOp_SourceAndDestination,        // 9 mask pen
    QPainter::RasterOp_NotSourceXorDestination,     // 10 not xor pen
    QPainter::CompositionMode_Destination,          // 11 nop
    QPainter::RasterOp_NotSourceOrDestination,      // 12 merge not pen
    QPainter::CompositionMode_SourceOver,           // 13 copy pen
    QPainter::RasterOp_SourceOrNotDestination,      // 14 merge pen not
    QPainter::RasterOp_SourceOrDestination,         // 15 merge pen
    QPainter::RasterOp_SetDestination,              // 16 white
};
constexpr int MixNop = 11;

constexpr Qt::BrushStyle FillPatterns[8] = {
    Qt::SolidPattern, Qt::NoBrush, Qt::HorPattern, Qt::VerPattern,
    Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern,
};

// The classic cosmetic patterns, in pixels.
QList<qreal> DashPattern(int style)
{
    switch (style) {
    case 1: return {18, 6};
    case 2: return {3, 3};
    case 3: return {9, 6, 3, 6};
    case 4: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

constexpr int StyleInvisible = 5;
constexpr std::size_t MaxCachedLayouts = 1 << 16;

}

double ClampPixel(double v)
{
    constexpr double limit = 1e7;
    if (std::isnan(v))
        return 0;
    return std::clamp(v, -limit, limit);
}

SurfaceBase::SurfaceBase(Color backColor)
    : backColor_(backColor)
{
    const QFont appFont = QGuiApplication::font();
    fontName_ = appFont.family().toStdString();
    fontSize_ = appFont.pointSizeF() > 0 ? appFont.pointSizeF() : 9;
    rebuildFont();
}

QPalette SurfaceBase::colorPalette() const
{
    return QGuiApplication::palette();
}

QColor SurfaceBase::resolve(Color c) const
{
    if (c & 0x80000000u)
        return ResolveColor(c, colorPalette());
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// ---- coordinate system ----

double SurfaceBase::pixelsPerUnitX() const
{
    switch (scaleMode_) {
    case scale_mode::Pixels: return 1;
    case scale_mode::Millimetres: return TwipsPerMm / twipsPerPixelX();
    case scale_mode::Twips: return 1 / twipsPerPixelX();
    default: return drawableSize().width() / userWidth_;
    }
}

double SurfaceBase::pixelsPerUnitY() const
{
    switch (scaleMode_) {
    case scale_mode::Pixels: return 1;
    case scale_mode::Millimetres: return TwipsPerMm / twipsPerPixelY();
    case scale_mode::Twips: return 1 / twipsPerPixelY();
    default: return drawableSize().height() / userHeight_;
    }
}

double SurfaceBase::toPixelsX(double x) const
{
    return (x - scaleLeft()) * pixelsPerUnitX();
}

double SurfaceBase::toPixelsY(double y) const
{
    return (y - scaleTop()) * pixelsPerUnitY();
}

void SurfaceBase::scale(double x1, double y1, double x2, double y2)
{
    const double w = x2 - x1;
    const double h = y2 - y1;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(w) || !std::isfinite(h)
        || w == 0 || h == 0)
        InvalidValue();
    scaleMode_ = scale_mode::User;
    userLeft_ = x1;
    userTop_ = y1;
    userWidth_ = w;
    userHeight_ = h;
}

void SurfaceBase::setScaleMode(int mode)
{
    if (mode != scale_mode::Twips && mode != scale_mode::Pixels && mode != scale_mode::Millimetres)
        InvalidValue();
    scaleMode_ = mode;
}

double SurfaceBase::scaleLeft() const
{
    return scaleMode_ == scale_mode::User ? userLeft_ : 0;
}

double SurfaceBase::scaleTop() const
{
    return scaleMode_ == scale_mode::User ? userTop_ : 0;
}

double SurfaceBase::scaleWidth() const
{
    return scaleMode_ == scale_mode::User ? userWidth_ : drawableSize().width() / pixelsPerUnitX();
}

double SurfaceBase::scaleHeight() const
{
    return scaleMode_ == scale_mode::User ? userHeight_ : drawableSize().height() / pixelsPerUnitY();
}

double SurfaceBase::currentX() const
{
    return penX_ / pixelsPerUnitX() + scaleLeft();
}

double SurfaceBase::currentY() const
{
    return penY_ / pixelsPerUnitY() + scaleTop();
}

void SurfaceBase::setCurrentX(double x)
{
    penX_ = toPixelsX(x);
}

void SurfaceBase::setCurrentY(double y)
{
    penY_ = toPixelsY(y);
}

// ---- pen, fill, font ----

void SurfaceBase::setDrawMode(int mode)
{
    if (mode < 1 || mode > 16)
        InvalidValue();
    drawMode_ = mode;
}

void SurfaceBase::setDrawStyle(int style)
{
    if (style < 0 || style > 6)
        InvalidValue();
    drawStyle_ = style;
}

void SurfaceBase::setDrawWidth(int pixels)
{
    if (pixels < 1 || pixels > 32767)
        InvalidValue();
    drawWidth_ = pixels;
}

void SurfaceBase::setForeColor(Color color)
{
    foreColor_ = color;
    textReady_ = false;
}

void SurfaceBase::setFillStyle(int style)
{
    if (style < 0 || style > 7)
        InvalidValue();
    fillStyle_ = style;
}

QPen SurfaceBase::makePen(const QColor& color) const
{
    QPen pen(color, drawWidth_);
    const QList<qreal> dashes = DashPattern(drawStyle_);
    if (drawStyle_ == StyleInvisible) {
        pen.setStyle(Qt::NoPen);
    } else if (!dashes.isEmpty() && drawWidth_ == 1) {
        // A flat cap keeps dashes and gaps at their pattern length.
        pen.setDashPattern(dashes);
        pen.setCapStyle(Qt::FlatCap);
    } else if (drawWidth_ == 1) {
        // A square cap on a 1-pixel line covers both end points.
        pen.setCapStyle(Qt::SquareCap);
    } else {
        // Wide pens draw solid with round ends, whatever their style.
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

QBrush SurfaceBase::makeBrush() const
{
    const Qt::BrushStyle pattern = FillPatterns[fillStyle_];
    if (pattern == Qt::NoBrush)
        return QBrush(Qt::NoBrush);
    return QBrush(resolve(fillColor_), pattern);
}

void SurfaceBase::setFontName(const std::string& name)
{
    fontName_ = name;
    rebuildFont();
}

void SurfaceBase::setFontSize(double points)
{
    if (!(points > 0) || points > 16384)
        InvalidValue();
    fontSize_ = points;
    rebuildFont();
}

void SurfaceBase::setFontBold(bool on)
{
    font_.setBold(on);
    rebuildFont();
}

void SurfaceBase::setFontItalic(bool on)
{
    font_.setItalic(on);
    rebuildFont();
}

void SurfaceBase::setFontStrikethru(bool on)
{
    font_.setStrikeOut(on);
    rebuildFont();
}

void SurfaceBase::setFontUnderline(bool on)
{
    font_.setUnderline(on);
    rebuildFont();
}

void SurfaceBase::rebuildFont()
{
    QFont f(QString::fromStdString(fontName_));
    f.setPointSizeF(fontSize_);
    f.setBold(font_.bold());
    f.setItalic(font_.italic());
    f.setStrikeOut(font_.strikeOut());
    f.setUnderline(font_.underline());
    font_ = f;
    resetTextLayouts();
}

void SurfaceBase::resetTextLayouts()
{
    layouts_.clear();
    metrics_.reset();
    rawFont_.reset();
    textReady_ = false;
    fontReady_ = false;
}

const QFontMetricsF& SurfaceBase::metrics() const
{
    if (!metrics_)
        metrics_.emplace(font_, metricsDevice());
    return *metrics_;
}

const SurfaceBase::TextLayout& SurfaceBase::layoutOf(const std::string& text) const
{
    if (auto it = layouts_.find(text); it != layouts_.end())
        return it->second;
    if (layouts_.size() >= MaxCachedLayouts)
        layouts_.clear();
    const QString s = QString::fromStdString(text);
    TextLayout layout;
    layout.text.setText(s);
    layout.text.setTextFormat(Qt::PlainText);
    layout.text.setPerformanceHint(QStaticText::AggressiveCaching);
    if (!layOutGlyphs(s, layout))
        layout.width = metrics().horizontalAdvance(s);
    return layouts_.emplace(text, std::move(layout)).first->second;
}

// Numbers and other plain ASCII need no shaping beyond the font's kerning
// pairs: their glyphs and kerned advances come straight from the font, the
// same glyphs, places and width that a full text layout gives them.
bool SurfaceBase::layOutGlyphs(const QString& text, TextLayout& layout) const
{
    if (font_.bold() || font_.italic() || font_.underline() || font_.strikeOut() || text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    if (!rawFont_)
        rawFont_ = QRawFont::fromFont(QFont(font_, metricsDevice()));
    if (!rawFont_->isValid())
        return false;
    const QList<quint32> glyphs = rawFont_->glyphIndexesForString(text);
    if (glyphs.size() != text.size() || glyphs.contains(0u))
        return false;   // a character the font lacks takes a fallback font
    const QList<QPointF> advances = rawFont_->advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    double x = 0;
    for (const QPointF& advance : advances) {
        positions.append(QPointF(x, rawFont_->ascent()));
        x += advance.x();
    }
    layout.glyphs.setRawFont(*rawFont_);
    layout.glyphs.setGlyphIndexes(glyphs);
    layout.glyphs.setPositions(positions);
    layout.hasGlyphs = true;
    layout.width = x;
    return true;
}

// ---- drawing ----

void SurfaceBase::painterStarted(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    textReady_ = false;
    fontReady_ = false;
}

QPainter* SurfaceBase::shapePainter(const QColor& penColor, bool outline, bool fill)
{
    if (drawMode_ == MixNop)
        return nullptr;
    outline = outline && drawStyle_ != StyleInvisible;
    fill = fill && fillStyle_ != 1;
    if (!outline && !fill)
        return nullptr;
    QPainter* p = activePainter();
    if (!p)
        return nullptr;
    textReady_ = false;

    QColor color = penColor;
    QBrush brush = fill ? makeBrush() : QBrush(Qt::NoBrush);
    if (honoursRasterOps()) {
        p->setCompositionMode(MixModes[drawMode_ - 1]);
    } else {
        // Without raster operations, the mixes that do not depend on the
        // destination still come out right.
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        auto mixed = [this](QColor c) {
            switch (drawMode_) {
            case 1: return QColor(Qt::black);
            case 16: return QColor(Qt::white);
            case 4: return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue());
            default: return c;
            }
        };
        color = mixed(color);
        if (fill)
            brush.setColor(mixed(brush.color()));
    }
    p->setPen(outline ? makePen(color) : QPen(Qt::NoPen));
    p->setBrush(brush);
    return p;
}

void SurfaceBase::strokeTo(double x, double y, std::optional<Color> color)
{
    const QPointF from(ClampPixel(penX_), ClampPixel(penY_));
    penX_ = x;
    penY_ = y;
    if (QPainter* p = shapePainter(resolve(color.value_or(foreColor_)), true, false)) {
        p->drawLine(from, QPointF(ClampPixel(x), ClampPixel(y)));
        drawn();
    }
}

void SurfaceBase::line(double x1, double y1, double x2, double y2, std::optional<Color> color)
{
    penX_ = toPixelsX(x1);
    penY_ = toPixelsY(y1);
    strokeTo(toPixelsX(x2), toPixelsY(y2), color);
}

void SurfaceBase::lineTo(double x2, double y2, std::optional<Color> color)
{
    strokeTo(toPixelsX(x2), toPixelsY(y2), color);
}

void SurfaceBase::lineStep(double dx, double dy, std::optional<Color> color)
{
    strokeTo(penX_ + dx * pixelsPerUnitX(), penY_ + dy * pixelsPerUnitY(), color);
}

void SurfaceBase::circle(double radius)
{
    const double r = ClampPixel(std::abs(radius * pixelsPerUnitX()));
    if (QPainter* p = shapePainter(resolve(foreColor_), true, true)) {
        p->drawEllipse(QPointF(ClampPixel(penX_), ClampPixel(penY_)), r, r);
        drawn();
    }
}

void SurfaceBase::polygon(const std::vector<PixelPoint>& points)
{
    if (points.empty())
        return;
    if (QPainter* p = shapePainter(resolve(foreColor_), true, true)) {
        QPolygon poly;
        poly.reserve(int(points.size()));
        for (const PixelPoint& pt : points)
            poly.append(QPoint(pt.x, pt.y));
        p->drawPolygon(poly, Qt::OddEvenFill);
        drawn();
    }
}

void SurfaceBase::print(const std::string& text)
{
    QPainter* p = activePainter();
    const TextLayout& layout = layoutOf(text);
    if (p) {
        // Lines change the painter's pen and mix but never its font.
        if (!fontReady_) {
            p->setFont(font_);
            fontReady_ = true;
        }
        if (!textReady_) {
            p->setCompositionMode(QPainter::CompositionMode_SourceOver);
            p->setPen(resolve(foreColor_));
            p->setBrush(Qt::NoBrush);
            textReady_ = true;
        }
        const QPointF at(ClampPixel(penX_), ClampPixel(penY_));
        if (!fontTransparent_)
            p->fillRect(QRectF(at, QSizeF(layout.width, metrics().height())), resolve(backColor_));
        if (layout.hasGlyphs && p->paintEngine()->type() == QPaintEngine::Raster)
            p->drawGlyphRun(at, layout.glyphs);
        else
            p->drawStaticText(at, layout.text);
        drawn();
    }
    penX_ += layout.width;
}

double SurfaceBase::textWidth(const std::string& text) const
{
    return layoutOf(text).width / pixelsPerUnitX();
}

double SurfaceBase::textHeight(const std::string&) const
{
    return metrics().height() / pixelsPerUnitY();
}

}
