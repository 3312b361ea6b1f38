/*
 * Caps how much text a combo box or text box can hold. Single-line boxes pass the cap to Qt's own
 * maxLength. Multi-line boxes have no such setting, so the limit is kept in a dynamic property on
 * the widget and a textChanged handler trims the end after each change.
 */
#include "util/widgets/TextLimit.h"

#include "util/AppError.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <QVariant>

namespace {

constexpr int LineEditUnlimited = 32767;   // QLineEdit's own default maximum
constexpr const char* LimitProperty = "pt_textLimit";

// Cuts the document of a multi-line box to the limit held in its property.
template <class Editor>
void applyLimit(Editor* editor)
{
    const int limit = editor->property(LimitProperty).toInt();
    if (limit <= 0)
        return;
    QTextDocument* document = editor->document();
    // Paragraph breaks count as characters: with limit 5, "abc", a break and "def" make 7, and
    // "abc", the break and "d" remain.
    const int length = document->characterCount() - 1;   // without the last paragraph mark
    if (length <= limit)
        return;
    QTextCursor cursor(document);
    cursor.setPosition(limit);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    // The removal emits textChanged again; the nested call finds the length within the limit and
    // returns, so the recursion ends.
    cursor.removeSelectedText();
}

template <class Editor>
void limitMultiLine(Editor* editor, std::int16_t n)
{
    // A valid property marks the handler as connected. Removing a limit therefore stores 0 instead
    // of clearing the property, or a later call would connect a second handler.
    const bool connected = editor->property(LimitProperty).isValid();
    editor->setProperty(LimitProperty, n > 0 ? int(n) : 0);
    if (!connected)
        QObject::connect(editor, &Editor::textChanged, editor, [editor] { applyLimit(editor); });
    // The signal reports only later changes, so text already present is cut here.
    applyLimit(editor);
}

}

void LimitTextLength(QWidget* control, std::int16_t n)
{
    const int length = n > 0 ? int(n) : LineEditUnlimited;
    if (auto combo = qobject_cast<QComboBox*>(control)) {
        if (QLineEdit* edit = combo->lineEdit())
            edit->setMaxLength(length);
        return;
    }
    if (auto edit = qobject_cast<QLineEdit*>(control)) {
        edit->setMaxLength(length);
        return;
    }
    if (auto plain = qobject_cast<QPlainTextEdit*>(control)) {
        limitMultiLine(plain, n);
        return;
    }
    if (auto rich = qobject_cast<QTextEdit*>(control)) {
        limitMultiLine(rich, n);
        return;
    }
    throw AppError(err::InvalidArgument, "LimitTextLength: not a combo box or text box");
}
