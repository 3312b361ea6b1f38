#include "util/widgets/Waiting.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <thread>

void WaitMilliseconds(std::int32_t ms)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto wanted = std::chrono::milliseconds(ms);
    const bool eventLoop = QCoreApplication::instance() && QAbstractEventDispatcher::instance();

    // A timer due at the end of the wait wakes the blocking rounds below.
    QTimer wakeUp;
    if (eventLoop && ms > 0) {
        wakeUp.setSingleShot(true);
        wakeUp.setTimerType(Qt::PreciseTimer);
        wakeUp.start(ms);
    }
    if (eventLoop)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    for (;;) {
        const auto elapsed = Clock::now() - start;
        if (elapsed >= wanted)
            return;
        const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(wanted - elapsed);
        if (eventLoop && wakeUp.isActive()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        } else {
            // No event loop, or the timer has fired but the clock is not there
            // yet (timers may be a little early): a short sleep, then events.
            std::this_thread::sleep_for(std::min(remaining + std::chrono::milliseconds(1),
                                                 std::chrono::milliseconds(5)));
            if (eventLoop)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }
}
