#pragma once
// Selecting and removing list entries.
#include <QString>

#include <string>

class QComboBox;
class QListWidget;

// Selects the first entry whose text equals value exactly (setting the current
// row or index, which raises the control's selection signals) and returns the
// selected index read back; when no entry matches, sets it to -1 and returns
// the index read back (-1).
int SelectListItem(QListWidget* list, const QString& value);
int SelectListItem(QListWidget* list, const std::string& value);   // UTF-8
int SelectListItem(QListWidget* list, const char* value);          // UTF-8
int SelectListItem(QComboBox* combo, const QString& value);
int SelectListItem(QComboBox* combo, const std::string& value);
int SelectListItem(QComboBox* combo, const char* value);

// Removes every selected entry of a multi-selection list: while the list
// reports selected entries, scans from entry 0 and removes the first selected
// one, then scans again from the start. The others keep their order.
void RemoveSelectedItems(QListWidget* list);
