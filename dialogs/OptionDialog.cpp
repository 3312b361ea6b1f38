/*
 * Runs the options dialog: three pages laid over a tab strip, with four shared buttons on top. The
 * constructor builds and fits everything, opens the stored tab and loads the Display and Default
 * pages from one reader. Each button goes through command, which stores the current tab and then
 * saves, cancels, resets the page or shows help. Both ways of closing end in finish, which sets
 * the outcome for the caller. A separate path from the Pages tab runs the printer dialog and
 * passes the new paper size to the Display page.
 */
#include "dialogs/OptionDialog.h"

#include "dialogs/ControlHandlers.h"
#include "dialogs/DesignControls.h"
#include "dialogs/DesignForm.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/OptionDefaultTab.h"
#include "dialogs/OptionDisplayTab.h"
#include "dialogs/OptionPagesTab.h"
#include "dialogs/OptionRules.h"
#include "dialogs/PrinterDialog.h"
#include "dialogs/PrinterPage.h"
#include "engine/ErrorNumber.h"
#include "platform/Launcher.h"
#include "platform/PrinterSurface.h"
#include "platform/Ui.h"
#include "settings/SettingAccess.h"
#include "settings/SettingsReader.h"
#include "settings/SettingsWriter.h"
#include "util/AppError.h"
#include "util/PaperSizes.h"
#include "util/widgets/FormLayout.h"
#include "util/widgets/HelpKeyword.h"
#include "util/widgets/TabStripHelpers.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <array>

namespace {

// These are the tab captions and also the keys of selectTab. Their order is relied on elsewhere:
// the page list in tabClicked, the number 3 in updateOk and the cases in askForDefaults.
constexpr std::array<const char*, 3> TabKeys{"Display", "Default", "Pages"};
constexpr TwipsBox PageBox{240, 480, 5295, 3375};

}

OptionDialog::OptionDialog(QWidget* owner, PrinterDialog& printerDialog, platform::PrinterSurface& printer)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      printerDialog_(printerDialog),
      printer_(printer),
      outcome_(err::Cancel)
{
    setObjectName("frmOption");
    setWindowTitle("Option");
    SetTwipsGeometry(this, 0, 0, 5775, 4095);

    // The tab strip first, then the pages over its client area, then the
    // buttons over the pages, so that the buttons show on every tab.
    tabStrip_ = new QTabWidget(this);
    tabStrip_->setObjectName("TabStrip1");
    SetTwipsGeometry(tabStrip_, 120, 120, 5535, 3855);
    // The strip gets empty widgets as its own pages, only to have tabs. The real pages are
    // children of the dialog, and tabClicked switches them.
    for (const char* key : TabKeys)
        tabStrip_->addTab(new QWidget, key);
    display_ = new DisplayTab(this);
    defaults_ = new DefaultTab(this);
    pages_ = new PagesTab(this, [this] { printerSetup(); });
    for (QWidget* page : std::initializer_list<QWidget*>{display_, defaults_, pages_})
        SetTwipsGeometry(page, PageBox.left, PageBox.top, PageBox.width, PageBox.height);
    defaults_->hide();
    const std::array<const char*, 4> captions{"OK", "Cancel", "Default...", "Help"};
    const std::array<DialogCommand, 4> commands{DialogCommand::Ok, DialogCommand::Cancel, DialogCommand::Defaults,
                                                DialogCommand::Help};
    const std::array<int, 4> tops{600, 1080, 1800, 2280};
    // The buttons start at 4320 and end at 5412, inside the pages' span of 240 to 5535, so a page
    // made after them would cover them.
    for (int i = 0; i < 4; ++i) {
        auto* button = DesignButton(this, ElementName("Command1", i), captions[i], {4320, tops[i], 1092, 375});
        // The command is copied into the handler, because the array ends with the constructor.
        OnClick(button, [this, command = commands[i]] { this->command(command); });
        if (i == 0)
            ok_ = button;
    }
    ok_->setDefault(true);

    connect(tabStrip_, &QTabWidget::currentChanged, this, [this] { tabClicked(); });
    connect(pages_, &PagesTab::checksChanged, this, [this] { updateOk(); });
    // The dialog sees the keys before its controls.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    installEventFilter(this);

    // Labels are fitted by searching the form's children, so all of them must be in place before
    // this call.
    FitDesignForm(this);

    {
        // The signal is held back because setting the index emits nothing when the stored tab is
        // already current. The direct call of tabClicked below therefore does the work once in
        // both cases.
        const QSignalBlocker quiet(tabStrip_);
        // Stored tabs count from 1 and Qt's from 0: tab 2 becomes index 1.
        tabStrip_->setCurrentIndex(OpeningTab(ReadSetting(keys::Option)) - 1);
    }
    tabClicked();
    // One reader serves both pages, so damaged values from either are told in a single message.
    SettingsReader settings;
    display_->load(settings);
    defaults_->load(settings);
    if (!settings.damaged().empty())
        platform::Notice(settings.message());
}

OptionDialog::~OptionDialog() = default;

// An unknown key leaves the tab as it is. A real change reaches tabClicked through the strip's
// signal.
void OptionDialog::selectTab(std::string_view key)
{
    for (std::size_t i = 0; i < TabKeys.size(); ++i) {
        if (key == TabKeys[i])
            tabStrip_->setCurrentIndex(static_cast<int>(i));
    }
}

int OptionDialog::selectedTab() const { return tabStrip_->currentIndex() + 1; }

void OptionDialog::addPage(const std::string& path, bool active) { pages_->addEntry(path, active); }

void OptionDialog::tabClicked()
{
    // The pages stand in the order of the tabs, as the position decides which one is shown.
    ShowTabPage(tabStrip_->tabBar(), {display_, defaults_, pages_});
    updateOk();
}

// On the "Pages" tab OK needs a checked page; on the others it is always there.
void OptionDialog::updateOk() { ok_->setEnabled(selectedTab() != 3 || pages_->anyChecked()); }

void OptionDialog::command(DialogCommand button)
{
    // Checked before anything is written, so a bad value does not touch the settings.
    if (button < DialogCommand::Ok || button > DialogCommand::Help)
        throw AppError(err::Internal, "options dialog command");
    // The tab is remembered for every button, Cancel and Help included, and comes before the
    // switch because some branches close the dialog.
    WriteSetting(keys::Option, std::to_string(selectedTab()));
    switch (button) {
    case DialogCommand::Ok: save(); break;
    case DialogCommand::Cancel: finish(err::Cancel); break;
    case DialogCommand::Defaults: askForDefaults(); break;
    case DialogCommand::Help:
        ShowHelpKeyword(
            this, OptionDialogHelpTopic, [](const std::string& text) { platform::Notice(text); },
            [](const QUrl& page) {
                platform::OpenWithShell(page, "Help is not available now.");
                return true;   // a failure is told by the opener itself
            });
        break;
    }
}

void OptionDialog::save()
{
    // All three pages share this writer, so one failed write on any of them is enough to keep the
    // dialog open.
    SettingsWriter writer;
    display_->save(writer);
    defaults_->save(writer);
    pages_->save(writer);
    // A settings file that took nothing is no success: the dialog stays
    // open, with the user's edits, for Cancel or another try.
    if (writer.failed() > 0) {
        platform::Notice(SettingsWriter::failureMessage());
        return;
    }
    finish(0);
}

void OptionDialog::askForDefaults()
{
    if (!platform::AskYesNo("Would you take defaults for this tab ?"))
        return;
    // Only the page in view is reset, and the dialog stays open. On tab 2 part of the reset is
    // written at once, beyond the reach of Cancel.
    switch (selectedTab()) {
    case 1: display_->applyDefaults(); break;
    case 2: defaults_->applyDefaults(); break;
    case 3: pages_->applyDefaults(); break;
    }
}

// The origin bars reach as far as the chosen paper, as it is turned.
void OptionDialog::printerSetup()
{
    // Any result other than 0 leaves the screen's page and the origin bars as they were.
    if (printerDialog_.showModal(this, printer_) != 0)
        return;
    // The screen follows the printer's new page, whatever the dialog's end.
    KeepPrinterPage(printer_);
    // Set before the paper is looked up, so an unknown paper counts as a change too; finish does
    // not clear it, even on Cancel.
    printerPageChanged_ = true;
    const int code = printer_.paperSize();
    if (!PaperSizes.contains(code))
        return;   // a paper the catalogue does not know leaves the maxima
    const PaperSizeEntry& paper = PaperSizes[code];
    const bool landscape = printer_.orientation() == 2;
    const int width = BarValue(paper.width, 0, 32767);
    const int height = BarValue(paper.height, 0, 32767);
    // The catalogue's sizes are swapped for landscape: a paper 200 wide and 300 high gives maxima
    // of 300 and 200.
    display_->setOriginMaxima(landscape ? height : width, landscape ? width : height);
}

void OptionDialog::finish(int outcome)
{
    // Outcome and ErrorNumber are set before done, which closes the dialog and lets the caller go
    // on to read them. Only 0 counts as accepted.
    outcome_ = outcome;
    ErrorNumber = outcome;
    done(outcome == 0 ? Accepted : Rejected);
}

// Qt calls this for Esc and for the title bar's close button, so both act like Cancel and store
// the tab as well.
void OptionDialog::reject()
{
    try {
        command(DialogCommand::Cancel);
    } catch (...) {
        // If storing the tab fails, the dialog still has to close, and no error may pass into Qt.
        // finish uses done, so it does not come back here.
        finish(err::Cancel);
    }
}

bool OptionDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be exactly Ctrl, so other combinations with Tab pass on.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            TabStripKeyDown(tabStrip_->tabBar(), key_down::Tab, key_down::CtrlMask);
            // Swallowing the key keeps the focused control and the tab widget, which knows
            // Ctrl+Tab itself, from acting on it a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
