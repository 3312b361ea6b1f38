#include "platform/Keyboard.h"

#include <QDir>
#include <QFile>

namespace platform {

std::optional<bool> NumLockOn()
{
    const QDir leds(QStringLiteral("/sys/class/leds"));
    const QStringList entries = leds.entryList({QStringLiteral("*numlock*")}, QDir::Dirs | QDir::System);
    std::optional<bool> state;
    for (const QString& entry : entries) {
        QFile brightness(leds.filePath(entry) + "/brightness");
        if (!brightness.open(QIODevice::ReadOnly))
            continue;
        const bool on = brightness.readAll().trimmed().toInt() > 0;
        state = state.value_or(false) || on;
    }
    return state;
}

}
