#include "figure/FigureWindow.h"

#include "engine/Pause.h"
#include "figure/FigureCoordinates.h"
#include "figure/FigureLayout.h"
#include "figure/FigureWindowHost.h"
#include "figure/KeyScroll.h"
#include "platform/Clipboard.h"
#include "platform/PictureBox.h"
#include "platform/Ui.h"
#include "util/NumberText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int SmallChange = 50;   // twips
constexpr int LargeChange = 500;

QScrollBar* makeBar(Qt::Orientation orientation, const char* name, QWidget* parent)
{
    auto* bar = new QScrollBar(orientation, parent);
    bar->setObjectName(name);
    bar->setRange(0, 0);
    bar->setSingleStep(SmallChange);
    bar->setPageStep(LargeChange);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->hide();
    return bar;
}

}

FigureWindow::FigureWindow(QWidget* parent)
    : QWidget(parent),
      picMain_(new platform::PictureBox(this)),
      hScroll_(makeBar(Qt::Horizontal, "HScroll1", this)),
      vScroll_(makeBar(Qt::Vertical, "VScroll1", this)),
      picBuf_(new platform::PictureBox(this))
{
    setObjectName("frmFigure");
    setFocusPolicy(Qt::StrongFocus);
    picMain_->setObjectName("picMain");
    picBuf_->setObjectName("picBuf");
    picMain_->move(0, 0);
    picMain_->lower();
    picBuf_->hide();
    const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    picBuf_->resize(thickness, thickness);
    hScroll_->resize(hScroll_->width(), thickness);
    vScroll_->resize(thickness, vScroll_->height());

    connect(hScroll_, &QScrollBar::valueChanged, this, &FigureWindow::scrolled);
    connect(vScroll_, &QScrollBar::valueChanged, this, &FigureWindow::scrolled);
    connect(picMain_, &platform::PictureBox::resized, this, &FigureWindow::LayoutFigureWindow);
    picMain_->installEventFilter(this);   // the pointer leaving the picture
    // The wheel over the bars and the corner scrolls as over the picture.
    hScroll_->installEventFilter(this);
    vScroll_->installEventFilter(this);
    picBuf_->installEventFilter(this);
    // Mouse handling reports nothing: a bad setting must not reach the event loop.
    auto guarded = [](auto step) {
        try {
            step();
        } catch (...) {
        }
    };
    connect(picMain_, &platform::PictureBox::mouseDown, this, [this, guarded](int b, int s, double x, double y) {
        guarded([&] { mouseDown(b, s, x, y); });
    });
    connect(picMain_, &platform::PictureBox::mouseMove, this, [this, guarded](int b, int s, double x, double y) {
        guarded([&] { mouseMove(b, s, x, y); });
    });
    connect(picMain_, &platform::PictureBox::mouseUp, this, [this, guarded](int b, int s, double x, double y) {
        guarded([&] { mouseUp(b, s, x, y); });
    });
}

void FigureWindow::load()
{
    path_.clear();
    closed_ = true;
    loaded_ = true;
    drawnSettings_.reset();
    history_.clear();
    pictureSource_.reset();
    picMain_->setBand(false, QRectF());
    picMain_->clearPicture();
    // Each load starts at the bottom edge, where the origin lies: the first
    // layout that shows the vertical bar lowers the value to its Max.
    hScroll_->setRange(0, 0);
    vScroll_->setRange(0, 32767);
    vScroll_->setValue(32767);
}

double FigureWindow::twipsPerPixel() const { return picMain_->twipsPerPixelX(); }

int FigureWindow::pixels(double twips) const
{
    return static_cast<int>(std::nearbyint(twips / twipsPerPixel()));
}

double FigureWindow::innerWidth() const { return QWidget::width() * twipsPerPixel(); }

double FigureWindow::innerHeight() const { return QWidget::height() * twipsPerPixel(); }

void FigureWindow::LayoutFigureWindow()
{
    const double tpp = twipsPerPixel();
    FigureLayoutInput in;
    in.innerWidth = innerWidth();
    in.innerHeight = isMinimized() ? 0 : innerHeight();
    in.hBarHeight = hScroll_->height() * tpp;
    in.vBarWidth = vScroll_->width() * tpp;
    in.pictureWidth = picMain_->width();
    in.pictureHeight = picMain_->height();
    const FigureLayoutResult r = LayoutFigure(in);

    if (r.resetPictureLeft) {
        hScroll_->setValue(0);
        picMain_->move(0, picMain_->y());
    }
    if (r.resetPictureTop)
        picMain_->move(picMain_->x(), 0);
    hScroll_->setVisible(r.hBarVisible);
    vScroll_->setVisible(r.vBarVisible);
    picBuf_->setVisible(r.cornerVisible);
    if (r.hBarVisible) {
        hScroll_->setGeometry(0, pixels(r.hBarTop), pixels(r.hBarWidth), hScroll_->height());
        hScroll_->setMaximum(r.hBarMax);   // a value above the new Max drops to it and moves the picture
    }
    if (r.vBarVisible) {
        vScroll_->setGeometry(pixels(r.vBarLeft), 0, vScroll_->width(), pixels(r.vBarHeight));
        vScroll_->setMaximum(r.vBarMax);
    }
    if (r.cornerVisible)
        picBuf_->move(pixels(r.cornerLeft), pixels(r.cornerTop));
    scrolled();
}

FigureView FigureWindow::view() const
{
    const double tpp = twipsPerPixel();
    auto bar = [tpp](const QScrollBar& b, int thickness) {
        return ScrollBarState{!b.isHidden(), thickness * tpp, b.minimum(), b.maximum(), b.value()};
    };
    return {innerWidth(), innerHeight(), picMain_->x() * tpp, picMain_->y() * tpp,
            bar(*hScroll_, hScroll_->height()), bar(*vScroll_, vScroll_->width())};
}

QRectF FigureWindow::visiblePart() const
{
    const double tpp = twipsPerPixel();
    const double barW = vScroll_->isHidden() ? 0 : vScroll_->width() * tpp;
    const double barH = hScroll_->isHidden() ? 0 : hScroll_->height() * tpp;
    const double left = -picMain_->x() * tpp;
    const double top = -picMain_->y() * tpp;
    const double width = std::min(innerWidth() - barW, picMain_->width() - left);
    const double height = std::min(innerHeight() - barH, picMain_->height() - top);
    return QRectF(left, top, std::max(width, 1.0), std::max(height, 1.0));
}

void FigureWindow::setScrollValues(int hValue, int vValue)
{
    setBar(*hScroll_, hValue);
    setBar(*vScroll_, vValue);
}

// Scrolling only moves the picture; its kept image is never redrawn. A bar
// counts as shown by its own state: while the window itself is hidden for a
// moment (maximising, for one) a value that dropped to a new Max must still
// move the picture.
void FigureWindow::scrolled()
{
    const int left = !hScroll_->isHidden() ? -pixels(hScroll_->value()) : picMain_->x();
    const int top = !vScroll_->isHidden() ? -pixels(vScroll_->value()) : picMain_->y();
    if (picMain_->pos() != QPoint(left, top))
        picMain_->move(left, top);
}

void FigureWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutFigureWindow();
}

void FigureWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Only a loaded window is unloaded: closing all windows at the end also
    // reaches those made for opens that failed.
    if (!loaded_)
        return;
    loaded_ = false;
    emit unloaded(this);
}

void FigureWindow::clearReadOut()
{
    if (host_)
        host_->setCoordinateText("");
}

// A hidden or minimised figure has no pointer over it.
void FigureWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    clearReadOut();
}

bool FigureWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel
        && (watched == picMain_ || watched == picBuf_ || watched == hScroll_ || watched == vScroll_)) {
        turnWheel(static_cast<QWheelEvent&>(*event), watched == hScroll_);
        return true;
    }
    // A shown band keeps its text: it describes the band, not the pointer.
    if (watched == picMain_ && event->type() == QEvent::Leave && !picMain_->bandVisible())
        clearReadOut();
    return QWidget::eventFilter(watched, event);
}

void FigureWindow::keyPressEvent(QKeyEvent* event)
{
    int shift = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        shift |= shift_mask::Shift;
    if (event->modifiers() & Qt::ControlModifier)
        shift |= shift_mask::Ctrl;
    if (event->modifiers() & Qt::AltModifier)
        shift |= shift_mask::Alt;
    switch (event->key()) {
    case Qt::Key_Left: ScrollByKey(key_code::Left, shift); return;
    case Qt::Key_Up: ScrollByKey(key_code::Up, shift); return;
    case Qt::Key_Right: ScrollByKey(key_code::Right, shift); return;
    case Qt::Key_Down: ScrollByKey(key_code::Down, shift); return;
    case Qt::Key_Escape:
        StopDrawing();
        return;
    default:
        break;
    }
    // Any other character goes on with a paused drawing.
    if (!event->text().isEmpty()) {
        ReleasePause();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FigureWindow::wheelEvent(QWheelEvent* event)
{
    turnWheel(*event, false);
}

// The wheel never reaches the frame around the figure, which would scroll
// the windows instead. A plain turn over the horizontal bar moves it.
void FigureWindow::turnWheel(QWheelEvent& event, bool overHorizontalBar)
{
    event.accept();
    if (event.modifiers() & Qt::ControlModifier) {
        const QPoint angle = event.angleDelta();
        const int notches = zoomNotches_.take(angle.y() != 0 ? angle.y() : angle.x());
        // The point under the pointer, in twips of the picture, stays there.
        const QPointF at = picMain_->mapFromGlobal(event.globalPosition()) * twipsPerPixel();
        for (int i = 0; i < std::abs(notches) && host_; ++i)
            host_->zoomStep(notches > 0, at);
        return;
    }
    const bool sideways = (event.modifiers() & Qt::ShiftModifier) || overHorizontalBar;
    const QPointF twips = WheelScrollTwips(event.pixelDelta(), event.angleDelta(), sideways,
                                           QApplication::wheelScrollLines(), twipsPerPixel());
    if (twips.x() != 0 && !hScroll_->isHidden())
        setBar(*hScroll_, hScroll_->value() + twips.x());
    if (twips.y() != 0 && !vScroll_->isHidden())
        setBar(*vScroll_, vScroll_->value() + twips.y());
}

void FigureWindow::ScrollByKey(int keyCode, int shift)
{
    QScrollBar* bar = nullptr;
    if (keyCode == key_code::Left || keyCode == key_code::Right)
        bar = hScroll_;
    else if (keyCode == key_code::Up || keyCode == key_code::Down)
        bar = vScroll_;
    if (!bar || bar->isHidden())
        return;
    bar->setValue(KeyScrollValue({bar->value(), bar->minimum(), bar->maximum(), bar->singleStep(),
                                  bar->pageStep()},
                                 keyCode, shift));
}

void FigureWindow::setBar(QScrollBar& bar, double value)
{
    if (value < bar.minimum())
        bar.setValue(bar.minimum());
    else if (value > bar.maximum())
        bar.setValue(bar.maximum());
    else
        bar.setValue(static_cast<int>(std::nearbyint(value)));
}

void FigureWindow::mouseDown(int button, int, double x, double y)
{
    setFocus();
    if (button == 1) {
        const bool select = host_ && host_->selectMode();
        picMain_->setCursor(select ? Qt::CrossCursor : Qt::SizeAllCursor);
        // A grid line beyond an edge of the picture is no place for the
        // anchor: it stays on the picture, where the band must begin.
        const FigureSettingsRecord& fs = record();
        AnchorX = std::clamp(SnapX(fs, static_cast<float>(x)), static_cast<float>(picMain_->scaleLeft()),
                             static_cast<float>(picMain_->scaleLeft() + picMain_->scaleWidth()));
        AnchorY = std::clamp(SnapY(fs, static_cast<float>(y), picMain_->height()),
                             static_cast<float>(picMain_->scaleTop()),
                             static_cast<float>(picMain_->scaleTop() + picMain_->scaleHeight()));
        // Each press starts a new band at the anchor, so that nothing of the
        // last one shows before the pointer has moved a grid step.
        picMain_->setBand(false, QRectF(AnchorX, AnchorY, 0, 0));
    } else if (button == 2) {
        picMain_->unsetCursor();
        if (host_)
            host_->popupEditMenu(QCursor::pos());
    }
}

void FigureWindow::mouseMove(int buttons, int, double x, double y)
{
    if (buttons == 1) {
        if (host_ && host_->selectMode()) {
            picMain_->setCursor(Qt::CrossCursor);
            const FigureSettingsRecord& fs = record();
            float sx = SnapX(fs, static_cast<float>(x));
            float sy = SnapY(fs, static_cast<float>(y), picMain_->height());
            TrackSelection(sx, sy);
            const double h = picMain_->height();
            const int dx = ReadoutDecimals(twipsPerPixel(), fs.ZoomFactorX);
            const int dy = ReadoutDecimals(twipsPerPixel(), fs.ZoomFactorY);
            const double ax = UserX(fs, AnchorX);
            const double ay = UserY(fs, AnchorY, h);
            const double ux = UserX(fs, sx);
            const double uy = UserY(fs, sy, h);
            host_->setCoordinateText("Select Region (" + ReadoutText(ax, dx) + "," + ReadoutText(ay, dy) + ")-("
                                     + ReadoutText(ux, dx) + "," + ReadoutText(uy, dy) + ")=("
                                     + ReadoutText(std::fabs(ux - ax), dx) + ","
                                     + ReadoutText(std::fabs(uy - ay), dy) + ")");
            picMain_->setBand(true, picMain_->band());
        } else {
            picMain_->setCursor(Qt::SizeAllCursor);
            DragScroll(x, y);
        }
        return;
    }
    picMain_->unsetCursor();
    if (!host_)
        return;
    if (picMain_->bandVisible()) {
        host_->setCopyCaption(true);
    } else {
        host_->setCopyCaption(false);
        const FigureSettingsRecord& fs = record();
        host_->setCoordinateText(
            "(" + ReadoutText(UserX(fs, static_cast<float>(x)), ReadoutDecimals(twipsPerPixel(), fs.ZoomFactorX)) + ","
            + ReadoutText(UserY(fs, static_cast<float>(y), picMain_->height()),
                          ReadoutDecimals(twipsPerPixel(), fs.ZoomFactorY))
            + ")");
    }
}

void FigureWindow::mouseUp(int, int, double, double)
{
    picMain_->unsetCursor();
}

// The picture moves by the pointer's movement against the anchor, so the
// point pressed stays under the pointer.
void FigureWindow::DragScroll(double x, double y)
{
    if (hScroll_->isVisible())
        setBar(*hScroll_, hScroll_->value() - (x - AnchorX));
    if (vScroll_->isVisible())
        setBar(*vScroll_, vScroll_->value() - (y - AnchorY));
}

namespace {

// One axis of the band between the anchor and the pointer, kept within the
// picture's edges; an anchor on the edge moves one twip inside, so that the
// band never collapses to nothing there. start and length are left as they
// are when the pointer is on the anchor.
void fitBandAxis(float& pointer, float& anchor, float low, float high, qreal& start, qreal& length)
{
    if (pointer > anchor) {
        if (pointer > high) {
            pointer = high;
            if (anchor == high)
                anchor = high - 1;
        }
        start = anchor;
        length = pointer - anchor;
    } else if (pointer < anchor) {
        if (pointer < low) {
            pointer = low;
            if (anchor == low)
                anchor = low + 1;
        }
        start = pointer;
        length = anchor - pointer;
    }
}

// The arrow key and shift mask that scroll along one axis when the pointer,
// at distance d from the view's start, nears or passes an edge of a view
// of length extent; key 0 when it is well inside.
std::pair<int, int> edgeScroll(double d, double extent, int backKey, int forwardKey)
{
    if (d < -500)
        return {backKey, shift_mask::Shift};
    if (d <= 100)
        return {backKey, 0};
    if (d >= extent - 100 && d <= extent + 500)
        return {forwardKey, 0};
    if (d > extent + 500)
        return {forwardKey, shift_mask::Shift};
    return {0, 0};
}

}

// Fits the band between the anchor and (x, y), and scrolls when the pointer
// nears or passes an edge of the window.
void FigureWindow::TrackSelection(float& x, float& y)
{
    const QRectF box(picMain_->scaleLeft(), picMain_->scaleTop(), picMain_->scaleWidth(), picMain_->scaleHeight());
    QRectF band = picMain_->band();
    qreal left = band.left(), width = band.width(), top = band.top(), height = band.height();
    fitBandAxis(x, AnchorX, static_cast<float>(box.left()), static_cast<float>(box.right()), left, width);
    fitBandAxis(y, AnchorY, static_cast<float>(box.top()), static_cast<float>(box.bottom()), top, height);
    picMain_->setBand(picMain_->bandVisible(), QRectF(left, top, width, height));

    // The thresholds count the bars' thickness whether or not they show.
    const double tpp = twipsPerPixel();
    FigureWindow* active = host_ ? host_->activeFigure() : nullptr;
    const FigureWindow& view = active ? *active : *this;
    const auto [hKey, hShift] = edgeScroll(x + picMain_->x() * tpp, view.innerWidth() - vScroll_->width() * tpp,
                                           key_code::Left, key_code::Right);
    if (hKey)
        ScrollByKey(hKey, hShift);
    const auto [vKey, vShift] = edgeScroll(y + picMain_->y() * tpp, view.innerHeight() - hScroll_->height() * tpp,
                                           key_code::Up, key_code::Down);
    if (vKey)
        ScrollByKey(vKey, vShift);
}

bool FigureWindow::CopyToClipboard()
{
    if (picMain_->bandVisible()) {
        // An empty band selects nothing: the clipboard keeps what it has.
        const QRectF band = picMain_->band();
        if (std::nearbyint(band.width() / picBuf_->twipsPerPixelX()) < 1
            || std::nearbyint(band.height() / picBuf_->twipsPerPixelY()) < 1) {
            picMain_->setBand(false, band);
            return false;
        }
    }
    platform::ui().setPointer(platform::Pointer::ArrowHourglass);
    platform::ClearClipboard();
    if (picMain_->bandVisible()) {
        // The region goes through the corner box, which gets its size back
        // whatever happens on the way.
        const QRectF band = picMain_->band();
        struct SizeKept {
            platform::PictureBox& box;
            double width, height;
            ~SizeKept()
            {
                try {
                    box.cls();
                    box.setWidth(width);
                    box.setHeight(height);
                } catch (...) {
                }
            }
        } kept{*picBuf_, picBuf_->width(), picBuf_->height()};
        picBuf_->setWidth(band.width());
        picBuf_->setHeight(band.height());
        picBuf_->paintPicture(*picMain_, 0, 0, band.width(), band.height(), band.left(), band.top());
        platform::PutClipboardImage(picBuf_->image().copy());
        picMain_->setBand(false, band);
    } else {
        platform::PutClipboardImage(picMain_->image().copy());
    }
    platform::ui().setPointer(platform::Pointer::Default);
    return true;
}
