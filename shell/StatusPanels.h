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
    // A note in the hint's place while no hint is shown (what a command
    // did, a data file that could not be read again); empty clears it.
    void setNote(const QString& note);
    QString note() const { return note_; }
    // The Num Lock panel shows on (not greyed).
    bool numLockShown() const;
    // Reads the clock and the keyboard again, as each second does.
    void refresh();

private:
    QLabel* panel(std::string_view key) const;
    void showHintOrNote();

    QLabel* coordinate_;
    QLabel* hint_;
    QLabel* num_;
    QLabel* date_;
    QLabel* time_;
    QTimer* clock_;
    platform::NumLockState* numLock_;
    QString hintText_;
    QString note_;
};
