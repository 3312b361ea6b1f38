#include "shell/FirstPaint.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Watches every widget's events until the window's first paint, then
// leaves the application's filters and goes.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> then)
        : QObject(window), window_(window), then_(std::move(then))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()
            || static_cast<QWidget*>(watched)->window() != window_)
            return false;
        qApp->removeEventFilter(this);
        // The paint ends first; the work runs at the loop's next pass.
        QTimer::singleShot(0, window_, [then = std::move(then_)] { then(); });
        deleteLater();
        return false;
    }

private:
    QPointer<QWidget> window_;
    std::function<void()> then_;
};

}

void AfterFirstPaint(QWidget* window, std::function<void()> then)
{
    new FirstPaintWatch(window, std::move(then));
}
