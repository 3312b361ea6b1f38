#pragma once
// The main window's status bar: the pointer read-out, then Num Lock, the date
// and the time of day, which keep themselves current.
#include <QObject>

#include <string_view>

class QLabel;
class QStatusBar;
class QTimer;

namespace platform { class NumLockState; }

class StatusPanels : public QObject {
    Q_OBJECT
public:
    explicit StatusPanels(QStatusBar* bar);

    void setText(std::string_view key, const QString& text);
    QString text(std::string_view key) const;
    // A hint beside the read-out; empty hides it.
    void setHint(const QString& hint);
    QString hint() const;
    // The Num Lock panel shows on (not greyed).
    bool numLockShown() const;
    // Reads the clock and the keyboard again, as each second does.
    void refresh();

private:
    QLabel* panel(std::string_view key) const;

    QLabel* coordinate_;
    QLabel* hint_;
    QLabel* num_;
    QLabel* date_;
    QLabel* time_;
    QTimer* clock_;
    platform::NumLockState* numLock_;
};
