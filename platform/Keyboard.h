#pragma once
// The keyboard's Num Lock state, as the window system knows it.
#include <QObject>

#include <optional>

namespace platform {

class NumLockState : public QObject {
public:
    // Watches the program's key events, which carry the lock state.
    explicit NumLockState(QObject* parent = nullptr);
    ~NumLockState() override;

    // Under X, the server's keyboard (XKB); elsewhere, as on Wayland, where
    // a program may not ask, the state the last key event brought; before
    // any, the kernel's keyboard LEDs. None where nothing tells.
    std::optional<bool> on() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<bool> fromKeys_;
};

// The X server's Num Lock, when the program runs under X.
std::optional<bool> XNumLockOn();
// The kernel's keyboard LEDs named for Num Lock; none where there are none.
std::optional<bool> NumLockLedOn();

}
