/*
 * Implements a widget that keeps its drawing in an off-screen image and copies the exposed parts
 * to the screen. Drawing goes through one long-lived painter: activePainter() opens it on image_,
 * and endPainter() closes it before the image is read, replaced or shown. While blank_ holds a
 * colour the picture is uniformly that colour, and image_ may stay null until pixels() allocates
 * it. fitImage() brings image_, imageSize_ and ratio_ in line with the widget. Callers work in
 * twips, the widget in logical pixels and the image in device pixels.
 */
#include "platform/PictureBox.h"

#include <QMouseEvent>
#include <QPaintEvent>

#include <QtMath>

#include <cmath>
#include <vector>

#include "util/AppError.h"

namespace platform {

namespace {

constexpr int MaxPixels = 32767;

// A single button as a code; other buttons give 0.
int ButtonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// The held buttons as a sum of the same codes: left and middle together give 5.
int ButtonsMask(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
         | (buttons & Qt::MiddleButton ? 4 : 0);
}

int ShiftMask(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
         | (modifiers & Qt::AltModifier ? 4 : 0);
}

}

// Scanline fill outward from start, stopping at pixels of the border colour and ignoring alpha.
// Neighbours connect along rows and columns, not diagonally. The image must hold 32 bits per
// pixel, since rows are written as QRgb. A start outside the image, or on the border colour,
// changes nothing.
void FloodFillToBorder(QImage& image, QPoint start, QRgb border, QRgb fill)
{
    const int w = image.width();
    const int h = image.height();
    if (!QRect(0, 0, w, h).contains(start))
        return;
    border &= 0xFFFFFF;
    auto rgbAt = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    if (rgbAt(start.x(), start.y()) == border)
        return;

    // A separate record of visited pixels lets the fill colour equal the
    // colour of the region being filled.
    std::vector<bool> done(std::size_t(w) * std::size_t(h), false);
    auto open = [&](int x, int y) { return !done[std::size_t(y) * w + x] && rgbAt(x, y) != border; };
    const QRgb fillPixel = 0xFF000000u | (fill & 0xFFFFFF);

    std::vector<QPoint> seeds{start};
    while (!seeds.empty()) {
        const QPoint seed = seeds.back();
        seeds.pop_back();
        const int y = seed.y();
        // Several rows can seed the same run, so a seed may already be filled when its turn comes.
        if (!open(seed.x(), y))
            continue;
        int left = seed.x();
        while (left > 0 && open(left - 1, y))
            --left;
        int right = seed.x();
        while (right + 1 < w && open(right + 1, y))
            ++right;
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = left; x <= right; ++x) {
            done[std::size_t(y) * w + x] = true;
            row[x] = fillPixel;
        }
        // One seed per open run in the rows above and below.
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool o = open(x, ny);
                // Only the first open pixel of a run is pushed; widening left and right finds the
                // rest. For a span from 2 to 6 with a border pixel at 4 in the next row, the seeds
                // are 2 and 5.
                if (o && !inRun)
                    seeds.emplace_back(x, ny);
                inRun = o;
            }
        }
    }
}

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent), SurfaceBase(SystemButtonFace)
{
    // paintEvent must cover the whole exposed region itself, because Qt no longer clears it
    // beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    fitImage();
}

PictureBox::~PictureBox()
{
    // The painter must end while image_ still exists.
    endPainter();
}

double PictureBox::twipsPerPixelX() const
{
    // A twip is 1/1440 inch, so 96 logical dots to the inch give 15 twips to the pixel.
    return 1440.0 / logicalDpiX();
}

double PictureBox::twipsPerPixelY() const
{
    return 1440.0 / logicalDpiY();
}

double PictureBox::width() const
{
    return QWidget::width() * twipsPerPixelX();
}

double PictureBox::height() const
{
    return QWidget::height() * twipsPerPixelY();
}

// Rounds to whole pixels: at 15 twips each, 37.5 twips is 2.5 pixels and gives 2, while 52.5 gives
// 4.
int PictureBox::pixelsOf(double twips, double twipsPerPixel) const
{
    const double px = std::nearbyint(twips / twipsPerPixel);   // halves to even
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(px >= 0 && px <= MaxPixels))
        throw AppError(err::InvalidPropertyValue, "Invalid property value");
    return int(px);
}

void PictureBox::setWidth(double twips)
{
    resize(pixelsOf(twips, twipsPerPixelX()), QWidget::height());
    // A hidden widget gets no resizeEvent yet, so the picture is fitted here; a later call finds
    // nothing to do.
    fitImage();
}

void PictureBox::setHeight(double twips)
{
    resize(QWidget::width(), pixelsOf(twips, twipsPerPixelY()));
    fitImage();
}

QSizeF PictureBox::drawableSize() const
{
    return QSizeF(QWidget::width(), QWidget::height());
}

QImage PictureBox::newImage(QSize size, double ratio, QRgb colour) const
{
    // Rounds up so that a partial device pixel is still covered. The small subtraction absorbs
    // floating-point excess: 100 * 1.1 comes out just above 110 and would otherwise become 111.
    QImage image(QSize(qCeil(size.width() * ratio - 1e-9), qCeil(size.height() * ratio - 1e-9)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // Fonts in points take their pixel size from the logical resolution.
    image.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    image.fill(colour);
    return image;
}

// Allocates the picture on first need. With a null image_ and a non-empty imageSize_, blank_ must
// hold a colour, so callers reset blank_ only after this call.
const QImage& PictureBox::pixels() const
{
    if (image_.isNull() && !imageSize_.isEmpty())
        image_ = newImage(imageSize_, ratio_, *blank_);
    return image_;
}

// Adapts the picture to the widget's size and pixel ratio. A picture already blank in the back
// colour is dropped and remade on demand; other content is copied to the top-left of a new image,
// with new area in the back colour. An empty target size discards the drawing.
void PictureBox::fitImage()
{
    const QSize target = size();
    const double ratio = devicePixelRatioF();
    if (target == imageSize_ && ratio == ratio_)
        return;
    // The painter draws on image_, which is about to be replaced.
    endPainter();
    const QRgb back = resolve(backColor()).rgb();
    if (image_.isNull() && !imageSize_.isEmpty() && blank_ != back)
        pixels();   // blank in another colour than the new area's
    QImage next;
    if (!target.isEmpty() && !image_.isNull() && blank_ != back) {
        // Keep the drawing, scaled when the ratio changed.
        next = newImage(target, ratio, back);
        QPainter p(&next);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        if (ratio != ratio_) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            resampled_ = true;
        }
        // The target is the old size in logical pixels, so a change of size alone crops or extends
        // the drawing without stretching it.
        p.drawImage(QRectF(QPointF(0, 0), QSizeF(imageSize_)), image_);
        blank_.reset();
    } else {
        // A blank picture is made when something is first drawn on it.
        blank_ = back;
    }
    const bool sized = target != imageSize_;
    image_ = next;
    imageSize_ = target;
    ratio_ = ratio;
    drawableChanged();
    // Sent last, so that receivers see the new image state.
    if (sized)
        emit resized();
}

// Returns the open painter, starting it if needed, or null when the widget has no area or painting
// cannot begin. The painter stays open between calls.
QPainter* PictureBox::activePainter()
{
    // A resize of a hidden widget reaches resizeEvent only when it is shown.
    // A new ratio comes with a screen change, or is seen when the drawing
    // sets the picture's size; asking the screen for every line costs.
    if (size() != imageSize_)
        fitImage();
    if (imageSize_.isEmpty())
        return nullptr;
    if (!painter_.isActive()) {
        if (!painter_.begin(&const_cast<QImage&>(pixels())))
            return nullptr;
        // The caller is about to draw, so the picture no longer counts as blank.
        blank_.reset();
        painterStarted(painter_);
    }
    return &painter_;
}

void PictureBox::endPainter() const
{
    if (painter_.isActive()) {
        // Runs while the painter is still active, so the hook can still use it.
        painterEnding();
        painter_.end();
    }
}

// Ends the painter first, so the next drawing call has to fetch it again through activePainter().
const QImage& PictureBox::image() const
{
    endPainter();
    return pixels();
}

void PictureBox::drawn()
{
    // One pending update covers any number of drawing calls.
    if (!updatePending_ && isVisible()) {
        updatePending_ = true;
        update();
    }
}

// Erases to the back colour. A picture already blank in that colour is left alone, and one without
// an image only records the new colour.
void PictureBox::wipe()
{
    endPainter();
    resampled_ = false;
    const QRgb back = resolve(backColor()).rgb();
    if (imageSize_.isEmpty() || blank_ == back)
        return;
    if (!image_.isNull())
        image_.fill(back);
    blank_ = back;
    drawn();
}

void PictureBox::setBackColor(Color color)
{
    // The colour is stored first because wipe() reads it back; changing it erases the drawing.
    SurfaceBase::setBackColor(color);
    wipe();
}

void PictureBox::cls()
{
    wipe();
    // Unlike clearPicture(), this also returns the pen to the origin.
    setPenPixels(0, 0);
}

void PictureBox::clearPicture()
{
    wipe();
}

void PictureBox::refresh()
{
    flushDrawing();
    update();
}

void PictureBox::floodFill(PixelPoint at, Color border)
{
    fitImage();
    endPainter();
    // The centre of the logical pixel, in device pixels.
    const double r = ratio();
    // With a ratio of 1.5, logical pixel 3 has its centre at 5.25 and the fill starts at device
    // pixel 5.
    const QPoint start(qFloor((at.x + 0.5) * r), qFloor((at.y + 0.5) * r));
    // Creates the image while blank_ still holds its colour; the reset must follow.
    pixels();
    blank_.reset();
    FloodFillToBorder(image_, start, resolve(border).rgb(), resolve(fillColor()).rgb());
    drawn();
}

// Copies a rectangle from another picture box, with positions and sizes in twips. Source
// coordinates become device pixels and destination ones logical pixels: at 96 dots to the inch and
// a source ratio of 2, a width of 1500 twips reads 200 pixels and covers 100.
void PictureBox::paintPicture(const Surface& source, double destX, double destY,
                              double width, double height, double sourceX, double sourceY)
{
    const auto* box = dynamic_cast<const PictureBox*>(&source);
    if (!box)
        throw AppError(err::NotSupported);
    const double tx = twipsPerPixelX();
    const double ty = twipsPerPixelY();
    const double r = box->ratio();
    const QRectF from(sourceX / box->twipsPerPixelX() * r, sourceY / box->twipsPerPixelY() * r,
                      width / box->twipsPerPixelX() * r, height / box->twipsPerPixelY() * r);
    const QRectF to(destX / tx, destY / ty, width / tx, height / ty);
    // A copy of the part keeps a box painting from itself consistent.
    const QImage part = box->image().copy(from.toAlignedRect());
    // Fetched only after the copy, because box->image() ends the painter when the box copies from
    // itself.
    if (QPainter* p = activePainter()) {
        flushDrawing();
        p->save();
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->drawImage(to, part);
        p->restore();
        drawn();
    }
}

// Document and paper calls do not apply to a picture box and throw, so a caller notices instead of
// getting a made-up value.
void PictureBox::endDoc() { throw AppError(err::NotSupported); }
void PictureBox::killDoc() { throw AppError(err::NotSupported); }
int PictureBox::page() const { throw AppError(err::NotSupported); }
std::string PictureBox::deviceName() const { throw AppError(err::NotSupported); }
int PictureBox::paperSize() const { throw AppError(err::NotSupported); }
void PictureBox::setPaperSize(int) { throw AppError(err::NotSupported); }
int PictureBox::orientation() const { throw AppError(err::NotSupported); }
void PictureBox::setOrientation(int) { throw AppError(err::NotSupported); }

// The band is painted over the widget and never enters image_, so hiding or moving it needs only a
// repaint.
void PictureBox::setBand(bool visible, const QRectF& twips)
{
    bandVisible_ = visible;
    band_ = twips;
    update();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    // Cleared first, so that drawing from here on can request another update.
    updatePending_ = false;
    endPainter();
    QPainter p(this);
    const double ratio = this->ratio();
    for (const QRect& r : event->region()) {
        // A blank picture is shown as a plain fill, without allocating an image for it.
        if (image_.isNull())
            p.fillRect(r, QColor::fromRgb(blank_.value_or(0xFFFFFFFF)));
        else
            p.drawImage(QRectF(r), image_, QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
    }
    if (bandVisible_) {
        // A band dragged up or to the left has a negative size, which would fail the check below.
        const QRectF b = band_.normalized();
        const QRect px(qRound(b.left() / twipsPerPixelX()), qRound(b.top() / twipsPerPixelY()),
                       qRound(b.width() / twipsPerPixelX()), qRound(b.height() / twipsPerPixelY()));
        if (px.width() > 0 && px.height() > 0) {
            // A dotted border that inverts what lies under it.
            QPen pen(Qt::black, 0);
            pen.setDashPattern({1, 1});
            // Flat caps keep the one-pixel gaps; square caps would extend the dashes into them.
            pen.setCapStyle(Qt::FlatCap);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setCompositionMode(QPainter::RasterOp_NotDestination);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            // An outline one pixel thick reaches one pixel past its rectangle's size, so a band 10
            // pixels wide is drawn with a width of 9.
            p.drawRect(px.adjusted(0, 0, -1, -1));
        }
    }
}

bool PictureBox::event(QEvent* event)
{
    // Sent to every widget of a window that moved to another screen.
    if (event->type() == QEvent::ScreenChangeInternal && !imageSize_.isEmpty() && ratio_ != devicePixelRatioF()) {
        // Fitted before the signal, so receivers already see the new ratio.
        fitImage();
        emit ratioChanged();
    }
    return QWidget::event(event);
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitImage();
}

// Reports positions in twips. A press or release carries the button that changed, a move the
// buttons held, which is 0 when the mouse merely passes over.
void PictureBox::mouseEventOut(QMouseEvent* event, MouseEdge edge)
{
    const double x = event->position().x() * twipsPerPixelX();
    const double y = event->position().y() * twipsPerPixelY();
    const int shift = ShiftMask(event->modifiers());
    switch (edge) {
    case MouseEdge::Down: emit mouseDown(ButtonCode(event->button()), shift, x, y); break;
    case MouseEdge::Move: emit mouseMove(ButtonsMask(event->buttons()), shift, x, y); break;
    case MouseEdge::Up: emit mouseUp(ButtonCode(event->button()), shift, x, y); break;
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    mouseEventOut(event, MouseEdge::Down);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    mouseEventOut(event, MouseEdge::Move);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    mouseEventOut(event, MouseEdge::Up);
}

}
