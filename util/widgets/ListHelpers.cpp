/*
 * Selects list or combo entries by exact text and deletes the selected rows of a list. The
 * std::string and char overloads convert to QString and leave the search to the QString ones.
 */
#include "util/widgets/ListHelpers.h"

#include <QComboBox>
#include <QListWidget>

int SelectListItem(QListWidget* list, const QString& value)
{
    int found = -1;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == value) {
            found = i;
            break;
        }
    }
    list->setCurrentRow(found);
    // In a multi-selection list, having no current row does not by itself mean that nothing is
    // selected.
    if (found < 0)
        list->clearSelection();
    return list->currentRow();
}

int SelectListItem(QListWidget* list, const std::string& value)
{
    return SelectListItem(list, QString::fromStdString(value));
}

int SelectListItem(QListWidget* list, const char* value)
{
    // A null pointer is searched for as empty text, so it can select a blank entry.
    return SelectListItem(list, QString::fromUtf8(value ? value : ""));
}

int SelectListItem(QComboBox* combo, const QString& value)
{
    int found = -1;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == value) {
            found = i;
            break;
        }
    }
    combo->setCurrentIndex(found);
    return combo->currentIndex();
}

int SelectListItem(QComboBox* combo, const std::string& value)
{
    return SelectListItem(combo, QString::fromStdString(value));
}

int SelectListItem(QComboBox* combo, const char* value)
{
    return SelectListItem(combo, QString::fromUtf8(value ? value : ""));
}

void RemoveSelectedItems(QListWidget* list)
{
    while (!list->selectedItems().isEmpty()) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->isSelected()) {
                // takeItem hands ownership to the caller, hence the delete. Later rows move up by
                // one, so the scan restarts: with B and C selected in A, B, C, D, both are removed
                // at row 1.
                delete list->takeItem(i);
                break;
            }
        }
    }
}
