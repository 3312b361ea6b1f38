#pragma once
// The options dialog's "Pages" tab (page Picture1(2)): the open figures in a
// checked list sorted by path, from which the user chooses what to print.
// The openers put the entries in; the tab never adds or removes any.
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QListWidget;
class SettingsWriter;

class PagesTab : public QWidget {
    Q_OBJECT
public:
    // "Printer Setup..." runs printerSetup.
    PagesTab(QWidget* dialog, std::function<void()> printerSetup);

    // An entry for an open figure; the active one's item data is -1 (0 for
    // the others), and it alone is checked.
    void addEntry(const std::string& path, bool active);
    bool anyChecked() const;
    // The checked entries' paths, in list order.
    std::vector<std::string> checkedPaths() const;
    // OK's writes: "Print" / "0", "1", ... the checked paths in list
    // order, then "Print" / "Pages" their number.
    void save(SettingsWriter& writer) const;
    // Every entry, first to last, checked exactly when its item data is not 0.
    void applyDefaults();
    void checkAll(bool checked);

signals:
    // An entry's check state changed.
    void checksChanged();

private:
    QListWidget* list_;   // List31
};
