#pragma once
// Handlers for one control's events that run before the control sees them,
// and the ones the dialogs share: a label that gives the focus to its
// control, large steps on Shift+arrows, the keystroke filter on a text box.
#include <functional>
#include <string>

class QAbstractButton;
class QEvent;
class QLabel;
class QLineEdit;
class QObject;
class QScrollBar;
class QWidget;

// The handler returns true to swallow the event. It lives as long as the
// target. An error it raises goes no further than the event: the handler's
// work is abandoned and the event goes on to the target.
void HookEvents(QObject* target, std::function<bool(QEvent*)> handler);

// A click on the button runs the command. The dialogs show no errors of
// their own: a step that fails is passed over, and no error reaches the
// event loop.
void OnClick(QAbstractButton* button, std::function<void()> command);

// A click on the label puts the focus on the control; a disabled label does
// not react.
void FocusOnClick(QLabel* label, QWidget* control);

// Shift+Left and Shift+Right move the bar by its large step towards its
// minimum or maximum, stopping at the ends; every other key is the bar's own.
void LargeStepsOnShiftArrows(QScrollBar* bar);

// Every key press that types a character goes through FilterKeyAscii with
// the accept text; a rejected key is swallowed with the beep of platform's
// Ui. Enter and Esc are left to the dialog's OK and Cancel.
void FilterTyping(QLineEdit* box, const std::string& accept);
