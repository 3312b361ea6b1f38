// The printer dialog's stand-in: the paper and orientation of the current
// printer, the papers it offers in the catalogue's order. frmPrinter, with
// the printer list and the paper cache, is to take its place behind
// MakePrinterDialog.
#include "dialogs/PrinterDialog.h"

#include "platform/PrinterSurface.h"
#include "util/AppError.h"
#include "util/PaperSizes.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>

namespace {

// Collects the choices in its widgets and changes the printer only after OK, so Cancel has nothing
// to undo.
class PaperAndOrientation : public PrinterDialog {
public:
    int showModal(QWidget* owner, platform::PrinterSurface& printer) override
    {
        // Lives on the stack with the widgets as its children, so the choices can still be read
        // after exec returns and all of it goes at the return.
        QDialog dialog(owner);
        dialog.setObjectName("frmPrinter");
        dialog.setWindowTitle("Printer");
        auto* papers = new QComboBox(&dialog);
        papers->setObjectName("Combo2");
        // Each entry carries its paper code as item data, so the choice is read back by code and
        // not by its text.
        for (int code = PaperSizes.lowerBound(); code <= PaperSizes.upperBound(); ++code) {
            if (printer.offersPaper(code))
                papers->addItem(QString::fromStdString(PaperSizes[code].name), code);
        }
        // The first addItem makes entry 0 current, so the printer's own paper has to be selected
        // here. A paper that is not in the list gives -1 from findData and leaves the box without
        // a selection.
        papers->setCurrentIndex(papers->findData(printer.paperSize()));
        auto* portrait = new QRadioButton("Portrait", &dialog);
        auto* landscape = new QRadioButton("Landscape", &dialog);
        portrait->setObjectName("Option1(0)");
        landscape->setObjectName("Option1(1)");
        (printer.orientation() == 2 ? landscape : portrait)->setChecked(true);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

        auto* layout = new QFormLayout(&dialog);
        auto* name = new QLabel(QString::fromStdString(printer.deviceName()), &dialog);
        // A device name that holds markup characters is shown as it is written.
        name->setTextFormat(Qt::PlainText);
        layout->addRow("Printer", name);
        layout->addRow("Paper", papers);
        layout->addRow(portrait, landscape);
        layout->addRow(buttons);

        if (dialog.exec() != QDialog::Accepted)
            return err::Cancel;
        // Without a selection there is no code to apply, and the printer keeps its paper.
        if (papers->currentIndex() >= 0)
            printer.setPaperSize(papers->currentData().toInt());
        printer.setOrientation(landscape->isChecked() ? 2 : 1);
        return 0;
    }
};

}

std::unique_ptr<PrinterDialog> MakePrinterDialog() { return std::make_unique<PaperAndOrientation>(); }
