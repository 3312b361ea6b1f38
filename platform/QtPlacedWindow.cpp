#include "platform/QtPlacedWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Twips to whole pixels, kept within what a widget can take.
int toPixels(float twips, double twipsPerPixel)
{
    const double pixels = std::round(twips / twipsPerPixel);
    return static_cast<int>(std::clamp(pixels, -double(QWIDGETSIZE_MAX), double(QWIDGETSIZE_MAX)));
}

// A hidden window has no frame yet, so its outer size cannot be set: the
// size is set as if there were no frame and corrected the first time the
// window shows normal at that size, or each start would grow the window by
// its frame.
class FrameCorrection : public QObject {
public:
    static constexpr const char* Name = "frameCorrection";

    FrameCorrection(QWidget* window, const QRect& outer) : QObject(window), outer_(outer)
    {
        setObjectName(Name);
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto type = event->type();
        if (watched == parent()
            && (type == QEvent::Show || type == QEvent::WindowStateChange || type == QEvent::Resize
                || type == QEvent::Move)) {
            // The frame is known only once the window system has had its say.
            QTimer::singleShot(0, this, [this] {
                if (apply())
                    deleteLater();
            });
        }
        return false;
    }

private:
    // True when there is nothing more to do.
    bool apply()
    {
        auto* window = static_cast<QWidget*>(parent());
        if (!window->isVisible()
            || (window->windowState()
                & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
            return false;
        // Other sizes pass by while a window returns from maximised; a size
        // the user picks later is left alone as well.
        if (window->size() != outer_.size())
            return false;
        const QSize extra = window->frameGeometry().size() - window->geometry().size();
        if (extra == QSize(0, 0))
            return false;   // no frame, or not known yet
        window->resize(std::max(1, outer_.width() - extra.width()),
                       std::max(1, outer_.height() - extra.height()));
        window->move(outer_.topLeft());
        return true;
    }

    QRect outer_;
};

// Properties of a placed widget: the outer pixels it was placed at, and the
// stored rectangle it keeps while it stays there.
constexpr const char* PlacedAt = "placedOuterPixels";
constexpr const char* KeptStored = "keptStoredTwips";

Qt::WindowStates withState(Qt::WindowStates states, int state)
{
    states &= ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (state == window_state::Minimised)
        states |= Qt::WindowMinimized;
    else if (state == window_state::Maximised)
        states |= Qt::WindowMaximized;
    return states;
}

}

QtPlacedWindow::QtPlacedWindow(QWidget* widget) : widget_(widget) {}

std::string QtPlacedWindow::formName() const
{
    return widget_ ? widget_->objectName().toStdString() : std::string();
}

QMdiSubWindow* QtPlacedWindow::subWindow() const
{
    for (QWidget* w = widget_; w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

QWidget* QtPlacedWindow::placed() const
{
    if (QMdiSubWindow* sub = subWindow())
        return sub;
    return widget_ ? widget_->window() : nullptr;
}

bool QtPlacedWindow::isChildWindow() const { return subWindow() != nullptr; }

int QtPlacedWindow::state() const
{
    const QWidget* w = placed();
    if (!w)
        return window_state::Normal;
    if (w->isMinimized())
        return window_state::Minimised;
    if (w->isMaximized())
        return window_state::Maximised;
    return window_state::Normal;
}

void QtPlacedWindow::setState(int state)
{
    if (QWidget* w = placed())
        w->setWindowState(withState(w->windowState(), state));
}

QRect QtPlacedWindow::outerPixels() const
{
    const QWidget* w = placed();
    if (!w)
        return {};
    return w->isWindow() ? w->frameGeometry() : w->geometry();
}

TwipsRect QtPlacedWindow::rect() const
{
    if (!placed())
        return {};
    const QRect r = outerPixels();
    const double tpp = twipsPerPixel();
    return {float(r.x() * tpp), float(r.y() * tpp), float(r.width() * tpp),
            float(r.height() * tpp)};
}

void QtPlacedWindow::setRect(const TwipsRect& rect)
{
    QWidget* w = placed();
    if (!w)
        return;
    const double tpp = twipsPerPixel();
    // move() places a window's frame; the frame's extra size is kept out of
    // resize() so that the outer size is what was asked for.
    w->move(toPixels(rect.left, tpp), toPixels(rect.top, tpp));
    const QSize frameExtra =
        w->isWindow() ? w->frameGeometry().size() - w->geometry().size() : QSize(0, 0);
    const QRect outer(toPixels(rect.left, tpp), toPixels(rect.top, tpp),
                      std::max(1, toPixels(rect.width, tpp)), std::max(1, toPixels(rect.height, tpp)));
    w->resize(std::max(1, outer.width() - frameExtra.width()),
              std::max(1, outer.height() - frameExtra.height()));
    w->setProperty(PlacedAt, outer);
    if (w->isWindow() && !w->isVisible()) {
        delete w->findChild<QObject*>(FrameCorrection::Name, Qt::FindDirectChildrenOnly);
        new FrameCorrection(w, outer);
    }
}

void QtPlacedWindow::setNormalRect(const TwipsRect& rect)
{
    const int was = state();
    if (was != window_state::Normal)
        setState(window_state::Normal);
    setRect(rect);
    if (was != window_state::Normal)
        setState(was);
}

TwipsSize QtPlacedWindow::screenSize() const
{
    const QScreen* screen = widget_ ? widget_->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const double tpp = twipsPerPixel();
    const QSize size = screen->geometry().size();
    return {float(size.width() * tpp), float(size.height() * tpp)};
}

double QtPlacedWindow::twipsPerPixel() const
{
    const QScreen* screen = widget_ ? widget_->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

void QtPlacedWindow::letEventsRun() { QCoreApplication::processEvents(); }

std::vector<TwipsRect> QtPlacedWindow::screenAreas() const
{
    const double tpp = twipsPerPixel();
    std::vector<TwipsRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->availableGeometry();
        areas.push_back({float(r.x() * tpp), float(r.y() * tpp), float(r.width() * tpp), float(r.height() * tpp)});
    }
    return areas;
}

void QtPlacedWindow::keepStoredRect(std::optional<TwipsRect> stored)
{
    QWidget* w = placed();
    if (!w)
        return;
    w->setProperty(KeptStored, stored ? QVariant(QRectF(stored->left, stored->top, stored->width, stored->height))
                                      : QVariant());
}

std::optional<TwipsRect> QtPlacedWindow::keptStoredRect() const
{
    const QWidget* w = placed();
    if (!w)
        return std::nullopt;
    const QVariant stored = w->property(KeptStored);
    // Moved or resized since it was placed: the window is where the user wants it.
    if (!stored.isValid() || w->property(PlacedAt).toRect() != outerPixels())
        return std::nullopt;
    const QRectF r = stored.toRectF();
    return TwipsRect{float(r.x()), float(r.y()), float(r.width()), float(r.height())};
}

void SaveWindowPlacement(QWidget* window, const std::string& settingsFile)
{
    QtPlacedWindow placed(window);
    SaveFormPlacement(placed, settingsFile);
}

void RestoreWindowPlacement(QWidget* window, const std::string& settingsFile)
{
    QtPlacedWindow placed(window);
    RestoreFormPlacement(placed, settingsFile);
}

}
