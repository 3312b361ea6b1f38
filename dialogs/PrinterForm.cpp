/*
 * Runs a modal dialog whose choices act on the caller's printer straight away, so backing out
 * means restoring a saved state. The constructor saves that state, builds the widgets and then
 * loads them through the same select methods that the user's choices run. selectPrinter leads on
 * to showPort, listPapers and selectPaper, and selectOrientation ends in selectPaper as well. The
 * buttons go through command; OK, Cancel and reject close through finish, which sets the outcome
 * that showModal returns after exec.
 */
#include "dialogs/PrinterForm.h"

#include "dialogs/DesignControls.h"
#include "dialogs/DesignForm.h"
#include "dialogs/PrinterDialog.h"
#include "dialogs/PrinterRules.h"
#include "engine/ErrorNumber.h"
#include "platform/Guard.h"
#include "platform/PrinterSurface.h"
#include "platform/Ui.h"
#include "settings/SettingKeys.h"
#include "settings/Settings.h"
#include "util/AppError.h"
#include "util/PaperSizes.h"
#include "util/widgets/FormLayout.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The dialog the program shows: frmPrinter on the system's printers.
class SystemPrinterDialog : public PrinterDialog {
public:
    // The form holds the caller's printer by reference, so the choices are already on it when exec
    // returns. The result is taken from outcome, which carries the error number, and not from
    // exec.
    int showModal(QWidget* owner, platform::PrinterSurface& printer) override
    {
        PrinterForm form(owner, printer, platform::AvailablePrinters());
        form.exec();
        return form.outcome();
    }
};

}

std::unique_ptr<PrinterDialog> MakePrinterDialog() { return std::make_unique<SystemPrinterDialog>(); }

QPixmap PagePicture(bool landscape, qreal devicePixelRatio)
{
    constexpr int side = 32;
    // The pixmap grows with the ratio while the drawing keeps its 32 by 32 coordinates: at a ratio
    // of 2 it has 64 by 64 pixels.
    QPixmap picture(QSize(side, side) * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's content is undefined until it is filled.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A sheet with its top right corner folded over, and lines of text.
    const QRectF sheet = landscape ? QRectF(2.5, 7.5, 27, 19) : QRectF(6.5, 2.5, 19, 27);
    constexpr double fold = 6;
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.right() - fold, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + fold);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPath(outline);
    painter.drawPolyline(QPolygonF{QPointF(sheet.right() - fold, sheet.top()),
                                   QPointF(sheet.right() - fold, sheet.top() + fold),
                                   QPointF(sheet.right(), sheet.top() + fold)});
    painter.setPen(QPen(QColor(0, 0, 128), 1));
    // The text starts 3 below the fold and stops short of the lower edge. Landscape (top 7.5,
    // bottom 26.5) gets lines at 16.5, 19.5 and 22.5; portrait (top 2.5, bottom 29.5) gets six,
    // from 11.5 to 26.5.
    for (double y = sheet.top() + fold + 3; y < sheet.bottom() - 2; y += 3)
        painter.drawLine(QPointF(sheet.left() + 3, y), QPointF(sheet.right() - 3, y));
    return picture;
}

// The entry printer, paper and orientation are copied in the initialisers because the body already
// changes the printer while it loads; taken later, they would no longer be what Cancel has to
// restore.
PrinterForm::PrinterForm(QWidget* owner, platform::PrinterSurface& printer,
                         std::vector<platform::PrinterEntry> printers)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      printer_(printer),
      printers_(std::move(printers)),
      entryPrinter_(printer.printer()),
      entryPaper_(printer.paperSize()),
      entryOrientation_(printer.orientation()),
      outcome_(err::Cancel)
{
    setObjectName("frmPrinter");
    setWindowTitle("Printer");
    SetTwipsGeometry(this, 0, 0, 5412, 2655);

    auto* printerFrame = DesignFrame(this, "Frame1", "Printer", {120, 120, 3855, 975});
    printerList_ = DesignList(printerFrame, "Combo1", {120, 240, 3615, 315});
    port_ = DesignLabel(printerFrame, "Label1", "on ", {120, 600, 3615, 240});
    auto* paperFrame = DesignFrame(this, "Frame2", "Paper", {120, 1200, 3855, 1335});
    paperList_ = DesignList(paperFrame, "Combo2", {120, 240, 3615, 315});
    const std::array<const char*, 2> captions{"Portrait", "Landscape"};
    const std::array<int, 2> lefts{720, 2160};
    for (int i = 0; i < 2; ++i) {
        pictures_[i] = DesignImage(paperFrame, ElementName("Image1", i), {120, 720, 480, 480});
        pictures_[i]->setPixmap(PagePicture(i == 1, devicePixelRatioF()));
        orientations_[i] = DesignOption(paperFrame, ElementName("Option1", i), captions[i], {lefts[i], 840, 1335, 255});
        // The signal also comes with false for the button being left; acting on that would select
        // the orientation the user has just turned away from.
        connect(orientations_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Guarded([this, i] { selectOrientation(i); });
        });
    }
    pictures_[1]->hide();
    // Checking the button runs selectOrientation(0), which touches both buttons and both pictures,
    // so this has to follow the loop. It also turns the printer to portrait until the last step of
    // the load applies the entry orientation.
    orientations_[0]->setChecked(true);

    const std::array<const char*, 4> buttons{"OK", "Cancel", "Default...", "Help"};
    const std::array<DialogCommand, 4> commands{DialogCommand::Ok, DialogCommand::Cancel, DialogCommand::Defaults,
                                                DialogCommand::Help};
    const std::array<int, 4> tops{240, 720, 1440, 2160};
    for (int i = 0; i < 4; ++i) {
        auto* button = DesignButton(this, ElementName("Command1", i), buttons[i], {4200, tops[i], 1092, 375});
        connect(button, &QPushButton::clicked, this,
                [this, command = commands[i]] { Guarded([this, command] { this->command(command); }); });
        if (i == 0)
            button->setDefault(true);
    }
    connect(printerList_, &QComboBox::activated, this, [this](int index) { Guarded([this, index] { selectPrinter(index); }); });
    connect(paperList_, &QComboBox::activated, this, [this] { Guarded([this] { selectPaper(); }); });

    FitDesignForm(this);

    // The load.
    FillPaperSizes();
    int selected = -1;
    {
        const QSignalBlocker quiet(printerList_);
        for (std::size_t i = 0; i < printers_.size(); ++i)
            printerList_->addItem(qs(printers_[i].deviceName));
        // Adding the first item made it current; the list must show no printer until one matches
        // the entry printer.
        printerList_->setCurrentIndex(-1);
    }
    for (std::size_t i = 0; i < printers_.size(); ++i) {
        // With two equal names the later one ends up selected.
        if (printers_[i].deviceName == entryPrinter_.deviceName) {
            selected = static_cast<int>(i);
            selectPrinter(selected);
        }
    }
    // Combo1's tag: the list index of the entry printer, -1 when none.
    printerList_->setProperty("Tag", QString::number(selected));
    // Without a match selectPrinter has not run, so the port label is still to be filled.
    if (selected < 0)
        showPort();
    // A value other than 2 is taken as portrait here, while Cancel still restores the exact value
    // found.
    selectOrientation(entryOrientation_ == 2 ? 1 : 0);
}

void PrinterForm::selectPrinter(int index)
{
    if (index < 0 || index >= static_cast<int>(printers_.size()))
        return;
    {
        const QSignalBlocker quiet(printerList_);
        printerList_->setCurrentIndex(index);
    }
    // Comes before showPort and listPapers, since both read the printer that is current.
    printer_.selectPrinter(printers_[static_cast<std::size_t>(index)]);
    showPort();
    listPapers();
    std::vector<std::string> entries;
    for (int i = 0; i < paperList_->count(); ++i)
        entries.push_back(paperList_->itemText(i).toStdString());
    // The search is for the paper found at the start, not the one last chosen, so changing
    // printers returns to it when the new printer lists it. selectPaper must then apply it,
    // because a first listing leaves the printer on the last code it accepted.
    const int entry = PaperEntryIndex(entries, entryPaper_);
    {
        const QSignalBlocker quiet(paperList_);
        paperList_->setCurrentIndex(entry);
    }
    if (entry >= 0)
        selectPaper();
}

// The papers of the current printer: from its section of the settings file,
// or, the first time, those of the catalogue it accepts, which are stored.
void PrinterForm::listPapers()
{
    const QSignalBlocker quiet(paperList_);
    paperList_->clear();
    const std::string section = PaperCacheSection(printer_.deviceName());
    std::vector<std::string> names;
    // A single key is enough to count as a stored list, and the catalogue is then not tried. Only
    // the key names matter here; their values are not read.
    if (ReadIniKeyNames(section, names, SettingsFileName()) > 0) {
        for (const std::string& name : names)
            paperList_->addItem(qs(name));
        return;
    }
    platform::ui().setPointer(platform::Pointer::ArrowHourglass);
    for (int code = PaperSizes.lowerBound(); code <= PaperSizes.upperBound(); ++code) {
        // Setting the paper is itself the test, so this loop changes the printer's paper as it
        // goes.
        try {
            printer_.setPaperSize(code);
        } catch (const AppError&) {
            continue;   // refused: neither listed nor stored
        }
        paperList_->addItem(qs(PaperSizes[code].name));
        WriteIni(section, PaperSizes[code].name, std::string(keys::PaperAccepted), SettingsFileName());
    }
    platform::ui().setPointer(platform::Pointer::Default);
}

// "on " and the port, shortened in the middle to the frame's width; the
// tool tip holds it whole.
void PrinterForm::showPort()
{
    const QString text = qs("on " + printer_.port());
    const int room = port_->parentWidget()->contentsRect().right() - port_->x();
    // The label is sized first because the shortening below works to its width. With 247 pixels of
    // room, a text 200 wide gets a label of 202 and stays whole, while one 300 wide gets 247 and
    // loses its middle.
    port_->resize(std::min(port_->fontMetrics().horizontalAdvance(text) + 2, room), port_->height());
    port_->setText(port_->fontMetrics().elidedText(text, Qt::ElideMiddle, port_->width()));
    port_->setToolTip(text);
}

void PrinterForm::selectPaper()
{
    const int code = PaperCodeOfEntry(paperList_->currentText().toStdString());
    // An empty selection or a text outside the catalogue has no code, and the printer keeps its
    // paper.
    if (code == 0)
        return;
    try {
        printer_.setPaperSize(code);
    } catch (const AppError&) {
        // A stored paper the printer no longer takes: the list shows the
        // paper the printer kept.
        const QSignalBlocker quiet(paperList_);
        // The kept paper may itself lie outside the catalogue, which must not be indexed with it;
        // the list then shows no selection.
        paperList_->setCurrentIndex(PaperSizes.contains(printer_.paperSize())
                                        ? paperList_->findText(qs(PaperSizes[printer_.paperSize()].name))
                                        : -1);
    }
}

void PrinterForm::selectOrientation(int index)
{
    if (index != 0 && index != 1)
        throw AppError(err::Internal, "orientation");
    for (int i = 0; i < 2; ++i) {
        // Without the blocker, checking the button would come back into this method through
        // toggled.
        const QSignalBlocker quiet(orientations_[i]);
        orientations_[i]->setChecked(i == index);
        pictures_[i]->setVisible(i == index);
    }
    // The index counts from 0 and the printer's orientation from 1: portrait 0 becomes 1,
    // landscape 1 becomes 2.
    printer_.setOrientation(index + 1);
    selectPaper();
}

void PrinterForm::command(DialogCommand button)
{
    switch (button) {
    // Nothing is left to apply, as each choice went to the printer when it was made.
    case DialogCommand::Ok: finish(0); break;
    case DialogCommand::Cancel: {
        // The tag is the index kept by the load, not the list's present selection, which the user
        // may have moved. The printer is put back first, so that the paper and orientation after
        // it land on the right one.
        const int tag = printerList_->property("Tag").toInt();
        // With no list entry for it, the entry printer itself comes back.
        printer_.selectPrinter(tag >= 0 && tag < static_cast<int>(printers_.size())
                                   ? printers_[static_cast<std::size_t>(tag)]
                                   : entryPrinter_);
        // A refused paper must not keep the orientation from being restored or the dialog from
        // closing.
        try {
            printer_.setPaperSize(entryPaper_);
        } catch (const AppError&) {
        }
        printer_.setOrientation(entryOrientation_);
        finish(err::Cancel);
        break;
    }
    case DialogCommand::Defaults:
        if (platform::AskYesNo("Would you change the system default printer ?"))
            makeDefault();
        break;
    case DialogCommand::Help: platform::Notice(PrinterHelpText); break;
    default: throw AppError(err::Internal, "printer dialog command");
    }
}

void PrinterForm::makeDefault()
{
    // Makes the listed printer current before its names are read below. With no selection the
    // index is -1, the call does nothing and the current printer is used.
    selectPrinter(printerList_->currentIndex());
    try {
        platform::MakeSystemDefaultPrinter(printer_.deviceName(), printer_.driverName(), printer_.port());
    } catch (const AppError& e) {
        platform::Notice("The default printer was not changed: " + std::string(e.what()));
        return;
    }
    printer_.endDoc();
}

void PrinterForm::finish(int outcome)
{
    // Set before done, which ends exec and lets showModal read it. Closing through done also
    // avoids reject, which would run the Cancel command again.
    outcome_ = outcome;
    ErrorNumber = outcome;
    done(outcome == 0 ? Accepted : Rejected);
}

// Qt calls this for Esc and the close box, so they restore the printer just as the Cancel button
// does. If the restoring throws, the dialog still closes with the Cancel outcome.
void PrinterForm::reject()
{
    try {
        command(DialogCommand::Cancel);
    } catch (...) {
        finish(err::Cancel);
    }
}
