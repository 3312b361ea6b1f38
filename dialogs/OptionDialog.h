#pragma once
// frmOption: the modal options dialog, with the tab strip TabStrip1
// ("Display", "Default", "Pages"), one page per tab, and the buttons OK,
// Cancel, "Default..." and Help. Tool > Option opens it with the caption
// "Option", File > Print with "Print" and the "Pages" tab in front; both put
// the open figures into the pages list first.
#include "dialogs/DialogCommand.h"

#include <QDialog>

#include <string>
#include <string_view>

class DefaultTab;
class DisplayTab;
class PagesTab;
class PrinterDialog;
class QPushButton;
class QTabWidget;

namespace platform { class PrinterSurface; }

class OptionDialog : public QDialog {
    Q_OBJECT
public:
    // The dialog's load: laid out and centred, the stored tab in front, the
    // Display and Default tabs filled from the settings. A stored value that
    // is no number is named in a message and shown as its default.
    OptionDialog(QWidget* owner, PrinterDialog& printerDialog, platform::PrinterSurface& printer);
    ~OptionDialog() override;

    // Selects the tab whose key is "Display", "Default" or "Pages".
    void selectTab(std::string_view key);
    int selectedTab() const;   // 1..3
    void addPage(const std::string& path, bool active);

    // The buttons OK, Cancel, "Default..." and Help.
    void command(DialogCommand button);
    // 0 after OK, 32755 after Cancel, Esc or the close box; ErrorNumber holds
    // it too once the dialog has closed.
    int outcome() const { return outcome_; }
    // Printer Setup... ended with OK: the printer has a new page, which the
    // screen shows from then on, whatever the dialog's own end.
    bool printerPageChanged() const { return printerPageChanged_; }

    // Esc and the close box: Cancel.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tabClicked();
    void updateOk();
    void askForDefaults();
    void printerSetup();
    void save();
    void finish(int outcome);

    PrinterDialog& printerDialog_;
    platform::PrinterSurface& printer_;
    QTabWidget* tabStrip_;   // TabStrip1
    DisplayTab* display_;
    DefaultTab* defaults_;
    PagesTab* pages_;
    QPushButton* ok_ = nullptr;
    int outcome_;
    bool printerPageChanged_ = false;
};
