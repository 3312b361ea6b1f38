/*
 * Builds the labels of the status bar and keeps them current. The owner writes the read-out by key
 * through setText, while a one-second timer drives refresh for the date, the time and Num Lock.
 * Hint and note share one label: each setter stores its text and showHintOrNote decides which is
 * seen. The labels belong to the bar, and this object is the bar's child too, so they all go with
 * it.
 */
#include "shell/StatusPanels.h"

#include "platform/Keyboard.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTimer>

namespace {

QLabel* addPanel(QStatusBar* bar, const char* key, int stretch)
{
    auto* label = new QLabel(bar);
    label->setTextFormat(Qt::PlainText);   // never read as markup
    label->setObjectName(QString::fromLatin1(key));
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setContentsMargins(4, 0, 4, 0);
    if (stretch == 0)
        label->setAlignment(Qt::AlignCenter);
    bar->addPermanentWidget(label, stretch);
    return label;
}

}

StatusPanels::StatusPanels(QStatusBar* bar)
    : QObject(bar),
      coordinate_(addPanel(bar, "sbrCoordinate", 1)),
      hint_(addPanel(bar, "sbrHint", 0)),
      num_(addPanel(bar, "sbrNum", 0)),
      date_(addPanel(bar, "sbrDate", 0)),
      time_(addPanel(bar, "sbrTime", 0)),
      clock_(new QTimer(this)),
      numLock_(new platform::NumLockState(this))
{
    bar->setToolTip(tr("Position"));
    bar->setSizeGripEnabled(true);
    hint_->setTextFormat(Qt::PlainText);
    hint_->hide();
    num_->setText(QStringLiteral("NUM"));
    num_->setMinimumWidth(num_->fontMetrics().horizontalAdvance(QStringLiteral("NUM")) + 12);
    connect(clock_, &QTimer::timeout, this, &StatusPanels::refresh);
    clock_->start(1000);
    // Fills the panels at once; the timer's first tick comes a second later.
    refresh();
}

void StatusPanels::setText(std::string_view key, const QString& text)
{
    if (QLabel* label = panel(key))
        label->setText(text);
}

void StatusPanels::setHint(const QString& hint)
{
    hintText_ = hint;
    showHintOrNote();
}

QString StatusPanels::hint() const { return hintText_; }

void StatusPanels::setNote(const QString& note)
{
    note_ = note;
    showHintOrNote();
}

void StatusPanels::showHintOrNote()
{
    // The hint wins, but the note is kept: after setNote("a") and setHint("b") the label shows b,
    // and setHint("") brings a back.
    const QString& text = hintText_.isEmpty() ? note_ : hintText_;
    hint_->setText(text);
    hint_->setVisible(!text.isEmpty());
}

QString StatusPanels::text(std::string_view key) const
{
    QLabel* label = panel(key);
    return label ? label->text() : QString();
}

// The hint label has no key here, so setText("sbrHint", ...) does nothing and text() returns an
// empty string for it; setHint and setNote are the way in.
QLabel* StatusPanels::panel(std::string_view key) const
{
    if (key == "sbrCoordinate") return coordinate_;
    if (key == "sbrNum") return num_;
    if (key == "sbrDate") return date_;
    if (key == "sbrTime") return time_;
    return nullptr;
}

bool StatusPanels::numLockShown() const { return num_->isEnabled(); }

void StatusPanels::refresh()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    date_->setText(locale.toString(now.date(), QLocale::ShortFormat));
    time_->setText(locale.toString(now.time(), QLocale::ShortFormat));
    // Where nothing tells the state, the indicator stays, greyed.
    num_->setEnabled(numLock_->on().value_or(false));
}
