// Preloaded into the program measured (LD_PRELOAD), so that the program and
// the floor end at the same point: the event loop's first pass after the
// first paint of a window. It takes the place of QApplication::exec, which
// both call. With STARTUP_LIBRARIES naming a file, it writes there the shared
// objects mapped at that point, one a line, itself left out. The process
// ends there at once, so that what a program does after its window has
// settled (work it defers, its exit) is not counted; with STARTUP_TO_EXIT
// set it quits the event loop instead and ends as it would.
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QSet>
#include <QTimer>

#include <cstdlib>

namespace {

void WriteLibraries(const QString& target)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    QFile out(target);
    if (!maps.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QSet<QByteArray> seen;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0 || !line.contains(".so"))
            continue;
        const QByteArray file = line.mid(slash);
        if (!seen.contains(file) && !file.endsWith("libstartup_settle.so")) {
            seen.insert(file);
            out.write(file + '\n');
        }
    }
}

class Settle : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && !armed_) {
            armed_ = true;
            QTimer::singleShot(0, qApp, [] {
                if (qEnvironmentVariableIsSet("STARTUP_LIBRARIES"))
                    WriteLibraries(qEnvironmentVariable("STARTUP_LIBRARIES"));
                if (!qEnvironmentVariableIsSet("STARTUP_TO_EXIT"))
                    std::_Exit(0);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool armed_ = false;
};

}

int QApplication::exec()
{
    qApp->installEventFilter(new Settle);
    return QGuiApplication::exec();
}
