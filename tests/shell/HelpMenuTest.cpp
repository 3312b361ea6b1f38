// The Help menu and the tool bar's buttons of the main window, used as a user does.
#include "ScriptedUi.h"
#include "TestHooks.h"
#include "UrlCatcher.h"

#include "dialogs/AboutDialog.h"
#include "engine/ErrorNumber.h"
#include "settings/Settings.h"
#include "shell/MainWindow.h"
#include "util/Application.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "FreshProgram.h"

#include <fstream>
#include <functional>

namespace {

// The catcher records the addresses the program asks the desktop to open, and the scripted UI
// records the messages, so a test can tell which of the two a command led to.
class HelpMenu : public ::testing::Test {
protected:
    FreshProgram program{"helptest", 1};
    ScriptedUi ui;
    UrlCatcher desktop;
};

// One colour throughout, so a single pixel from the middle is enough to recognise the icon in
// another window.
QIcon squareIcon(QColor colour)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

}

TEST_F(HelpMenu, AboutShowsTheMainWindowsIconAndRemembersThePage)
{
    MainWindow window;
    window.load();
    window.setWindowIcon(squareIcon(Qt::red));
    QRgb iconPixel = 0;
    QString caption;
    // Queued before the command is triggered, because the About box is modal and trigger() returns
    // only once it has closed. The timer fires inside the box's own event loop, where the box is
    // the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<AboutDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        caption = about->windowTitle();
        iconPixel = about->picIcon->pixmap().toImage().pixel(16, 16);
        // One Ctrl+Tab moves from the first page to the second. Closing with Esc must still store
        // the page, and the setting counts pages from 1, hence "2".
        QTest::keyClick(about, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(about, Qt::Key_Escape);
    });
    window.actions().helpAbout->trigger();
    EXPECT_EQ(caption, "About helptest");
    EXPECT_EQ(QColor(iconPixel), QColor(Qt::red));
    EXPECT_EQ(ReadIniString("About", "SelectedTab", "", SettingsFileName()), "2");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(HelpMenu, HomePageOpensTheConfiguredAddressOrSaysThereIsNone)
{
    MainWindow window;
    window.load();
    window.actions().helpHelp[1]->trigger();
    // Stops the test if there is no message, since the next lines read the first one.
    ASSERT_EQ(ui.texts(), std::vector<std::string>{"Home page is not available now."});
    EXPECT_EQ(ui.messages[0].title, "helptest");
    EXPECT_EQ(ui.messages[0].icon, platform::MsgIcon::Information);
    EXPECT_TRUE(desktop.opened.empty());

    WriteIni("Help", "HomePageAddress", "https://example.org/plot/", SettingsFileName());
    // The address was written after load(), so it has to be read from the settings when the
    // command runs.
    window.actions().helpHelp[1]->trigger();
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened[0], QUrl("https://example.org/plot/"));
    // Still the one message from the first attempt; a page that opens adds none.
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(HelpMenu, HelpOpensTheHelpPageOrSaysItIsMissing)
{
    QTemporaryDir dir;
    const std::string page = dir.filePath("helptest.html").toStdString();
    // The path is set while the file does not exist yet. The same window then finds the page once
    // it has been written, so its presence is looked up at each command.
    SetHelpFile(page);
    MainWindow window;
    window.load();
    window.actions().helpHelp[0]->trigger();
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Help is not available now."});
    std::ofstream(page) << "<html></html>\n";
    window.actions().helpHelp[0]->trigger();
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(QString::fromStdString(page)));
    // The help path is kept outside the fixture and would otherwise point later tests into a
    // folder that is removed with this one.
    SetHelpFile("");
}

// A desktop without a browser: each way to the help page or the home page
// says so and names what it could not open.
TEST_F(HelpMenu, ADesktopThatCannotOpenThePageIsToldWithItsPath)
{
    QTemporaryDir dir;
    const std::string page = dir.filePath("helptest.html").toStdString();
    std::ofstream(page) << "<html></html>\n";
    SetHelpFile(page);
    WriteIni("Help", "HomePageAddress", "https://example.org/plot/", SettingsFileName());
    // The catcher now reports failure but still records the address, which is why each case below
    // expects one opened entry as well as a message.
    desktop.refuse = true;
    MainWindow window;
    window.load();
    // how labels a failure, run carries out the command, text is the message expected and named is
    // the path or address its detail has to mention.
    struct Case {
        const char* how;
        std::function<void()> run;
        std::string text;
        std::string named;
    };
    const Case cases[] = {
        {"Help > Help", [&] { window.actions().helpHelp[0]->trigger(); }, "Help is not available now.", page},
        {"F1", [&] { QTest::keyClick(&window, Qt::Key_F1); }, "Help is not available now.", page},
        {"Help > Home Page", [&] { window.actions().helpHelp[1]->trigger(); }, "Home page is not available now.",
         "https://example.org/plot/"},
        {"the About box's link",
         [&] {
             // The click on the link has to be queued first, as helpAbout does not return while
             // the box is open.
             QTimer::singleShot(0, [] {
                 auto* about = qobject_cast<AboutDialog*>(QApplication::activeModalWidget());
                 ASSERT_NE(about, nullptr);
                 QTest::mouseClick(about->lblAppURL, Qt::LeftButton);
             });
             window.actions().helpAbout->trigger();
         },
         "Home page is not available now.", "https://example.org/plot/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Both lists are emptied for each case, so the counts and messages[0] below belong to this
        // command alone.
        ui.messages.clear();
        desktop.opened.clear();
        QApplication::setActiveWindow(&window);   // the About box had it
        c.run();
        EXPECT_EQ(desktop.opened.size(), 1u);
        ASSERT_EQ(ui.texts(), std::vector<std::string>{c.text});
        EXPECT_EQ(ui.messages[0].informativeText, "The desktop has no program that could open " + c.named + ".");
    }
    SetHelpFile("");
}

TEST_F(HelpMenu, EveryToolBarButtonRunsItsCommandByItsKey)
{
    // Set before the window loads, so the drawing of the opened file finishes without waiting.
    WriteIni("Tool", "Pause", "0", SettingsFileName());
    ResetHooks();
    QTemporaryDir dir;
    const std::string path = dir.filePath("f.dat").toStdString();
    std::ofstream(path) << "1\n";
    MainWindow window;
    window.load();
    // Commands such as Save and Reopen are enabled only while a figure is open.
    window.openDroppedFiles({QString::fromStdString(path)});
    ASSERT_NE(window.activeFigure(), nullptr);
    // key is the object name by which the button is found; menu and index pick the menu action it
    // has to run, such as 0 for Open and 3 for Reopen in mnuFileManage.
    struct Case { const char* key; const char* menu; int index; };
    const Case cases[] = {{"Open", "mnuFileManage", 0}, {"Save", "mnuFileManage", 1},  {"Print", "mnuFilePrint", 1},
                          {"Copy", "mnuEditEdit", 1},   {"Zoom+", "mnuToolZoom", 0},   {"Zoom-", "mnuToolZoom", 1},
                          {"Option", "mnuToolOption", -1}, {"Reopen", "mnuFileManage", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto* button = window.toolbar().findChild<QToolButton*>(c.key);
        ASSERT_NE(button, nullptr);
        // Listens to the menu's action, not to the button, so a count of 1 shows that both run the
        // same command and that one click runs it once.
        QSignalSpy ran(window.actions().menuItem(c.menu, c.index), &QAction::triggered);
        // A command that shows a modal dialog gets it closed again.
        QTimer::singleShot(0, [] {
            // Queued before the click, which would not return while a modal dialog is open. If the
            // command shows none, there is nothing to close.
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(ran.count(), 1);
    }
    // Pause only changes its own pressed state; Stop releases it and asks the drawing to end.
    window.setCommandState(CommandState::Drawing);
    // No drawing is running; the state was only set by hand, so that the two buttons can be tried
    // and their effect read from ErrorNumber.
    auto* pause = window.toolbar().findChild<QToolButton*>("Pause");
    auto* stop = window.toolbar().findChild<QToolButton*>("Stop");
    // ErrorNumber is global, so it is cleared first to show what each button does to it.
    ErrorNumber = 0;
    ui.messages.clear();
    QTest::mouseClick(pause, Qt::LeftButton);
    EXPECT_TRUE(window.pauseButtonDown());
    EXPECT_EQ(ErrorNumber, 0);
    EXPECT_TRUE(ui.messages.empty());
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_FALSE(window.pauseButtonDown());
    EXPECT_EQ(ErrorNumber, 1);
    // Clears the stop request, which would otherwise remain for whatever draws next.
    ErrorNumber = 0;
    window.setCommandState(CommandState::NoFigure);
}
