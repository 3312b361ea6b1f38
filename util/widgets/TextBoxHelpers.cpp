/*
 * Replaces non-numeric input with a given value and selects a field's whole text.
 */
#include "util/widgets/TextBoxHelpers.h"

#include "util/AppError.h"
#include "util/NumberText.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

bool isNumber(const QString& text)
{
    // The parsed value is dropped, as only success counts. AppError means not a number; other
    // exceptions pass through to the caller.
    try {
        ParseNumber(text.toStdString());
        return true;
    } catch (const AppError&) {
        return false;
    }
}

}

void ResetIfNotNumeric(QLineEdit* control, const std::string& value)
{
    if (control && !isNumber(control->text()))
        control->setText(QString::fromStdString(value));
}

void ResetIfNotNumeric(QComboBox* control, const std::string& value)
{
    if (control && control->isEditable() && !isNumber(control->currentText()))
        control->setEditText(QString::fromStdString(value));
}

void SelectAllText(QLineEdit* control)
{
    if (control)
        control->setSelection(0, static_cast<int>(control->text().length()));
}

void SelectAllText(QComboBox* control)
{
    // A combo box that is not editable has a null line edit, which the QLineEdit overload ignores.
    if (control)
        SelectAllText(control->lineEdit());
}
