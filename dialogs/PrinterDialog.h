#pragma once
// The printer dialog as its callers show it: the options dialog's "Printer
// Setup..." and the printer setup command. It is modal and works on the
// program's current printer, which keeps the chosen printer, paper and
// orientation after OK; Cancel leaves the printer as it was.
#include <memory>

class QWidget;

namespace platform { class PrinterSurface; }

class PrinterDialog {
public:
    virtual ~PrinterDialog() = default;
    // 0 after OK, 32755 (err::Cancel) after Cancel or the close box.
    virtual int showModal(QWidget* owner, platform::PrinterSurface& printer) = 0;
};

// The dialog the program shows.
std::unique_ptr<PrinterDialog> MakePrinterDialog();
