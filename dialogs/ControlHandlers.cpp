/*
 * Attaches behaviour to single controls from outside, without subclassing them. HookEvents is the
 * base: it hangs an event filter on the target, and the label, scroll bar and text box helpers
 * each pass it a small handler that decides whether the event is swallowed. OnClick uses a signal
 * connection instead, but stops errors in the same way.
 */
#include "dialogs/ControlHandlers.h"

#include "dialogs/OptionRules.h"
#include "platform/Ui.h"
#include "util/widgets/KeyFilter.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace {

// The target is also the parent, so Qt deletes the hook with it and no caller has to keep the
// pointer. Of several filters on one target, Qt asks the one installed last first.
class EventHook : public QObject {
public:
    EventHook(QObject* target, std::function<bool(QEvent*)> handler)
        : QObject(target), handler_(std::move(handler))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        try {
            return handler_(event);
        } catch (...) {
            return false;   // no error of a handler reaches the event loop
        }
    }

private:
    std::function<bool(QEvent*)> handler_;
};

}

void HookEvents(QObject* target, std::function<bool(QEvent*)> handler)
{
    if (target)
        new EventHook(target, std::move(handler));
}

void OnClick(QAbstractButton* button, std::function<void()> command)
{
    // The button as context object ends the connection when it is destroyed.
    QObject::connect(button, &QAbstractButton::clicked, button, [command = std::move(command)] {
        try {
            command();
        } catch (...) {
        }
    });
}

void FocusOnClick(QLabel* label, QWidget* control)
{
    // A disabled widget's filters still see the press; the widget itself would not.
    HookEvents(label, [label, control](QEvent* event) {
        if (event->type() == QEvent::MouseButtonPress && label->isEnabled())
            control->setFocus(Qt::MouseFocusReason);
        // The press goes on to the label, which keeps its own handling.
        return false;
    });
}

void LargeStepsOnShiftArrows(QScrollBar* bar)
{
    HookEvents(bar, [bar](QEvent* event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl and the keypad flag are masked out, so Ctrl+Shift+Left counts as Shift+Left, while
        // Alt added to Shift leaves the key to the bar.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier);
        if (modifiers != Qt::ShiftModifier || (key->key() != Qt::Key_Left && key->key() != Qt::Key_Right))
            return false;
        bar->setValue(LargeStepValue(bar->value(), bar->minimum(), bar->maximum(), bar->pageStep(),
                                     key->key() == Qt::Key_Right));
        return true;
    });
}

void FilterTyping(QLineEdit* box, const std::string& accept)
{
    HookEvents(box, [accept](QEvent* event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto code = KeyAsciiOf(*static_cast<QKeyEvent*>(event));
        // Keys without a character, such as the arrows, pass here, so the accept text need not
        // allow for them.
        if (!code || *code == '\r' || *code == 0x1B)
            return false;
        std::int16_t keyAscii = static_cast<std::int16_t>(*code);
        // A result of 0 means the character was refused, and true then keeps the key from the box.
        return FilterKeyAscii(keyAscii, accept, [] { platform::ui().beep(); }) == 0;
    });
}
