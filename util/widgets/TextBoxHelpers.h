#pragma once
// Text box conveniences.
#include <string>

class QComboBox;
class QLineEdit;

// When the control's text is not a number (as the settings file reads
// numbers: ParseNumber), its text becomes value; otherwise nothing changes.
void ResetIfNotNumeric(QLineEdit* control, const std::string& value);
void ResetIfNotNumeric(QComboBox* control, const std::string& value);

// Selects the whole text (start 0, length of the text), so that typing
// replaces it. A combo box without an editable text is left alone.
void SelectAllText(QLineEdit* control);
void SelectAllText(QComboBox* control);
