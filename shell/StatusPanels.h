#pragma once
// The main window's status bar: the pointer read-out, then Num Lock, the date
// and the time of day, which keep themselves current.
#include <QObject>

#include <string_view>

class QLabel;
class QStatusBar;
class QTimer;

class StatusPanels : public QObject {
    Q_OBJECT
public:
    explicit StatusPanels(QStatusBar* bar);

    void setText(std::string_view key, const QString& text);
    QString text(std::string_view key) const;
    // A hint beside the read-out; empty hides it.
    void setHint(const QString& hint);
    QString hint() const;

private:
    void refresh();
    QLabel* panel(std::string_view key) const;

    QLabel* coordinate_;
    QLabel* hint_;
    QLabel* num_;
    QLabel* date_;
    QLabel* time_;
    QTimer* clock_;
};
