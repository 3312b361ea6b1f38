#pragma once
// Limiting the length of typed text.
#include <cstdint>

class QWidget;

// Sets the maximum length of the text of a combo box (its line edit's
// maxLength; a combo box without an editable text has nothing to limit) or of
// a text box: a QLineEdit (maxLength) or a multi-line QPlainTextEdit or
// QTextEdit (text beyond n characters is cut after every change). n of 0 or
// less means no limit, as with CB_LIMITTEXT and EM_LIMITTEXT. Any other
// control (or none) raises AppError(err::InvalidArgument) (5) and nothing
// changes.
void LimitTextLength(QWidget* control, std::int16_t n);
