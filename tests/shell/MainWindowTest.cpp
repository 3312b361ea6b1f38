/*
 * Runs a real main window through its menu and tool bar actions and checks the results from
 * outside: captions, check marks, enabled states, geometry, message boxes and the settings file.
 * Each test builds its own window and calls load() before using its actions, because load() turns
 * the stored settings into the state of the window. The settings file also links windows to one
 * another: values written before load() steer the start, and values written by one window are read
 * by the next. Where something happens only in response to events, the tests run the event loop
 * before they look.
 */
#include "ScriptedUi.h"
#include "TestHooks.h"

#include "settings/Settings.h"
#include "platform/PrinterSurface.h"
#include "shell/MainWindow.h"
#include "shell/StatusPanels.h"
#include "util/Application.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QMdiSubWindow>
#include <QMdiArea>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "ErrorOf.h"
#include "FreshProgram.h"

#include <algorithm>
#include <functional>

namespace {

// A new fixture object is made for each test. The windows are locals of the test bodies, so they
// are created after the program settings and the scripted ui and are gone before either of these
// is destroyed.
class MainWindowTest : public ::testing::Test {
protected:
    // The name turns up again in the window title, the Exit entry and the message titles, and 193
    // is the number expected after "Rev.", so changing either means changing those checks too.
    FreshProgram program{"shelltest", 193};

    // Takes the entries in menu order, hidden ones included, and writes "-" for a separator. One
    // list comparison then covers texts, order and grouping at once.
    static QStringList captions(QMenu* menu)
    {
        QStringList result;
        for (QAction* action : menu->actions())
            result << (action->isSeparator() ? QString("-") : action->text());
        return result;
    }

    ScriptedUi ui;
};

// The menus are compared as whole lists, so an entry that is added, dropped or moved must be
// changed here too. The ampersands mark the keyboard mnemonics and are compared with the rest.
TEST_F(MainWindowTest, MenusAndToolBarAreComplete)
{
    MainWindow window;
    window.load();

    EXPECT_EQ(window.windowTitle(), "shelltest Ver.3.1 Rev.193");
    QStringList top;
    for (QAction* action : window.menuBar()->actions())
        top << action->text();
    EXPECT_EQ(top, (QStringList{"&File", "&Edit", "&Tool", "&Window", "&Help"}));
    // The empty texts between the last two separators are the recent-file entries: they are in the
    // menu from the start and have no caption while the recent list is empty.
    EXPECT_EQ(captions(window.menus().file),
              (QStringList{"&Open...", "&Save", "Save &As...", "R&eopen", "-", "P&rinter Setup...",
                           "&Print...", "Expor&t Picture...", "-", "", "", "", "", "", "-", "E&xit shelltest"}));
    EXPECT_EQ(captions(window.menus().edit), (QStringList{"Cu&t", "&Copy All", "&Paste"}));
    EXPECT_EQ(captions(window.menus().tool),
              (QStringList{"&Tool Bar", "&Status Bar", "-", "Mouse Scrol&l", "Mouse Selec&t", "Zoom&+",
                           "Zoom&-", "&Fit", "Zoom to Selectio&n", "&Actual Size", "&Back", "For&ward", "-", "&Pause", "&Resize", "-", "&Option..."}));
    EXPECT_EQ(captions(window.menus().window),
              (QStringList{"&Cascade", "&Tile Vertical", "Tile &Horizontal", "&Arrange Icon"}));
    EXPECT_EQ(captions(window.menus().help), (QStringList{"&Help", "Home &Page", "-", "&About..."}));

    // 14 keyed buttons, each with an icon that is not blank.
    int buttons = 0;
    for (QAction* action : window.toolbar().actions()) {
        if (action->isSeparator())
            continue;
        ++buttons;
        // A pixmap can exist and still be fully transparent, so the null check alone proves
        // little. More than 40 pixels must show something, out of 576 when the icon is rendered at
        // 24 x 24.
        const QImage icon = action->icon().pixmap(24, 24).toImage();
        ASSERT_FALSE(icon.isNull());
        int painted = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                painted += qAlpha(icon.pixel(x, y)) > 0;
        EXPECT_GT(painted, 40) << action->text().toStdString();
    }
    EXPECT_EQ(buttons, 14);
    EXPECT_EQ(window.toolbar().objectName(), "Toolbar1");
    // findChild() looks the button up by its object name, not by its caption.
    EXPECT_NE(window.toolbar().findChild<QToolButton*>("Zoom+"), nullptr);
    EXPECT_EQ(window.statusBar()->objectName(), "StatusBar1");
    EXPECT_FALSE(window.status().text("sbrDate").isEmpty());
    EXPECT_FALSE(window.status().text("sbrTime").isEmpty());
    EXPECT_EQ(window.status().text("sbrNum"), "NUM");
}

// Nothing is stored beforehand, so the values seen here are the defaults that load() falls back
// on. With no figure open, Print is disabled while Printer Setup stays enabled.
TEST_F(MainWindowTest, FirstLoadIsInNoFigureWithTheDefaults)
{
    MainWindow window;
    window.load();
    auto& a = window.actions();
    EXPECT_TRUE(a.fileManage[0]->isEnabled());
    EXPECT_FALSE(a.fileManage[1]->isEnabled());
    EXPECT_FALSE(a.filePrint[1]->isEnabled());
    EXPECT_TRUE(a.filePrint[0]->isEnabled());
    EXPECT_FALSE(a.buttonStop->isEnabled());
    EXPECT_FALSE(a.windowMenu->isEnabled());
    EXPECT_TRUE(a.toolPause->isChecked());
    EXPECT_TRUE(a.toolResize->isChecked());
    EXPECT_TRUE(a.toolBar[0]->isChecked());
    EXPECT_TRUE(a.toolBar[1]->isChecked());   // the status bar too
    EXPECT_TRUE(a.buttonScroll->isChecked());
    // Of the two mouse entries only the one that would change the mode is shown: in Scroll mode,
    // stored as 0, entry 0 is hidden and entry 1 is offered.
    EXPECT_FALSE(a.toolMouseOperation[0]->isVisible());
    EXPECT_TRUE(a.toolMouseOperation[1]->isVisible());
    const std::string file = SettingsFileName();
    EXPECT_EQ(ReadIniString("Tool", "MouseOperation", "", file), "0");
    // The built-in printer's A4 paper, portrait, once the window has
    // painted: the printer is asked only then.
    EXPECT_EQ(ReadIniString("Obj", "Width", "", file), "");
    // qWaitFor() runs the event loop, which is what lets the window paint. It returns as soon as
    // the key is filled; the 10 seconds are only the limit. The check for an empty value has to
    // come before it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ReadIniString("Obj", "Width", "", file).empty(); }, 10000));
    EXPECT_EQ(ReadIniString("Obj", "Width", "", file), "210");
    EXPECT_EQ(ReadIniString("Obj", "Height", "", file), "297");
}

TEST_F(MainWindowTest, ALandscapePrinterSwapsThePaper)
{
    WriteIni("Tool", "MouseOperation", "7", SettingsFileName());   // not an operation: Scroll
    MainWindow window;
    // Orientation 2 is landscape. It is set before load() so that the first paper size written is
    // already turned: 210 x 297 becomes Width 297 and Height 210.
    window.currentPrinter().setOrientation(2);
    window.load();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ReadIniString("Obj", "Width", "", SettingsFileName()).empty(); }, 10000));
    EXPECT_EQ(ReadIniString("Obj", "Width", "", SettingsFileName()), "297");
    EXPECT_EQ(ReadIniString("Obj", "Height", "", SettingsFileName()), "210");
    EXPECT_TRUE(window.actions().buttonScroll->isChecked());
    // The 7 is replaced in the file as well, so the next start reads a valid operation.
    EXPECT_EQ(ReadIniString("Tool", "MouseOperation", "", SettingsFileName()), "0");
}

TEST_F(MainWindowTest, AFirstRunThenExitLeavesTheClassicKeys)
{
    {
        // The inner scope destroys the window before the file is read, so whatever is written on
        // closing is already there.
        MainWindow window;
        window.load();
        window.close();
    }
    // The file is read as plain text because ReadIniString() with an empty default cannot tell a
    // missing key from an empty one, and "0=" and "4=" are expected to be present but empty.
    QFile file(QString::fromStdString(ProfilePath(SettingsFileName())));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (const char* line : {"[Tool]", "MouseOperation=0", "[Obj]", "Width=210", "Height=297", "[mdiMain]",
                             "State=0", "[RecentPath]", "0=", "4="})
        EXPECT_TRUE(text.split('\n').contains(line)) << line << "\n" << text.toStdString();
}

TEST_F(MainWindowTest, WithResizeUncheckedTheWindowReturnsToItsPlacement)
{
    MainWindow window;
    window.load();
    window.setGeometry(120, 90, 700, 500);
    QCoreApplication::processEvents();
    // The size is read back after the events have run instead of being taken as 700 x 500, since a
    // window system may adjust what was asked for.
    const QSize kept = window.size();
    window.actions().toolResize->trigger();   // unchecked: this placement is kept
    EXPECT_EQ(ReadIniString("Tool", "Resize", "", SettingsFileName()), "0");
    window.resize(400, 300);
    // Two rounds of events: the window may answer the resize with a correction of its own, and
    // that has to be delivered before the size is compared.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.size(), kept);
    window.showMaximized();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Maximizing counts as a change of placement too, so with Resize unchecked it must be undone,
    // back to the size that was kept.
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.size(), kept);
    window.actions().toolResize->trigger();   // checked again: sizes stay
    window.resize(400, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(400, 300));
}

// The drawing state is set directly, so neither a figure nor a drawing is needed. The recent
// entries are checked before and after, which shows that the state is what disables them.
TEST_F(MainWindowTest, DrawingStateLeavesOnlyPauseResizeStopAndPause)
{
    // A full recent list: a hidden entry would read as disabled whatever its state.
    for (int i = 0; i < 5; ++i)
        WriteIni("RecentPath", std::to_string(i), "/data/" + std::to_string(i) + ".dat", SettingsFileName());
    MainWindow window;
    window.load();
    auto& a = window.actions();
    // The entries are filled from the stored list by load(). Asserting that they are visible
    // proves the preparation worked before their enabled state is judged.
    for (QAction* entry : a.fileRecentPath) {
        ASSERT_TRUE(entry->isVisible());
        EXPECT_TRUE(entry->isEnabled()) << entry->text().toStdString();
    }
    window.setCommandState(CommandState::Drawing);
    for (QAction* entry : a.fileRecentPath)
        EXPECT_FALSE(entry->isEnabled()) << entry->text().toStdString();
    EXPECT_TRUE(a.toolPause->isEnabled());
    EXPECT_TRUE(a.toolResize->isEnabled());
    EXPECT_TRUE(a.buttonStop->isEnabled());
    EXPECT_TRUE(a.buttonPause->isEnabled());
    EXPECT_FALSE(a.fileManage[0]->isEnabled());
    EXPECT_FALSE(a.toolOption->isEnabled());
    EXPECT_TRUE(a.fileExit->isEnabled());
}

// Three windows use one settings file in turn, the first two in scopes of their own so that each
// is gone before the next one loads. What a later window shows can therefore only come from the
// file.
TEST_F(MainWindowTest, ToolTogglesAreWrittenAtOnce)
{
    {
        MainWindow window;
        window.load();
        window.actions().toolBar[1]->trigger();   // the status bar alone first
        EXPECT_FALSE(window.statusBar()->isVisible());
        EXPECT_TRUE(window.toolbar().isVisible());
        EXPECT_EQ(ReadIniString("Tool", "StatusBar", "", SettingsFileName()), "0");
        // The default "unset" comes back only when the key is absent, so this shows that switching
        // the status bar did not write the tool bar's key as well.
        EXPECT_EQ(ReadIniString("Tool", "ToolBar", "unset", SettingsFileName()), "unset");
        window.actions().toolMouseOperation[1]->trigger();
        EXPECT_EQ(ReadIniString("Tool", "MouseOperation", "", SettingsFileName()), "1");
        EXPECT_TRUE(window.selectMode());
        // The menu entry was triggered, not the button, so the two buttons have to follow the
        // mode.
        EXPECT_TRUE(window.actions().buttonSelect->isChecked());
        EXPECT_FALSE(window.actions().buttonScroll->isChecked());
    }
    {
        MainWindow second;
        second.load();
        // The bar and its check mark are tested separately, since one could be restored without
        // the other.
        EXPECT_FALSE(second.statusBar()->isVisible());
        EXPECT_FALSE(second.actions().toolBar[1]->isChecked());
        EXPECT_TRUE(second.toolbar().isVisible());
        EXPECT_TRUE(second.actions().toolBar[0]->isChecked());
        EXPECT_TRUE(second.actions().buttonSelect->isChecked());
        EXPECT_TRUE(second.selectMode());
        second.actions().toolBar[0]->trigger();
        second.actions().toolBar[1]->trigger();   // shown again
        second.actions().toolPause->trigger();
        EXPECT_FALSE(second.toolbar().isVisible());
        EXPECT_TRUE(second.statusBar()->isVisible());
        EXPECT_EQ(ReadIniString("Tool", "ToolBar", "", SettingsFileName()), "0");
        // A bar that is shown is stored as -1 and a hidden one as 0. The third window below proves
        // that -1 is read back as shown.
        EXPECT_EQ(ReadIniString("Tool", "StatusBar", "", SettingsFileName()), "-1");
        EXPECT_EQ(ReadIniString("Tool", "Pause", "", SettingsFileName()), "0");
        // The pressed Scroll button, clicked twice, keeps Scroll mode.
        second.actions().buttonScroll->trigger();
        // Triggering a checkable action normally flips it, so this second click is the one that
        // could leave neither button pressed.
        second.actions().buttonScroll->trigger();
        EXPECT_FALSE(second.selectMode());
        EXPECT_TRUE(second.actions().buttonScroll->isChecked());
        EXPECT_FALSE(second.actions().buttonSelect->isChecked());
        EXPECT_EQ(ReadIniString("Tool", "MouseOperation", "", SettingsFileName()), "0");
    }
    MainWindow third;
    third.load();
    EXPECT_FALSE(third.toolbar().isVisible());
    EXPECT_TRUE(third.statusBar()->isVisible());
    EXPECT_FALSE(third.actions().toolPause->isChecked());
    EXPECT_TRUE(third.actions().buttonScroll->isChecked());
}

// Each command is called with an index outside its range, such as 4 for the window arrangement,
// whose four menu entries are numbered 0 to 3. An unknown index has to raise error 51 and not pass
// silently.
TEST_F(MainWindowTest, CommandsWithoutACaseRaiseTheInternalError)
{
    MainWindow window;
    window.load();
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"file", [&] { window.fileManage(static_cast<FileCommand>(4)); }},       {"print", [&] { window.filePrint(3); }},
        {"edit", [&] { window.editEdit(3); }},         {"mouse", [&] { window.toolMouseOperation(2); }},
        {"zoom", [&] { window.toolZoom(-1); }},        {"arrange", [&] { window.windowArrange(4); }},
        {"help", [&] { window.helpHelp(2); }},
    };
    // The name is streamed into the check so that a failure tells which command it was.
    for (const auto& [name, command] : commands)
        EXPECT_EQ(errorOf(command), 51) << name;
    // The refused mouse operation 2 must not have reached the file: the 0 from load() still
    // stands.
    EXPECT_EQ(ReadIniString("Tool", "MouseOperation", "", SettingsFileName()), "0");
}

TEST_F(MainWindowTest, HelpCommandsSayWhatIsNotThere)
{
    MainWindow window;
    window.load();
    // A path inside a folder that does not exist makes sure that the help file cannot be found.
    SetHelpFile((QDir::tempPath() + "/no such folder/shelltest.html").toStdString());
    window.actions().helpHelp[0]->trigger();
    window.actions().helpHelp[1]->trigger();   // no home page address is set
    // This has to be an ASSERT, as the next lines index the list.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Help is not available now.");
    EXPECT_EQ(ui.messages[1].text, "Home page is not available now.");
    for (const auto& message : ui.messages) {
        EXPECT_EQ(message.title, "shelltest");
        EXPECT_EQ(message.icon, platform::MsgIcon::Information);
        EXPECT_EQ(message.buttons, platform::MsgButtons::Ok);
    }
    // The help file is set through a free function and not on the window, so it is reset here for
    // tests that run later in the same process.
    SetHelpFile("");
}

TEST_F(MainWindowTest, TheWindowMenuTilesAndLinesUpTheFigureWindows)
{
    // Pause is checked by default. It is turned off before load() so that opening the three files
    // cannot wait at a pause.
    WriteIni("Tool", "Pause", "0", SettingsFileName());
    ResetHooks();
    QTemporaryDir data;
    QStringList paths;
    for (const char* name : {"a.dat", "b.dat", "c.dat"}) {
        paths << data.filePath(name);
        QFile file(paths.back());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1\n");
    }
    MainWindow window;
    window.load();
    window.resize(900, 700);
    window.openDroppedFiles(paths);
    // The list is taken once, so figures[0] to figures[2] mean the same windows throughout,
    // whichever is activated or minimised later.
    const QList<QMdiSubWindow*> figures = window.mdiArea().subWindowList();
    ASSERT_EQ(figures.size(), 3);
    const QSize area = window.mdiArea().viewport()->size();
    // Returns the frames sorted from top to bottom, then from left to right, because the test does
    // not prescribe which figure gets which place.
    auto geometries = [&] {
        std::vector<QRect> rects;
        for (QMdiSubWindow* sub : figures)
            rects.push_back(sub->geometry());
        std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) {
            return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left());
        });
        return rects;
    };

    window.actions().windowArrange[1]->trigger();   // "&Tile Vertical": one above another
    auto rects = geometries();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_EQ(rects[i].left(), 0);
        EXPECT_EQ(rects[i].width(), area.width());
        // QRect::bottom() is top + height - 1, so windows that touch without overlapping start at
        // the previous bottom() + 1. In an area 600 high with equal shares, the tops are 0, 200
        // and 400 and the bottoms 199, 399 and 599.
        EXPECT_EQ(rects[i].top(), i == 0 ? 0 : rects[i - 1].bottom() + 1);
    }
    // The last window must reach the edge even if the height does not divide by three: with 601,
    // one of the windows has to be a pixel higher.
    EXPECT_EQ(rects.back().bottom() + 1, area.height());

    window.actions().windowArrange[2]->trigger();   // "Tile &Horizontal": side by side
    rects = geometries();
    // Sorted again by the left edge alone, so that a wrong top shows up as a wrong top and does
    // not also upset the order.
    std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_EQ(rects[i].top(), 0);
        EXPECT_EQ(rects[i].height(), area.height());
        EXPECT_EQ(rects[i].left(), i == 0 ? 0 : rects[i - 1].right() + 1);
    }
    EXPECT_EQ(rects.back().right() + 1, area.width());

    // "&Arrange Icon" lines the minimised ones up along the bottom edge and
    // leaves the other where it is.
    figures[0]->showMinimized();
    figures[2]->showMinimized();
    figures[0]->move(200, 60);   // dragged away from where the frame put them
    figures[2]->move(90, 30);
    // Taken after the other two were minimised, so that only the effect of the arrange command is
    // measured.
    const QRect kept = figures[1]->geometry();
    window.actions().windowArrange[3]->trigger();
    const QRect first = figures[0]->geometry();
    const QRect third = figures[2]->geometry();
    EXPECT_EQ(first.bottom() + 1, area.height());
    EXPECT_EQ(third.bottom() + 1, area.height());
    EXPECT_EQ(std::min(first.left(), third.left()), 0);
    // Either icon may come first, so the smaller and the larger left edge are compared. With icons
    // 160 wide, one stands at 0 and the other directly beside it at 160.
    EXPECT_EQ(std::max(first.left(), third.left()), first.width());
    EXPECT_EQ(figures[1]->geometry(), kept);
}

}

// Without an X server (offscreen, as on Wayland) the key events tell the
// Num Lock state; synthetic ones, which carry none, are passed over.
TEST_F(MainWindowTest, NumLockPanelFollowsTheKeyboardsLockState)
{
    MainWindow window;
    window.load();
    // Sends one key event to the window, refreshes the panels at once instead of waiting for them
    // to update by themselves, and returns what the panel then shows. A scan code of 0 marks the
    // event as synthetic.
    auto key = [&](QEvent::Type type, quint32 scanCode, quint32 nativeModifiers) {
        QKeyEvent event(type, Qt::Key_5, Qt::KeypadModifier, scanCode, Qt::Key_5, nativeModifiers, "5");
        QCoreApplication::sendEvent(&window, &event);
        window.status().refresh();
        return window.status().numLockShown();
    };
    EXPECT_TRUE(key(QEvent::KeyPress, 84, 0x10));    // Mod2: Num Lock on
    EXPECT_FALSE(key(QEvent::KeyRelease, 84, 0x00));
    EXPECT_FALSE(key(QEvent::KeyPress, 0, 0x00));    // synthetic
    EXPECT_TRUE(key(QEvent::KeyPress, 84, 0x11));    // with Shift
    // This is the case that tells the difference: its modifiers 0x00 would mean off if they were
    // believed, yet the panel stays on because the event is passed over.
    EXPECT_TRUE(key(QEvent::KeyPress, 0, 0x00));
    EXPECT_EQ(window.status().text("sbrNum"), "NUM");
}
