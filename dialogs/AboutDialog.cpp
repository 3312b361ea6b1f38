/*
 * Builds and runs a modal dialog of four pages laid over one another, with a tab strip choosing
 * the one shown. The constructor builds the widgets in twips, connects them, fits the form, then
 * fills in the texts and measures them, and this order matters. Afterwards a timer refreshes the
 * memory figures while the dialog is open. OK, Esc and a click on the home page address all end in
 * okClicked, which stores the selected tab or, on the last page, offers to uninstall; the close
 * box skips it. Slots and input handlers run their work through Guarded.
 */
#include "dialogs/AboutDialog.h"

#include "dialogs/AboutTexts.h"
#include "dialogs/DesignForm.h"
#include "dialogs/HomePage.h"
#include "platform/Guard.h"
#include "platform/HostFacts.h"
#include "platform/Launcher.h"
#include "platform/SystemColors.h"
#include "platform/Ui.h"
#include "settings/SettingAccess.h"
#include "util/AppError.h"
#include "util/Application.h"
#include "util/widgets/FormLayout.h"
#include "util/widgets/TabStripHelpers.h"

#include <QCloseEvent>
#include <QDate>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The design is laid out in twips for the forms' font (FitDesignForm), as
// the classic form was, only wider and taller by these to hold the longer
// texts of this system (a Linux kernel's version, a processor's model name).
constexpr int Wider = 2400;
constexpr int Taller = 360;
// With Wider at 2400 and Taller at 360 a page is 8175 by 2415 twips, and PageOkLeft is 6980. A
// button 1190 wide in that column ends at 8170, just inside the page.
constexpr int PageWidth = 5775 + Wider;
constexpr int PageHeight = 2055 + Taller;
constexpr int OkLeft = 4820 + Wider;            // on the form
constexpr int PageOkLeft = OkLeft - 240;        // the same column on a page
constexpr int RowHeight = 240;

void place(QWidget* widget, int left, int top, int width, int height)
{
    SetTwipsGeometry(widget, left, top, width, height);
}

// Plain text is set so that characters such as "<" in a path or a device name are shown as they
// are and not read as markup.
QLabel* label(QWidget* page, const char* name, const char* text, int left, int top, int width,
              int height = RowHeight)
{
    auto* l = new QLabel(QString::fromUtf8(text), page);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    place(l, left, top, width, height);
    return l;
}

// An etched line: a grey line over a white one.
void etchedLine(QWidget* page, int left, int top, int right)
{
    auto* line = new QFrame(page);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    place(line, left, top, right - left, 45);
}

QPushButton* button(QWidget* parent, const char* name, const char* text, int left, int top)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(name);
    place(b, left, top, 1190, 372);   // wide enough for fonts wider than the design's
    return b;
}

// Changes one colour role in a copy of the label's palette; the other colours stay as they were.
void inTitleColour(QLabel* l)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, platform::ResolveColor(platform::SystemActiveTitleBar, l->palette()));
    l->setPalette(p);
}

// Only the weight or the underline, so that the label keeps the form's face
// and size.
QFont emphasised(bool bold, bool underline)
{
    QFont f;
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}


// Key under the local machine root whose "Path" value names the program that msInfoClicked starts.
const char* const MsInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSInfo";

}

// Works in phases: widgets, connections, event filters, fitting, texts, then the stored tab. A new
// widget belongs before the filters are installed, and a new text before fitLabels.
AboutDialog::AboutDialog(const platform::HostSource& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      host_(host)
{
    setObjectName("frmAbout");
    setWindowTitle("About");
    setModal(true);
    place(this, 0, 0, 6270 + Wider, 2760 + Taller);

    // The tab strip and the frame of its pages.
    auto* pane = new QFrame(this);
    pane->setObjectName("tbsAboutPane");
    pane->setFrameShape(QFrame::StyledPanel);
    tbsAbout = new QTabBar(this);
    tbsAbout->setObjectName("tbsAbout");
    tbsAbout->setDrawBase(false);
    tbsAbout->setExpanding(false);
    for (const char* tab : {"Version", "System", "Memory", "Uninstall"})
        tbsAbout->addTab(QString::fromUtf8(tab));
    place(tbsAbout, 120, 120, 6015 + Wider, 360);
    // The frame starts at 450 while the strip reaches down to 480, so the two overlap by 30 twips
    // and the tabs meet the frame.
    place(pane, 120, 450, 6015 + Wider, 2535 + Taller - 330);
    // The four pages share one rectangle and are children of the form, not of the frame. Their
    // index is the tab's index.
    for (int k = 0; k < 4; ++k) {
        picAbout[k] = new QWidget(this);
        picAbout[k]->setObjectName(QStringLiteral("picAbout_%1").arg(k));
        place(picAbout[k], 240, 480, PageWidth, PageHeight);
    }
    buildVersionPage(picAbout[0]);
    buildSystemPage(picAbout[1]);
    buildMemoryPage(picAbout[2]);
    buildUninstallPage(picAbout[3]);
    cmdOK = button(this, "cmdOK", "OK", OkLeft, 600);
    cmdOK->setDefault(true);
    // One OK button on the form serves all the pages. It lies inside their rectangle, so it has to
    // be above them in the stacking order to be seen and clicked.
    cmdOK->raise();
    tmrSysInfo = new QTimer(this);
    tmrSysInfo->setObjectName("tmrSysInfo");

    connect(tbsAbout, &QTabBar::currentChanged, this, [this] { Guarded([this] { tabChanged(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { Guarded([this] { okClicked(); }); });
    // cmdMSInfo is made by buildSystemPage, so the pages must be built before this connection.
    connect(cmdMSInfo, &QPushButton::clicked, this, [this] { Guarded([this] { msInfoClicked(); }); });
    connect(tmrSysInfo, &QTimer::timeout, this, [this] { Guarded([this] { refreshMemory(); }); });
    // Keyboard preview: the form sees every key before its controls.
    installEventFilter(this);
    // The search is recursive and takes in the labels on the pages; the click on lblAppURL reaches
    // eventFilter this way. A widget made later would not be covered.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    // Loading.
    FitDesignForm(this);
    setWindowTitle(qs("About " + Application().title));
    lblAppURL->setText(qs(HomePageAddress()));
    fillVersionPage();
    fillUninstallPage();
    fillSystemPage();
    // Comes after the fitting and the fill methods, as it measures the texts at the labels'
    // present widths.
    fitLabels();
    // The timer first fires after a whole interval, so the figures are read once here to be there
    // when the dialog opens.
    refreshMemory();
    tmrSysInfo->start(RefreshMilliseconds);
    const int stored = ReadSetting(keys::AboutSelectedTab);
    // A stored tab outside the strip opens on the first page.
    const QSignalBlocker quiet(tbsAbout);
    // The setting counts from 1 and the strip from 0: a stored 3 selects index 2, while 0 or 5
    // falls back to index 0.
    tbsAbout->setCurrentIndex(stored >= 1 && stored <= tbsAbout->count() ? stored - 1 : 0);
    // Called directly because the strip's signals are blocked here; even unblocked, selecting the
    // tab that is already current would send none.
    tabChanged();
}

AboutDialog::~AboutDialog() { tmrSysInfo->stop(); }

void AboutDialog::buildVersionPage(QWidget* page)
{
    picIcon = new QLabel(page);
    picIcon->setObjectName("picIcon");
    place(picIcon, 0, 120, 480, 480);
    // Comes to 6140, so these labels end at 6860, 120 short of the OK column. On the page the
    // button covers heights 120 to 492, which the title and version rows touch.
    const int width = PageOkLeft - 120 - 720;
    lblAppTitle = label(page, "lblAppTitle", "", 720, 120, width);
    lblAppTitle->setFont(emphasised(true, false));
    inTitleColour(lblAppTitle);
    lblAppVersion = label(page, "lblAppVersion", "", 720, 480, width);
    // Below the OK button the labels have the page's width.
    lblAppDescription = label(page, "lblAppDescription", "", 720, 720, PageWidth - 120 - 720);
    lblAppURL = label(page, "lblAppURL", "", 720, 960, PageWidth - 120 - 720);
    lblAppURL->setFont(emphasised(false, true));
    inTitleColour(lblAppURL);
    lblAppURL->setCursor(Qt::PointingHandCursor);
    etchedLine(page, 0, 1305, PageWidth - 105);
    lblAppComments = label(page, "lblAppComments", "", 120, 1440, PageWidth - 240);
    lblAppComments->setWordWrap(true);
    lblWinVersion = label(page, "lblWinVersion", "", 120, 1800, PageWidth - 240, PageHeight - 1800);
    lblWinVersion->setWordWrap(true);
    lblWinVersion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void AboutDialog::buildSystemPage(QWidget* page)
{
    // Holds a reference to the member pair, so the loop below sets the dialog's own label
    // pointers: index 0 the caption, index 1 the value that fillSystemPage writes.
    struct Row {
        std::array<QLabel*, 2>& labels;
        const char* name;
        const char* caption;
        int top;
    };
    const Row rows[] = {{lblCPU, "lblCPU", "CPU", 120},          {lblResolution, "lblResolution", "Resolution", 480},
                        {lblColors, "lblColors", "Colors", 720},  {lblMouse, "lblMouse", "Mouse", 1080},
                        {lblNetwork, "lblNetwork", "Network", 1320}, {lblLanguage, "lblLanguage", "Language", 1560},
                        {lblKeyboard, "lblKeyboard", "Keyboard", 1800}};
    // The captions are given room for fonts wider than the design's.
    const int valueLeft = 1440;
    for (const Row& row : rows) {
        row.labels[0] = label(page, (std::string(row.name) + "_0").c_str(), row.caption, 0, row.top, valueLeft - 60);
        row.labels[1] = label(page, (std::string(row.name) + "_1").c_str(), "", valueLeft, row.top,
                              PageOkLeft - 120 - valueLeft);
        inTitleColour(row.labels[1]);
    }
    // The lines at 360 and 960 part the rows into processor, display and the rest. They end at
    // 6740, short of the button column.
    etchedLine(page, 0, 360, PageOkLeft - 240);
    etchedLine(page, 0, 960, PageOkLeft - 240);
    cmdMSInfo = button(page, "cmdMSInfo", "MS Info...", PageOkLeft, 600);
}

void AboutDialog::buildMemoryPage(QWidget* page)
{
    lblMemory[0] = label(page, "lblMemory_0", "Physical memory available", 0, 120, 2900);
    lblMemory[1] = label(page, "lblMemory_1", "", 3000, 120, PageOkLeft - 120 - 3000);
    inTitleColour(lblMemory[1]);
    etchedLine(page, 0, 360, PageOkLeft - 240);
    const char* captions[] = {"Physical Memory", "Virtual Memory", "Page file"};
    for (int i = 0; i < 3; ++i) {
        // Rows at 600, 960 and 1320; refreshMemory relies on this order of the bars.
        const int top = 600 + 360 * i;
        lblMemorySlide[i] = label(page, ("lblMemorySlide_" + std::to_string(i)).c_str(), captions[i], 120, top, 1800);
        pgbMemory[i] = new QProgressBar(page);
        pgbMemory[i]->setObjectName(QStringLiteral("pgbMemory_%1").arg(i));
        // The bars take percentages, as SharePercent supplies them.
        pgbMemory[i]->setRange(0, 100);
        pgbMemory[i]->setTextVisible(false);
        place(pgbMemory[i], 2040, top, PageOkLeft - 240 - 2040, 255);
    }
}

// The labels start empty: fillUninstallPage gives them their texts and fitLabels makes room for a
// path that wraps.
void AboutDialog::buildUninstallPage(QWidget* page)
{
    lblUninstall[0] = label(page, "lblUninstall_0", "", 0, 120, PageOkLeft - 120);
    lblUninstall[1] = label(page, "lblUninstall_1", "", 240, 360, PageOkLeft - 120 - 240);
    lblUninstall[1]->setWordWrap(true);
    inTitleColour(lblUninstall[1]);
    lblUninstall[2] = label(page, "lblUninstall_2", "", 0, 600, PageOkLeft - 120);
}

// A null icon clears the picture and shrinks the box to nothing. Passing the device pixel ratio
// keeps the 32 by 32 picture sharp on a scaled screen.
void AboutDialog::setIcon(const QIcon& icon)
{
    const QSize size(32, 32);
    picIcon->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(size, devicePixelRatioF()));
    // The box takes its picture's size.
    picIcon->resize(icon.isNull() ? QSize(0, 0) : size);
}

// Counts from 1, as the stored setting does. A strip without a current tab has index -1 and gives
// 0, which tabChanged refuses.
int AboutDialog::selectedTab() const { return tbsAbout->currentIndex() + 1; }

void AboutDialog::fillVersionPage()
{
    const ApplicationInfo& app = Application();
    lblAppTitle->setText(qs(ProductLine(app)));
    lblAppVersion->setText(qs(VersionLine(app)));
    // The year is the current one, read when the dialog is made.
    lblAppDescription->setText(qs(app.trademarks + " " + std::to_string(QDate::currentDate().year()) + " "
                                  + app.rightsHolder + ", " + app.company));
    lblAppComments->setText(qs(app.comments));
}

void AboutDialog::fillSystemPage()
{
    lblWinVersion->setText(qs(SystemVersionLine(platform::ReadOsRelease(host_), host_.kernel())));
    lblCPU[1]->setText(qs(platform::ReadProcessor(host_)));
    const platform::ScreenInfo screen = host_.screen(this);
    lblResolution[1]->setText(qs(ResolutionText(screen.width, screen.height)));
    lblColors[1]->setText(qs(ColorsText(screen.planes, screen.bitsPerPixel)));
    // The values of "system.ini" where it has them, else the host's own.
    auto fact = [](const char* key, const std::string& own) {
        // An empty entry counts as a missing one, so the host's own value is shown for both.
        const std::string configured = ReadSystemIni("boot.description", key, "");
        return qs(configured.empty() ? own : configured);
    };
    const std::string pointer = platform::ChoosePointerDevice(host_.pointerDevices());
    // Without a pointing device the row says "None", and "system.ini" is not asked.
    lblMouse[1]->setText(pointer.empty() ? QStringLiteral("None") : fact("mouse.drv", pointer));
    lblNetwork[1]->setText(fact("network.drv", platform::ReadNetworkInterface(host_)));
    lblLanguage[1]->setText(fact("language.dll", platform::ReadLocaleName(host_)));
    lblKeyboard[1]->setText(fact("keyboard.typ", platform::ReadKeyboardLayout(host_)));
}

// The three labels read as one sentence, with the path of the settings file on a line of its own
// in the middle.
void AboutDialog::fillUninstallPage()
{
    lblUninstall[0]->setText("Press OK to remove ");
    lblUninstall[1]->setText(qs(ProfilePath(SettingsFileName())));
    lblUninstall[2]->setText(qs("and exit " + Application().title + "."));
}

// Each label as high as its text; a wrapped path pushes the line after it down.
void AboutDialog::fitLabels()
{
    for (QLabel* l : findChildren<QLabel*>()) {
        // setIcon decides the size of this box.
        if (l == picIcon)
            continue;
        // A one-line text can be cut off at the label's edge, so its tool tip holds it whole; a
        // wrapped text needs none.
        l->setToolTip(l->wordWrap() ? QString() : l->text());
        const int height = l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height();
        // Labels grow here but do not shrink below their designed height. lblWinVersion already
        // has the rest of its page, 615 twips, and keeps it.
        if (l != lblWinVersion)
            l->resize(l->width(), std::max(height, l->height()));
    }
    const QRect path = lblUninstall[1]->geometry();
    // These are pixels, not twips: with the path ending at 70, a last line at 60 moves to 74, and
    // one already at 74 or lower stays.
    if (lblUninstall[2]->y() < path.bottom() + 4)
        lblUninstall[2]->move(lblUninstall[2]->x(), path.bottom() + 4);
}

// Runs from the constructor and then at each tick, whichever page is shown. The bars are given
// what is available or free, not what is in use.
void AboutDialog::refreshMemory()
{
    const platform::MemoryFigures m = platform::ReadMemory(host_);
    lblMemory[1]->setText(qs(KilobytesText(m.physicalAvailable)));
    pgbMemory[0]->setValue(SharePercent(m.physicalAvailable, m.physicalTotal));
    pgbMemory[1]->setValue(SharePercent(m.virtualAvailable(), m.virtualTotal()));
    pgbMemory[2]->setValue(SharePercent(m.swapFree, m.swapTotal));
}

void AboutDialog::tabChanged()
{
    const int tab = selectedTab();
    if (tab < 1 || tab > 4)
        throw AppError(err::Internal, "About tab");
    ShowTabPage(tbsAbout, {picAbout.begin(), picAbout.end()});
    // OK answers Esc except where it would uninstall.
    escapeCloses_ = tab != 4;
}

// Answering No on the last page does not keep the dialog open: it goes on to store tab 4 and
// close, so the next dialog opens on that page.
void AboutDialog::okClicked()
{
    if (selectedTab() == 4 && platform::AskYesNo("Are you sure ?")) {
        uninstall();
        // Returns before the setting is written, so no tab is stored once the settings file has
        // been removed.
        return;
    }
    WriteSetting(keys::AboutSelectedTab, std::to_string(selectedTab()));
    accept();
}

void AboutDialog::uninstall()
{
    const QString path = qs(ProfilePath(SettingsFileName()));
    // A settings file that does not exist counts as removed. If removal fails, the user is told
    // and the dialog stays open with the program running.
    if (QFile::exists(path) && !QFile::remove(path)) {
        platform::Notice("Can't remove " + path.toStdString());
        return;
    }
    platform::Notice("If manually installed, remove the installed folder to uninstall " + Application().title + ".");
    tmrSysInfo->stop();
    platform::EndProgramNow();
    // Only a stand-in for the end comes back here.
    done(QDialog::Accepted);
}

// With no address the click does nothing. Otherwise the dialog closes as with OK; the label is on
// the first page, so the uninstall question does not come up.
void AboutDialog::homePageClicked()
{
    const std::string address = HomePageAddress();
    if (address.empty())
        return;
    platform::OpenWithShell(address, "Home page is not available now.");
    okClicked();
}

// Two failures have their own notices: no program registered, and a registered one that does not
// start. The dialog stays open in both.
void AboutDialog::msInfoClicked()
{
    const std::string program = ReadRegistryString(RegistryRoot::LocalMachine, MsInfoKey, "Path");
    if (program.empty()) {
        platform::Notice("MS Info is not available on this PC.");
        return;
    }
    if (!platform::StartProgram(program))
        platform::Notice("Can't start " + program);
}

// QDialog would reject on Esc, losing the tab; here Esc goes through okClicked, which stores it.
// On the uninstall page the key is swallowed, so it can neither close the dialog nor raise the
// question.
void AboutDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (escapeCloses_)
            Guarded([this] { okClicked(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void AboutDialog::closeEvent(QCloseEvent* event)
{
    // The close box unloads the dialog without storing the tab.
    tmrSysInfo->stop();
    event->accept();
    done(QDialog::Rejected);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            // Handled at whichever widget has the focus. Returning true ends the event there, so
            // it does not travel on to the form, which has this filter too, and switch tabs twice.
            Guarded([this] { TabStripKeyDown(tbsAbout, key_down::Tab, key_down::CtrlMask); });
            return true;
        }
    }
    // A QLabel has no clicked signal, so the release of the left button over the address stands
    // for one.
    if (watched == lblAppURL && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Guarded([this] { homePageClicked(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
