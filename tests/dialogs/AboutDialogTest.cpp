// The About dialog, driven by real key and mouse events, with a host of the
// test's own and the message boxes answered by a script.
#include "ScriptedUi.h"
#include "UrlCatcher.h"

#include "dialogs/AboutDialog.h"
#include "platform/HostFacts.h"
#include "platform/Launcher.h"
#include "settings/Settings.h"
#include "util/Application.h"

#include <QDate>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "FreshProgram.h"

#include <fstream>
#include <functional>
#include <map>

namespace {

// Gives the dialog fixed host facts in the text formats of the real files. The dialog reads
// through this object, so a test can change files or pointers between reads.
class StubHost : public platform::HostSource {
public:
    // Available memory is 6291456 of 8388608 kB, which is 75 percent, and there is no swap. The
    // route with destination 00000000 is the default route; its interface is the network name the
    // dialog is expected to show.
    std::map<std::string, std::string> files{
        {"/etc/os-release", "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n"},
        {"/proc/cpuinfo", "processor : 0\nmodel name : Test CPU 9000\n"},
        {"/proc/meminfo", "MemTotal: 8388608 kB\nMemAvailable: 6291456 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n"},
        {"/proc/net/route", "Iface\tDestination\tGateway\tFlags\nenp3s0\t00000000\t0101A8C0\t0003\n"},
    };
    // The first entry is the window system's virtual pointer; the dialog is expected to pass it
    // over and name the mouse behind it.
    std::vector<std::string> pointers{"Virtual core pointer", "USB Optical Mouse"};

    // A path that is not in the map reads as an empty text, not as a failure.
    std::string fileText(const std::string& path) const override
    {
        const auto it = files.find(path);
        return it == files.end() ? "" : it->second;
    }
    std::string environment(const std::string& name) const override { return name == "LANG" ? "de_DE.UTF-8" : ""; }
    platform::KernelInfo kernel() const override { return {"Linux", "6.1.0-18-amd64", "#1 SMP", "x86_64"}; }
    platform::ScreenInfo screen(const QWidget*) const override { return {1920, 1080, 1, 32}; }
    std::vector<std::string> pointerDevices() const override { return pointers; }
    std::string windowSystemKeyboard() const override { return "de(nodeadkeys)"; }
};

// Runs each test as a program called "abouttest" with revision 193, with scripted message boxes
// and a counter in place of the program's end.
class AboutDialogTest : public ::testing::Test {
protected:
    FreshProgram program{"abouttest", 193};

    void SetUp() override
    {
        // Ending the program only counts here, so the test process lives on to check what happened
        // before and after.
        platform::SetProgramEnd([this] { ++ends; });
    }
    // The callback holds this fixture's address, so it is taken out before the fixture is
    // destroyed.
    void TearDown() override { platform::SetProgramEnd({}); }

    // The fallback "(none)" tells a key that was not written from one written with an empty value.
    static std::string setting(const char* key) { return ReadIniString("About", key, "(none)", SettingsFileName()); }
    static std::string settingsPath() { return ProfilePath(SettingsFileName()); }
    static QString text(const QLabel* label) { return label->text(); }
    // Gives the 0-based index of the page in front, -1 for none. It asks isHidden, not isVisible,
    // because children of a dialog not yet shown are never visible, and several tests do not show
    // theirs.
    static int visiblePage(const AboutDialog& d)
    {
        int shown = -1;
        for (int k = 0; k < 4; ++k) {
            if (!d.picAbout[k]->isHidden()) {
                if (shown >= 0)
                    return -2;   // more than one
                shown = k;
            }
        }
        return shown;
    }
    static void press(AboutDialog& d, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The key goes to the widget that has the dialog's focus, as real typing would, or to the
        // dialog itself when none has it.
        QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, key, modifiers);
    }

    ScriptedUi ui;
    StubHost host;
    int ends = 0;
};

}

TEST_F(AboutDialogTest, ThePagesShowTheProgramAndTheHostsFacts)
{
    // A copy of the present identity with two fields replaced, so the title and the revision 193
    // from the fixture still show.
    ApplicationInfo app = Application();
    app.product = "Triangle mesh plotter";
    app.comments = "Draws meshes.";
    SetApplication(app);
    AboutDialog d(host);
    EXPECT_EQ(d.windowTitle(), "About abouttest");
    EXPECT_EQ(text(d.lblAppTitle), "abouttest - Triangle mesh plotter");
    EXPECT_EQ(text(d.lblAppVersion), "Version 3.1 Rev.193");
    EXPECT_EQ(text(d.lblAppDescription), QStringLiteral("Copyright (C) %1 The plot template authors, Plot template")
                                             .arg(QDate::currentDate().year()));
    EXPECT_EQ(text(d.lblAppComments), "Draws meshes.");
    EXPECT_EQ(text(d.lblWinVersion), "Debian GNU/Linux Version 12 (Build 6.1.0-18-amd64: #1 SMP)");
    EXPECT_EQ(text(d.lblCPU[1]), "Test CPU 9000");
    EXPECT_EQ(text(d.lblResolution[1]), "1920 x 1080 dots");
    EXPECT_EQ(text(d.lblColors[1]), "True Color (1plane/32bit)");
    EXPECT_EQ(text(d.lblMouse[1]), "USB Optical Mouse");
    EXPECT_EQ(text(d.lblNetwork[1]), "enp3s0");
    EXPECT_EQ(text(d.lblLanguage[1]), "de_DE.UTF-8");
    EXPECT_EQ(text(d.lblKeyboard[1]), "de(nodeadkeys)");
    EXPECT_EQ(text(d.lblMemory[1]), "6,291,456 KB");
    EXPECT_EQ(d.pgbMemory[0]->value(), 75);
    // The middle bar covers memory and swap together; without swap it equals the first, 75.
    EXPECT_EQ(d.pgbMemory[1]->value(), 75);
    EXPECT_EQ(d.pgbMemory[2]->value(), 0);   // no swap
    EXPECT_EQ(text(d.lblUninstall[0]), "Press OK to remove ");
    EXPECT_EQ(text(d.lblUninstall[1]).toStdString(), settingsPath());
    EXPECT_EQ(text(d.lblUninstall[2]), "and exit abouttest.");
}

TEST_F(AboutDialogTest, SystemIniNamesMouseNetworkLanguageAndKeyboardWhereItHasThem)
{
    // system.ini gets a mouse and a keyboard but no network entry, so the two come from the file
    // and the network still from the host.
    WriteSystemIni("boot.description", "mouse.drv", "Microsoft Mouse");
    WriteSystemIni("boot.description", "keyboard.typ", "Japanese 106");
    {
        AboutDialog d(host);
        EXPECT_EQ(text(d.lblMouse[1]), "Microsoft Mouse");
        EXPECT_EQ(text(d.lblKeyboard[1]), "Japanese 106");
        EXPECT_EQ(text(d.lblNetwork[1]), "enp3s0");
    }
    // No mouse at all: "None", whatever system.ini says.
    host.pointers.clear();
    AboutDialog d(host);
    EXPECT_EQ(text(d.lblMouse[1]), "None");
    // The entries go again, so that they cannot override the host's facts in a later test.
    std::remove(ProfilePath("system.ini").c_str());
}

TEST_F(AboutDialogTest, TheMemoryPageFollowsTheHostAtTheTimersPace)
{
    AboutDialog d(host);
    EXPECT_GE(d.tmrSysInfo->interval(), 50);   // not a busy 1 ms
    EXPECT_TRUE(d.tmrSysInfo->isActive());
    // The dialog is already built with the old figures, so the new ones can reach its labels only
    // through a later read by the timer.
    host.files["/proc/meminfo"] = "MemTotal: 8388608 kB\nMemAvailable: 2097152 kB\nSwapTotal: 1048576 kB\n"
                                  "SwapFree: 524288 kB\n";
    // The timer's next tick, however late a busy machine lets it come.
    EXPECT_TRUE(QTest::qWaitFor([&] { return text(d.lblMemory[1]) == "2,097,152 KB"; }, 60000))
        << text(d.lblMemory[1]).toStdString();
    EXPECT_EQ(d.pgbMemory[0]->value(), 25);
    // 2 GiB free of 8 and 0.5 of 1 make 2.5 of 9, or 27.8 percent, rounded to 28.
    EXPECT_EQ(d.pgbMemory[1]->value(), 28);   // 2.5 of 9 GiB
    EXPECT_EQ(d.pgbMemory[2]->value(), 50);
}

TEST_F(AboutDialogTest, TheStoredTabOpensAndATabOutsideTheStripOpensTheFirst)
{
    {
        AboutDialog first(host);   // nothing stored: the first page
        EXPECT_EQ(first.selectedTab(), 1);
        EXPECT_EQ(visiblePage(first), 0);
    }
    struct Case { const char* stored; int page; };
    // The stored tab counts from 1, the page from 0: "3" opens page 2. The values 0, 5 and -1 lie
    // outside the four tabs and "two" is no number, so these open page 0.
    for (const Case c : {Case{"3", 2}, Case{"4", 3}, Case{"0", 0}, Case{"5", 0}, Case{"-1", 0}, Case{"two", 0}}) {
        SCOPED_TRACE(c.stored);
        WriteIni("About", "SelectedTab", c.stored, SettingsFileName());
        AboutDialog d(host);
        EXPECT_EQ(d.selectedTab(), c.page + 1);
        EXPECT_EQ(visiblePage(d), c.page);
    }
}

TEST_F(AboutDialogTest, CtrlTabWalksThePagesAndEscClosesAllButTheUninstallPage)
{
    AboutDialog d(host);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // From page 0, Ctrl+Tab goes one page on and wraps from 3 to 0; the fifth press ends on page
    // 1.
    for (int page : {1, 2, 3, 0, 1}) {
        press(d, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(visiblePage(d), page);
    }
    press(d, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);   // no way back
    EXPECT_EQ(visiblePage(d), 1);
    press(d, Qt::Key_Tab, Qt::ControlModifier);
    press(d, Qt::Key_Tab, Qt::ControlModifier);
    // Two steps on from page 1 reach page 3, the Uninstall tab. Esc must neither close the dialog
    // there nor bring up the question.
    ASSERT_EQ(d.selectedTab(), 4);
    press(d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(ui.messages.empty());
    // These two steps wrap past page 0 to page 1, where Esc closes the dialog as OK would and
    // stores tab 2.
    press(d, Qt::Key_Tab, Qt::ControlModifier);
    press(d, Qt::Key_Tab, Qt::ControlModifier);   // System
    press(d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(setting("SelectedTab"), "2");
}

TEST_F(AboutDialogTest, UninstallAnsweredNoClosesAndRemembersTheUninstallPage)
{
    WriteIni("About", "SelectedTab", "4", SettingsFileName());
    AboutDialog d(host);
    d.show();
    // No answer is scripted, so the question is taken as answered with its default, No.
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Are you sure ?");
    EXPECT_EQ(ui.messages[0].defaultAnswer, platform::MsgAnswer::No);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(setting("SelectedTab"), "4");
    EXPECT_EQ(ends, 0);
}

// Whatever presses OK on the Uninstall page, the question comes first, No
// its default; answered No, the settings file stays and nothing ends.
TEST_F(AboutDialogTest, EveryWayOfPressingOkOnTheUninstallPageAsksFirst)
{
    struct Way {
        const char* how;
        std::function<void(AboutDialog&)> press;
    };
    // Each entry sets the focus itself where its key needs one, so the ways do not depend on which
    // control the dialog focuses at opening.
    const Way ways[] = {
        {"Enter on the tab strip", [](AboutDialog& d) { d.tbsAbout->setFocus(); QTest::keyClick(d.tbsAbout, Qt::Key_Return); }},
        {"keypad Enter", [](AboutDialog& d) { d.tbsAbout->setFocus(); QTest::keyClick(d.tbsAbout, Qt::Key_Enter, Qt::KeypadModifier); }},
        {"Enter on OK", [](AboutDialog& d) { d.cmdOK->setFocus(); QTest::keyClick(d.cmdOK, Qt::Key_Return); }},
        {"Space on OK", [](AboutDialog& d) { d.cmdOK->setFocus(); QTest::keyClick(d.cmdOK, Qt::Key_Space); }},
        {"a click", [](AboutDialog& d) { QTest::mouseClick(d.cmdOK, Qt::LeftButton); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.how);
        // The tab is stored anew and the messages are cleared in each round, so that messages[0]
        // below belongs to this way alone.
        WriteIni("About", "SelectedTab", "4", SettingsFileName());
        ui.messages.clear();
        AboutDialog d(host);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        way.press(d);
        // An ASSERT, because the next lines index messages[0], which must exist.
        ASSERT_EQ(ui.texts(), std::vector<std::string>{"Are you sure ?"});
        EXPECT_EQ(ui.messages[0].icon, platform::MsgIcon::Question);
        EXPECT_EQ(ui.messages[0].defaultAnswer, platform::MsgAnswer::No);
        EXPECT_EQ(ends, 0);
        EXPECT_TRUE(QFile::exists(QString::fromStdString(settingsPath())));
        EXPECT_FALSE(d.isVisible());
    }
}

TEST_F(AboutDialogTest, UninstallAnsweredYesRemovesTheSettingsFileAndEndsAtOnce)
{
    // The second round deletes the file while the dialog is open, so uninstalling must also get
    // through when there is nothing left to remove.
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present ? "settings file present" : "no settings file");
        WriteIni("About", "SelectedTab", "4", SettingsFileName());
        ends = 0;
        ui.messages.clear();
        AboutDialog d(host);
        d.show();
        if (!present)
            std::remove(settingsPath().c_str());
        // The program must have ended when the closing message is shown,
        // but for the stand-in: the file is gone by then already.
        ui.onMessage = [](const platform::MessageRequest& m) {
            if (m.text.starts_with("If manually")) {
                EXPECT_FALSE(QFile::exists(QString::fromStdString(settingsPath())));
            }
        };
        // One Yes answers the question; the information box that follows gets no scripted answer.
        ui.answers = {platform::MsgAnswer::Yes};
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        // The hook is taken out so that it does not run for messages of the next round.
        ui.onMessage = nullptr;
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[1].text, "If manually installed, remove the installed folder to uninstall abouttest.");
        EXPECT_EQ(ui.messages[1].icon, platform::MsgIcon::Information);
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(settingsPath())));
    }
}

TEST_F(AboutDialogTest, TheHomePageLinkOpensTheAddressAndCloses)
{
    // Takes the addresses that would otherwise go to the desktop's browser and records them.
    UrlCatcher desktop;
    {
        // No address: nothing to click.
        AboutDialog d(host);
        EXPECT_EQ(text(d.lblAppURL), "");
    }
    WriteIni("Help", "HomePageAddress", "https://example.org/trinel", SettingsFileName());
    // Tab 1 holds the link, so it must be in front for the click to land on it.
    WriteIni("About", "SelectedTab", "1", SettingsFileName());
    AboutDialog d(host);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(text(d.lblAppURL), "https://example.org/trinel");
    EXPECT_EQ(d.lblAppURL->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(d.lblAppURL, Qt::LeftButton);
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened[0], QUrl("https://example.org/trinel"));
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(setting("SelectedTab"), "1");
}

TEST_F(AboutDialogTest, MsInfoStartsTheRegisteredProgramElseSaysItIsNotAvailable)
{
    AboutDialog d(host);
    d.show();
    // registry.ini names no program yet, so the click ends in the message.
    QTest::mouseClick(d.cmdMSInfo, Qt::LeftButton);
    ASSERT_EQ(ui.texts(), std::vector<std::string>{"MS Info is not available on this PC."});
    EXPECT_TRUE(d.isVisible());
    // Enter on the focused button is that button, not OK.
    ui.messages.clear();
    press(d, Qt::Key_Tab, Qt::ControlModifier);   // the System page
    d.cmdMSInfo->setFocus();
    QTest::keyClick(d.cmdMSInfo, Qt::Key_Return);
    // Exactly one message and a dialog still open show that Return pressed this button once and
    // did not reach OK as well.
    ASSERT_EQ(ui.texts(), std::vector<std::string>{"MS Info is not available on this PC."});
    EXPECT_TRUE(d.isVisible());

    QTemporaryDir dir;
    const QString marker = dir.filePath("started");
    const QString program = dir.filePath("msinfo.sh");
    // The script leaves a marker file as the proof that it ran. The temporary stream closes at the
    // end of the statement, so the script is complete before it is started.
    std::ofstream(program.toStdString()) << "#!/bin/sh\ntouch '" << marker.toStdString() << "'\n";
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The registered path is looked up at the click, so the dialog already open finds it.
    std::ofstream(ProfilePath("registry.ini")) << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSInfo]\n"
                                               << "Path=" << program.toStdString() << "\n";
    QTest::mouseClick(d.cmdMSInfo, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 60000));   // a process of its own
    // Still the one message from before: a program that starts adds none.
    EXPECT_EQ(ui.messages.size(), 1u);
    std::remove(ProfilePath("registry.ini").c_str());
}
