#pragma once
// frmPrinter: the printer, its paper and its orientation, chosen on the
// program's current printer itself. Every choice applies to that printer at
// once; OK keeps it, Cancel (Esc, the close box) puts back the printer,
// paper and orientation the dialog found. The papers a printer offers are
// found once, by trying every catalogue code on it, and kept in the
// settings file (one section per printer, PaperCacheSection); later
// showings list them from there. "Default..." makes the chosen printer the
// user's default printer.
#include "dialogs/DialogCommand.h"
#include "platform/Printers.h"

#include <QDialog>
#include <QPixmap>

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace platform { class PrinterSurface; }

class PrinterForm : public QDialog {
    Q_OBJECT
public:
    // The dialog's load on the given printer list (the system's, built-in
    // printer last): laid out and centred, the current printer selected in
    // the list with its papers, the entry paper and orientation selected.
    PrinterForm(QWidget* owner, platform::PrinterSurface& printer, std::vector<platform::PrinterEntry> printers);

    // Combo1's selection (the user's or the load's): that printer becomes
    // the current one, with its papers listed and the entry paper selected.
    void selectPrinter(int index);
    // Option1(index): 0 portrait, 1 landscape.
    void selectOrientation(int index);
    // The buttons OK, Cancel, "Default..." and Help.
    void command(DialogCommand button);
    // 0 after OK, 32755 after Cancel, Esc or the close box; ErrorNumber holds
    // it too once the dialog has closed.
    int outcome() const { return outcome_; }

    void reject() override;

private:
    void selectPaper();
    void showPort();
    void listPapers();
    void makeDefault();
    void finish(int outcome);

    platform::PrinterSurface& printer_;
    std::vector<platform::PrinterEntry> printers_;
    // The entry state: what Cancel puts back.
    platform::PrinterEntry entryPrinter_;
    int entryPaper_;
    int entryOrientation_;

    QComboBox* printerList_;   // Combo1
    QLabel* port_;             // Label1
    QComboBox* paperList_;     // Combo2
    std::array<QLabel*, 2> pictures_{};          // Image1
    std::array<QRadioButton*, 2> orientations_{};  // Option1
    int outcome_;
};

// The pictures of a portrait (false) and a landscape (true) page, 32 pixels
// square at the device pixel ratio.
QPixmap PagePicture(bool landscape, qreal devicePixelRatio);
