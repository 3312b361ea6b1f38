/*
 * Turns drawing calls given in a surface's current units into QPainter calls in pixels. The pen is
 * stored in pixels, so changing the scale does not move it; positions are converted on the way in
 * and out. Thin solid lines and table-served text are queued in batch_ on a raster painter, while
 * shapes go through shapePainter(), which flushes the queue first so that the drawing order holds.
 * painterStarted() must run for a new painter before anything is drawn on it, and painterEnding()
 * before that painter goes. Metrics, layouts and glyph tables are made on demand and follow font_.
 */
#include "platform/SurfaceBase.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <limits>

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

// Texts that need Qt's layout are few in a figure; their cache stays small.
constexpr std::size_t MaxCachedLayouts = 4096;
// Glyph tables of this many fonts are kept.
constexpr std::size_t MaxTables = 4;

}

// A font sized in pixels reports a point size of -1, and the size then falls back to 9 points.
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
    // The high bit marks a system colour, looked up in the palette. Otherwise the lowest byte is
    // red: 0x00FF8000 gives red 0, green 128, blue 255.
    if (c & 0x80000000u)
        return ResolveColor(c, colorPalette());
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// ---- coordinate system ----

double SurfaceBase::pixelsPerUnitX() const
{
    // At 15 twips per pixel, a twip is 1/15 of a pixel and a millimetre 56.7 / 15 = 3.78 pixels.
    // In user mode the ratio is negative for a reversed range: 400 pixels mapped from 10 to 0 give
    // -40.
    switch (scaleMode_) {
    case scale_mode::Pixels: return 1;
    case scale_mode::Millimetres: return TwipsPerMm / twipsPerPixelX();
    case scale_mode::Twips: return 1 / twipsPerPixelX();
    default:
        // Both axes are worked out together and kept, so scale() and drawableChanged() must drop
        // the pair whenever the mapping or the drawable size changes.
        if (!userPixels_)
            userPixels_ = QPointF(drawableSize().width() / userWidth_, drawableSize().height() / userHeight_);
        return userPixels_->x();
    }
}

double SurfaceBase::pixelsPerUnitY() const
{
    switch (scaleMode_) {
    case scale_mode::Pixels: return 1;
    case scale_mode::Millimetres: return TwipsPerMm / twipsPerPixelY();
    case scale_mode::Twips: return 1 / twipsPerPixelY();
    default:
        if (!userPixels_)
            userPixels_ = QPointF(drawableSize().width() / userWidth_, drawableSize().height() / userHeight_);
        return userPixels_->y();
    }
}

void SurfaceBase::scale(double x1, double y1, double x2, double y2)
{
    const double w = x2 - x1;
    const double h = y2 - y1;
    // Everything is tested before anything is stored, so a refused call leaves the old mapping in
    // force. A zero width or height would later be divided by, and a difference of two finite
    // numbers can still overflow.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(w) || !std::isfinite(h)
        || w == 0 || h == 0)
        InvalidValue();
    scaleMode_ = scale_mode::User;
    userLeft_ = x1;
    userTop_ = y1;
    userWidth_ = w;
    userHeight_ = h;
    userPixels_.reset();
    userTwips_.reset();
}

// To be called when the surface's size changes; the kept user-mode ratios would otherwise still
// describe the old size.
void SurfaceBase::drawableChanged()
{
    userPixels_.reset();
    userTwips_.reset();
}

// Raises an overflow error when a point's distance from the user origin, in twips, does not fit a
// single-precision number. With 6000 twips across a user width of 1e-36, a point one unit away
// lies at 6e39, beyond the limit of about 3.4e38.
void SurfaceBase::checkUserRange(double x, double y) const
{
    if (scaleMode_ != scale_mode::User)
        return;
    if (!userTwips_)
        userTwips_ = QPointF(width() / userWidth_, height() / userHeight_);
    constexpr double limit = std::numeric_limits<float>::max();
    // Written as a negated "within the limit" so that NaN, which fails every comparison, is
    // refused too.
    if (!(std::fabs((x - userLeft_) * userTwips_->x()) <= limit)
        || !(std::fabs((y - userTop_) * userTwips_->y()) <= limit))
        throw AppError(err::Overflow, "a point lies beyond the range of the device at this zoom");
}

void SurfaceBase::setScaleMode(int mode)
{
    // User mode cannot be chosen here, as it needs a range; scale() is the way into it.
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
    // In the fixed modes the size comes from the pixels: 400 pixels at 15 twips each are 6000
    // twips.
    return scaleMode_ == scale_mode::User ? userWidth_ : drawableSize().width() / pixelsPerUnitX();
}

double SurfaceBase::scaleHeight() const
{
    return scaleMode_ == scale_mode::User ? userHeight_ : drawableSize().height() / pixelsPerUnitY();
}

// Undoes the conversion to pixels under the scale now in force. With a range from 10 to 0 over 400
// pixels, a pen at pixel 40 reads 40 / -40 + 10 = 9.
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
    // The origin's own coordinate stands in for the other axis; its distance is zero, so x alone
    // is tested.
    checkUserRange(x, userTop_);
    penX_ = toPixelsX(x);
}

void SurfaceBase::setCurrentY(double y)
{
    checkUserRange(userLeft_, y);
    penY_ = toPixelsY(y);
}

// ---- pen, fill, font ----

void SurfaceBase::setDrawMode(int mode)
{
    if (mode < 1 || mode > 16)
        InvalidValue();
    drawMode_ = mode;
    // Mode, style and width together decide whether lines may be queued, so each of their setters
    // works out the answer again.
    updateLineBatching();
}

void SurfaceBase::setDrawStyle(int style)
{
    if (style < 0 || style > 6)
        InvalidValue();
    drawStyle_ = style;
    updateLineBatching();
}

void SurfaceBase::setDrawWidth(int pixels)
{
    if (pixels < 1 || pixels > 32767)
        InvalidValue();
    drawWidth_ = pixels;
    updateLineBatching();
}

void SurfaceBase::setForeColor(Color color)
{
    foreColor_ = color;
    // The resolved colour is kept for lines and text; painterStarted() resolves it again in case
    // the palette has changed.
    foreRgb_ = resolve(color).rgb();
}

void SurfaceBase::setFillStyle(int style)
{
    if (style < 0 || style > 7)
        InvalidValue();
    fillStyle_ = style;
}

void SurfaceBase::setFontName(const std::string& name)
{
    fontName_ = name;
    rebuildFont();
}

void SurfaceBase::setFontSize(double points)
{
    // The negated comparison also refuses NaN.
    if (!(points > 0) || points > 16384)
        InvalidValue();
    fontSize_ = points;
    rebuildFont();
}

void SurfaceBase::setFontBold(bool on)
{
    // Bold, italic, strikeout and underline have no fields of their own beside font_, so the
    // change is handed to rebuildFont(), which carries the other three over.
    rebuildFont([on](QFont& f) { f.setBold(on); });
}

void SurfaceBase::setFontItalic(bool on)
{
    rebuildFont([on](QFont& f) { f.setItalic(on); });
}

void SurfaceBase::setFontStrikethru(bool on)
{
    rebuildFont([on](QFont& f) { f.setStrikeOut(on); });
}

void SurfaceBase::setFontUnderline(bool on)
{
    rebuildFont([on](QFont& f) { f.setUnderline(on); });
}

// The change is made on the new font, never on font_ itself, so that the
// comparison below sees it and the measures and glyphs follow.
void SurfaceBase::rebuildFont(const std::function<void(QFont&)>& change)
{
    QFont f(QString::fromStdString(fontName_));
    f.setPointSizeF(fontSize_);
    f.setBold(font_.bold());
    f.setItalic(font_.italic());
    f.setStrikeOut(font_.strikeOut());
    f.setUnderline(font_.underline());
    if (change)
        change(f);
    // Setting the font a drawing had before keeps its table and layouts.
    if (f == font_)
        return;
    // What is queued was drawn with the old font, so it goes out before the font and its caches
    // change.
    flushDrawing();
    font_ = f;
    metrics_.reset();
    namedFont_.reset();
    // Layouts are keyed by their text alone and would be wrong under another font. The glyph
    // tables can stay, since each is matched against font and resolution when looked up.
    layouts_.clear();
    table_ = nullptr;
    tableLooked_ = false;
}

const QFont& SurfaceBase::namedFont() const
{
    // An SVG file names the family its painter's font asks for; a face such
    // as "ＭＳ Ｐゴシック" that only a substitute draws here would send every
    // viewer to a font of its own.
    if (!namedFont_) {
        namedFont_ = font_;
        // QFontInfo tells the family really matched, which replaces the one asked for.
        namedFont_->setFamilies({QFontInfo(font_).family()});
    }
    return *namedFont_;
}

const QFontMetricsF& SurfaceBase::metrics() const
{
    if (!metrics_)
        metrics_.emplace(font_, metricsDevice());
    return *metrics_;
}

GlyphTable* SurfaceBase::lookUpGlyphTable() const
{
    // Set before the search, so that finding no table counts as an answer too.
    tableLooked_ = true;
    table_ = nullptr;
    // Underlined and struck-out text gets no table, and therefore goes through Qt's layout.
    if (font_.underline() || font_.strikeOut())
        return nullptr;
    const QPaintDevice& device = *metricsDevice();
    const int dpiX = device.logicalDpiX();
    const int dpiY = device.logicalDpiY();
    for (const auto& t : tables_) {
        if (t->isFor(font_, dpiX, dpiY))
            return table_ = t.get();
    }
    // The table made first is dropped, however recently it was used: with four kept, a fifth font
    // pushes out the first.
    if (tables_.size() >= MaxTables)
        tables_.erase(tables_.begin());
    tables_.push_back(std::make_unique<GlyphTable>(font_, device));
    return table_ = tables_.back().get();
}

const SurfaceBase::TextLayout& SurfaceBase::layoutOf(const std::string& text) const
{
    if (auto it = layouts_.find(text); it != layouts_.end())
        return it->second;
    // A full cache is emptied as a whole, so a reference returned earlier must not be kept across
    // a call with another text.
    if (layouts_.size() >= MaxCachedLayouts)
        layouts_.clear();
    const QString s = QString::fromStdString(text);
    TextLayout layout;
    layout.text.setText(s);
    layout.text.setTextFormat(Qt::PlainText);
    layout.text.setPerformanceHint(QStaticText::AggressiveCaching);
    layout.width = metrics().horizontalAdvance(s);
    return layouts_.emplace(text, std::move(layout)).first->second;
}

// ---- drawing ----

void SurfaceBase::painterStarted(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A new painter starts with its own pen, brush, font and mode, so what was remembered of the
    // previous one no longer applies.
    state_.forget();
    // Must be known before updateLineBatching(), which reads it; print() also chooses its route by
    // it.
    raster_ = painter.paintEngine()->type() == QPaintEngine::Raster;
    updateLineBatching();
    live_ = &painter;
    // System colours follow the palette; the device's resolution may have
    // changed with the painter.
    foreRgb_ = resolve(foreColor_).rgb();
    tableLooked_ = false;
}

void SurfaceBase::painterEnding() const
{
    // live_ would dangle if this were not called before the painter is destroyed.
    batch_.release();
    live_ = nullptr;
}

void SurfaceBase::flushDrawing() const
{
    batch_.flush();
}

// Returns the painter with mode, pen and brush set for one shape, or null when nothing would show
// or there is no painter. Callers then skip the drawing, but any pen movement is theirs to do
// regardless.
QPainter* SurfaceBase::shapePainter(const QColor& penColor, bool outline, bool fill)
{
    if (drawMode_ == MixNop)
        return nullptr;
    outline = outline && drawStyle_ != StyleInvisible;
    fill = fill && fillStyle_ != FillTransparent;
    if (!outline && !fill)
        return nullptr;
    QPainter* p = painter();
    if (!p)
        return nullptr;
    // Lines and text queued earlier belong underneath this shape.
    batch_.flush();

    QColor color = penColor;
    QColor brushColor = fill ? resolve(fillColor_) : QColor();
    if (honoursRasterOps()) {
        // Modes count from 1 and the table from 0: mode 7 takes entry 6, the xor.
        state_.useMode(*p, MixModes[drawMode_ - 1]);
    } else {
        // Without raster operations, the mixes that do not depend on the
        // destination still come out right.
        state_.useMode(*p, QPainter::CompositionMode_SourceOver);
        // Black, white and the inverted pen need only the pen's colour: mode 4 turns (255, 0, 0)
        // into (0, 255, 255). Other mixes, such as xor, are drawn in the plain colour.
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
            brushColor = mixed(brushColor);
    }
    // The missing half is set to an invisible pen or an empty brush, since the painter would
    // otherwise go on using the last one.
    state_.usePen(*p, outline ? PenSpec{color.rgb(), drawWidth_, drawStyle_} : PenSpec{0, 1, StyleInvisible});
    state_.useBrush(*p, fill ? BrushSpec{brushColor.rgb(), fillStyle_} : BrushSpec{0, FillTransparent});
    return p;
}

// Only one-pixel solid lines in copy mode on a raster painter are queued; strokeTo() sends the
// rest through shapePainter().
void SurfaceBase::updateLineBatching()
{
    batchLines_ = raster_ && honoursRasterOps() && drawMode_ == 13 && drawWidth_ == 1
               && (drawStyle_ == 0 || drawStyle_ == 6);
}

// Cuts a line to the square of PixelLimit around the origin, changing only the ends that lie
// outside; false when it misses the square. With L for the limit, a line from (-3L, 0) to (L, 0)
// enters at t = 2L / 4L = 0.5, so a becomes (-L, 0) and b stays.
bool ClipLineToPixelRange(QPointF& a, QPointF& b)
{
    const auto finite = [](QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); };
    // No crossing can be computed from an infinite or NaN coordinate, so each coordinate is
    // clamped by itself and the line counts as visible.
    if (!finite(a) || !finite(b)) {
        a = QPointF(ClampPixel(a.x()), ClampPixel(a.y()));
        b = QPointF(ClampPixel(b.x()), ClampPixel(b.y()));
        return true;
    }
    // Liang-Barsky, once from each end: from a the line is a + t (b - a),
    // from b it is b + s (a - b), each for its parameter in [low, high],
    // with the edge (0 left, 1 right, 2 top, 3 bottom) that set each bound.
    struct Span {
        double low = 0, high = 1;
        int lowEdge = -1, highEdge = -1;
    };
    const auto span = [](QPointF from, QPointF to) -> std::optional<Span> {
        const double dx = to.x() - from.x();
        const double dy = to.y() - from.y();
        Span r;
        // For one edge, p is the movement towards the outside and q the distance left to the edge.
        // Negative p means coming in, which raises low; positive p means going out, which lowers
        // high. A line parallel to the edge passes only if it starts on the inner side. False once
        // nothing is left between the bounds.
        const auto keep = [&](double p, double q, int edge) {
            if (p == 0)
                return q >= 0;
            const double t = q / p;
            if (p < 0 && t > r.low) {
                r.low = t;
                r.lowEdge = edge;
            } else if (p > 0 && t < r.high) {
                r.high = t;
                r.highEdge = edge;
            }
            return r.low <= r.high;
        };
        if (!keep(-dx, from.x() + PixelLimit, 0) || !keep(dx, PixelLimit - from.x(), 1)
            || !keep(-dy, from.y() + PixelLimit, 2) || !keep(dy, PixelLimit - from.y(), 3))
            return std::nullopt;
        return r;
    };
    // A step of 0.9 from a is one of about 0.1 from b, and over a very long line the shorter step
    // loses less to rounding. That is why both directions are computed.
    const auto fromA = span(a, b);
    const auto fromB = span(b, a);
    if (!fromA || !fromB)
        return false;
    // Copies, because a may already be changed when b is worked out.
    const QPointF start = a, end = b;
    // The point at t from one end towards the other, exactly on the edge
    // that it was clipped to.
    const auto along = [](QPointF from, QPointF to, double t, int edge) {
        QPointF p(from.x() + t * (to.x() - from.x()), from.y() + t * (to.y() - from.y()));
        // Multiplying by t can land slightly beside the edge, so the clipped coordinate is set
        // outright and only the other is computed.
        if (edge == 0 || edge == 1)
            p.setX(edge == 0 ? -PixelLimit : PixelLimit);
        else if (edge == 2 || edge == 3)
            p.setY(edge == 2 ? -PixelLimit : PixelLimit);
        return p;
    };
    // The first visible point is a's entry, or b's exit: whichever is the
    // smaller step from its end.
    if (fromA->low > 0)
        a = fromA->low <= 0.5 ? along(start, end, fromA->low, fromA->lowEdge)
                              : along(end, start, fromB->high, fromB->highEdge);
    if (fromB->low > 0)
        b = fromB->low <= 0.5 ? along(end, start, fromB->low, fromB->lowEdge)
                              : along(start, end, fromA->high, fromA->highEdge);
    return true;
}

void SurfaceBase::strokeTo(double x, double y, std::optional<Color> color)
{
    QPointF from(penX_, penY_);
    QPointF to(x, y);
    // The pen takes the unclipped end point before anything can return, so a line that is out of
    // range, invisible or without a painter still moves it.
    penX_ = x;
    penY_ = y;
    if (!ClipLineToPixelRange(from, to))
        return;
    const QRgb c = color ? resolve(*color).rgb() : foreRgb_;
    if (QPainter* p = painter(); p && batchLines_) {
        batch_.addLine(*p, c, QLineF(from, to));
        drawn();
        return;
    }
    if (QPainter* p = shapePainter(QColor::fromRgb(c), true, false)) {
        p->drawLine(from, to);
        drawn();
    }
}

void SurfaceBase::line(double x1, double y1, double x2, double y2, std::optional<Color> color)
{
    // Both ends are checked before the pen moves, so an overflow leaves it where it was.
    checkUserRange(x1, y1);
    checkUserRange(x2, y2);
    penX_ = toPixelsX(x1);
    penY_ = toPixelsY(y1);
    strokeTo(toPixelsX(x2), toPixelsY(y2), color);
}

void SurfaceBase::lineTo(double x2, double y2, std::optional<Color> color)
{
    checkUserRange(x2, y2);
    strokeTo(toPixelsX(x2), toPixelsY(y2), color);
}

void SurfaceBase::lineStep(double dx, double dy, std::optional<Color> color)
{
    // A step has no origin, so it is multiplied by the ratio alone and added to the pen's pixels;
    // at -40 pixels per unit, a step of 2 goes 80 pixels left.
    strokeTo(penX_ + dx * pixelsPerUnitX(), penY_ + dy * pixelsPerUnitY(), color);
}

void SurfaceBase::circle(double radius)
{
    // The horizontal ratio serves both axes, which keeps the circle round when their scales
    // differ. It can be negative for a reversed range, hence the absolute value. The pen stays at
    // the centre.
    const double r = ClampPixel(std::abs(radius * pixelsPerUnitX()));
    if (QPainter* p = shapePainter(resolve(foreColor_), true, true)) {
        p->drawEllipse(QPointF(ClampPixel(penX_), ClampPixel(penY_)), r, r);
        drawn();
    }
}

// The points are already device pixels, so no scale applies, and the pen does not move. Under the
// odd-even rule, an area the outline encloses twice stays unfilled.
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

// Tries the routes from cheapest to most general: glyphs queued from the table, served text
// written to a non-raster painter, then Qt's static text. Each moves the pen right by the text's
// width and ignores DrawMode.
void SurfaceBase::print(const std::string& text)
{
    QPainter* p = painter();
    GlyphTable* table = glyphTable();
    const QPointF at(ClampPixel(penX_), ClampPixel(penY_));
    // Most labels: transparent, from the table, onto a raster image.
    if (p && raster_ && table && fontTransparent_) {
        // An empty result means the text was not taken, and the routes below handle it.
        if (const std::optional<double> advance = batch_.addText(*p, foreRgb_, *table, text, at)) {
            drawn();
            penX_ += *advance;
            return;
        }
    }
    const std::optional<double> served = table ? table->advance(text) : std::nullopt;
    // Needed before drawing, because an opaque background must be as wide as the text.
    const double width = served ? *served : layoutOf(text).width;
    if (p && served && !raster_ && fontTransparent_) {
        batch_.flush();
        // Qt's layout places text in 64ths of a pixel, cut off, not rounded.
        const auto sixtyFourths = [](double v) { return std::trunc(v * 64) / 64; };
        // The pen marks the text's top, so the ascent is added to reach the baseline. A value of
        // 10.02 becomes 641 / 64 = 10.015625.
        const QPointF baseline(sixtyFourths(at.x()), sixtyFourths(at.y()) + table->ascent());
        if (writeServedText(*table, namedFont(), foreRgb_, baseline, text)) {
            drawn();
            penX_ += width;
            return;
        }
    }
    if (p) {
        if (!fontTransparent_) {
            // Earlier queued drawing must be out first, or it would appear on top of this
            // background.
            batch_.flush();
            state_.useMode(*p, QPainter::CompositionMode_SourceOver);
            p->fillRect(QRectF(at, QSizeF(width, metrics().height())), resolve(backColor_));
        }
        // Vector output keeps its texts as text, laid out by Qt.
        if (!(served && raster_ && batch_.addText(*p, foreRgb_, *table, text, at))) {
            batch_.flush();
            state_.useFont(*p, namedFont());
            state_.usePen(*p, PenSpec{foreRgb_, 1, 0});
            state_.useMode(*p, QPainter::CompositionMode_SourceOver);
            p->drawStaticText(at, layoutOf(text).text);
        }
        drawn();
    }
    // Reached without a painter as well, so the pen advances even when nothing can be drawn.
    penX_ += width;
}

double SurfaceBase::textWidth(const std::string& text) const
{
    // Measures from the same source as print(), so the width agrees with how far the pen will
    // move.
    GlyphTable* table = glyphTable();
    const std::optional<double> served = table ? table->advance(text) : std::nullopt;
    return (served ? *served : layoutOf(text).width) / pixelsPerUnitX();
}

double SurfaceBase::textHeight(const std::string&) const
{
    // The height is that of one line in the current font, whatever the text.
    return metrics().height() / pixelsPerUnitY();
}

}
