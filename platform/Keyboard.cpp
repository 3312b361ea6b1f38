#include "platform/Keyboard.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>

namespace platform {

namespace {

// The locked modifier that Num Lock sets in every common keymap (Mod2),
// in the key events of X and of Wayland alike.
constexpr quint32 NumLockModifier = 0x10;

}

NumLockState::NumLockState(QObject* parent) : QObject(parent)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

NumLockState::~NumLockState() = default;

bool NumLockState::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Synthetic key events carry no state of the keyboard.
        if (key->nativeScanCode() != 0 || key->nativeModifiers() != 0)
            fromKeys_ = (key->nativeModifiers() & NumLockModifier) != 0;
    }
    return QObject::eventFilter(watched, event);
}

std::optional<bool> NumLockState::on() const
{
    if (const auto x = XNumLockOn())
        return x;
    if (fromKeys_)
        return fromKeys_;
    return NumLockLedOn();
}

std::optional<bool> NumLockLedOn()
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
