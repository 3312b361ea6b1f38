/*
 * Drives the main window through opening, dropping, saving, reopening and closing figure files.
 * ScriptedUi supplies the file names for the dialogs and records the messages, while Hooks()
 * counts the module's opens and draws and lets a test step into them. A typical test writes files
 * to its temporary folder, triggers a menu action or calls openDroppedFiles, and then compares
 * counters, messages and action states. File names must be queued before the command that asks for
 * them, and hooks set before the call they are to see.
 */
#include "ScriptedUi.h"
#include "TestHooks.h"

#include "figure/FigureWindow.h"
#include "platform/PictureBox.h"
#include "settings/Settings.h"
#include "shell/MainWindow.h"
#include "shell/RecentPaths.h"
#include "util/Application.h"
#include "util/AppError.h"
#include "util/CommandLine.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QDropEvent>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "FreshProgram.h"

#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FigureFilesTest : public ::testing::Test {
protected:
    // First member, so the program's surroundings are set up before the temporary folder and the
    // scripted dialogs and outlive them.
    FreshProgram program{"filetest", 1};

    void SetUp() override
    {
        // Done before any test loads a window. The hooks must be cleared because their lambdas
        // refer to local variables of the test that set them, and because the counters are
        // compared with absolute numbers.
        WriteIni("Tool", "Pause", "0", SettingsFileName());
        ResetHooks();
    }

    // An existing file of that name is emptied and rewritten in place, so it remains the same file
    // on disk; the reopen test relies on this. The stream is a temporary and is closed before the
    // path is returned.
    std::string file(const char* name, const std::string& text = "1 2\n")
    {
        const std::string path = data.filePath(name).toStdString();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static int shown(const MainWindow& window)
    {
        // subWindowList() also returns hidden windows, so only the visible ones are counted.
        int count = 0;
        for (QMdiSubWindow* sub : window.mdiArea().subWindowList())
            count += sub->isVisible();
        return count;
    }

    QTemporaryDir data;
    ScriptedUi ui;
};

TEST_F(FigureFilesTest, OpenFromTheDialogDrawsTheFileInItsOwnWindow)
{
    MainWindow window;
    window.load();
    // The comment line and the leading blanks are there to be removed: the module must receive
    // just "1 2\n".
    const std::string path = file("mesh one.dat", "# a comment\n  1 2\n");
    ui.fileNames.push_back(path);
    window.actions().fileManage[0]->trigger();

    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].title, "Open");
    EXPECT_EQ(ui.fileDialogs[0].fileName, "*.dat");
    EXPECT_EQ(ui.fileDialogs[0].defaultExt, "dat");
    EXPECT_EQ(ui.fileDialogs[0].filter, "Input Files (*.dat)|*.dat|All Files (*.*)|*.*|");
    EXPECT_EQ(Hooks().lastOpened, "1 2\n");
    EXPECT_EQ(Hooks().draws, 1);
    ASSERT_NE(window.activeFigure(), nullptr);
    EXPECT_EQ(window.activeFigure()->Path(), path);
    EXPECT_EQ(window.openFigureCount(), 1);
    EXPECT_TRUE(window.actions().fileManage[3]->isEnabled());   // Idle
    EXPECT_EQ(window.recentPaths().paths()[0], path);
    EXPECT_TRUE(window.actions().fileRecentPath[4]->isVisible());   // the menu shows it at once
    // The newest path is paths()[0], but the menu fills from its last entry upwards: a single path
    // sits at entry 4, and with two the newest is at 3.
    EXPECT_EQ(RecentEntryPath(window.actions(), 4), path);
    EXPECT_TRUE(ui.messages.empty());
    // The picture is the paper, and the view starts at its bottom-left corner.
    FigureWindow& figure = *window.activeFigure();
    EXPECT_EQ(figure.picMain().image().size(), QSize(794, 1123));
    EXPECT_EQ(figure.picMain().x(), 0);
    // The picture's lower edge must meet the lower edge of the view. With the vertical scroll bar
    // showing, the bar's height is taken as the height of the view. QWidget:: asks for the
    // widget's own height in pixels.
    EXPECT_EQ(figure.picMain().y() + figure.picMain().QWidget::height(),
              figure.vScroll().isVisible() ? figure.vScroll().height() : figure.QWidget::height());
}

TEST_F(FigureFilesTest, ACancelledDialogEndsTheCommandSilently)
{
    MainWindow window;
    window.load();
    // No file name is queued, which makes the dialog return as cancelled.
    window.actions().fileManage[0]->trigger();
    EXPECT_EQ(Hooks().opens, 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FigureFilesTest, BadFilesGiveOneMessageAndNoWindow)
{
    MainWindow window;
    window.load();
    const std::string missing = data.filePath("gone.dat").toStdString();
    const std::string empty = file("empty.dat", "");
    // The length is given because the text contains null characters: 1 + 3 + 2 + 1 = 7. The
    // literal is split so that the E is not read as another digit of the \x7f escape.
    const std::string binary = file("binary.dat", std::string("\x7f" "ELF\0\0\x01", 7));
    // Each path is dropped on its own, so one failure cannot hide the next: four paths, three
    // messages.
    for (const auto& path : {missing, empty, binary, data.path().toStdString()})
        window.openDroppedFiles({QString::fromStdString(path)});
    // The folder is skipped; the missing file cannot be opened.
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{"Can't open " + missing, "Error occured.", "Error occured."}));
    EXPECT_EQ(shown(window), 0);
    EXPECT_EQ(window.openFigureCount(), 0);
    // The busy pointer must be put back on the failing paths too.
    EXPECT_EQ(ui.pointer(), platform::Pointer::Default);
    EXPECT_FALSE(window.actions().fileManage[1]->isEnabled());   // still NoFigure
}

TEST_F(FigureFilesTest, DroppedFilesOpenInOrderEachInItsWindow)
{
    MainWindow window;
    window.load();
    const std::string first = file("first.dat", "first\n");
    const std::string second = file("second.dat", "second\n");
    std::vector<std::string> order;
    // lastOpened is already filled when the hook runs, so this records the text of each file in
    // the order the module got it.
    Hooks().open = [&](const std::string&) { order.push_back(Hooks().lastOpened); };
    // Dropped from a file manager: a folder and two files.
    QMimeData dragged;
    dragged.setUrls({QUrl::fromLocalFile(data.path()), QUrl::fromLocalFile(QString::fromStdString(first)),
                     QUrl::fromLocalFile(QString::fromStdString(second))});
    // The events go straight to the window without a real drag, and isAccepted() tells whether it
    // would take the drop.
    auto enter = [&] {
        QDragEnterEvent event(QPoint(200, 200), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
        return event.isAccepted();
    };
    auto drop = [&] {
        QDropEvent event(QPointF(200, 200), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    };
    window.setCommandState(CommandState::Drawing);   // no drop while a drawing runs
    EXPECT_FALSE(enter());
    // Sent although the enter was refused: the drop itself must open nothing while a drawing runs.
    drop();
    EXPECT_TRUE(order.empty());
    window.setCommandState(CommandState::NoFigure);
    EXPECT_TRUE(enter());
    drop();
    EXPECT_EQ(order, (std::vector<std::string>{"first\n", "second\n"}));
    EXPECT_EQ(Hooks().draws, 2);
    EXPECT_EQ(shown(window), 2);
    EXPECT_EQ(window.activeFigure()->Path(), second);

    // The Window menu lists both, the active one checked.
    emit window.menus().window->aboutToShow();
    QStringList listed;
    for (QAction* action : window.menus().window->actions()) {
        // The windowList property marks the entries made for windows. Only the text up to the
        // first blank is kept, which is the numbered shortcut such as "&1".
        if (action->property("windowList").toBool() && !action->isSeparator())
            listed << (action->isChecked() ? "*" : "") + action->text().section(' ', 0, 0);
    }
    EXPECT_EQ(listed, (QStringList{"&1", "*&2"}));
}

TEST_F(FigureFilesTest, ARecentEntryWhoseFileWasDeletedLeavesTheMenu)
{
    const std::string kept = file("kept.dat");
    const std::string doomed = file("doomed.dat");
    {
        // This window lives in its own block so that it is closed and destroyed before the next
        // one loads; the recent paths reach the second window through the stored settings.
        MainWindow window;
        window.load();
        window.openDroppedFiles({QString::fromStdString(kept), QString::fromStdString(doomed)});
        window.close();
    }
    QFile::remove(QString::fromStdString(doomed));
    // Only messages from the second window are to be compared.
    ui.messages.clear();

    MainWindow window;
    window.load();
    EXPECT_EQ(RecentEntryPath(window.actions(), 3), doomed);   // newest on top
    window.actions().fileRecentPath[3]->trigger();
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Can't open " + doomed});
    EXPECT_FALSE(window.actions().fileRecentPath[3]->isVisible());
    // Entries fill from the bottom, so dropping the newest at 3 leaves kept where it was, at 4.
    EXPECT_EQ(RecentEntryPath(window.actions(), 4), kept);
    window.actions().fileRecentPath[4]->trigger();
    EXPECT_EQ(window.activeFigure()->Path(), kept);
}

TEST_F(FigureFilesTest, SaveAsWritesTheChosenFileAndSaveKeepsTheOpenedOne)
{
    MainWindow window;
    window.load();
    const std::string path = file("orig.dat");
    window.openDroppedFiles({QString::fromStdString(path)});
    std::vector<std::string> saved;
    // Records the paths only; no file is written by this hook.
    Hooks().save = [&](const std::string& target) { saved.push_back(target); };

    const std::string other = data.filePath("copy.dat").toStdString();
    ui.fileNames.push_back(other);
    window.actions().fileManage[2]->trigger();
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].title, "Save As");
    EXPECT_EQ(ui.fileDialogs[0].fileName, path);
    EXPECT_TRUE(ui.fileDialogs[0].promptOverwrite);
    // Save after Save As still goes to orig.dat, so Save As must not change the figure's path.
    window.actions().fileManage[1]->trigger();
    EXPECT_EQ(saved, (std::vector<std::string>{other, path}));
    EXPECT_EQ(Hooks().opens, 3);   // opened, then read again before each save
}

TEST_F(FigureFilesTest, APathThatIsNoLongerAFileFailsWithoutWaiting)
{
    MainWindow window;
    window.load();
    const std::string path = file("a.dat");
    window.openDroppedFiles({QString::fromStdString(path)});
    std::vector<std::string> saved;
    Hooks().save = [&](const std::string& target) { saved.push_back(target); };

    // The file becomes a FIFO that no one writes: Reopen and Save must not wait for one.
    QFile::remove(QString::fromStdString(path));
    // Opening a FIFO for reading normally blocks until someone opens it for writing, so a plain
    // open would hang the test here.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // Reopen and Save each give one message; the Reopen through the link below makes the third.
    window.actions().fileManage[3]->trigger();
    window.actions().fileManage[1]->trigger();
    // ... or a link to an endless device.
    QFile::remove(QString::fromStdString(path));
    // The path now leads to a device whose data never ends, so reading up to the end of the file
    // would never return.
    ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
    window.actions().fileManage[3]->trigger();
    EXPECT_EQ(ui.texts(), std::vector<std::string>(3, "Error occured."));

    // Save As into a FIFO is refused before the save hook sees it.
    QFile::remove(QString::fromStdString(path));
    // The figure's own file is a regular one again, so that the read before the save succeeds and
    // only the chosen target can be refused.
    file("a.dat");
    const std::string fifo = data.filePath("fifo.dat").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ui.fileNames.push_back(fifo);
    window.actions().fileManage[2]->trigger();
    EXPECT_EQ(ui.texts(), std::vector<std::string>(4, "Error occured."));
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(ui.pointer(), platform::Pointer::Default);
}

TEST_F(FigureFilesTest, ALongReadKeepsTheWindowsServedAndTheBusyPointer)
{
    MainWindow window;
    window.load();
    std::string notes;
    // Over 9 MB of comment lines: much to read, yet only "1 2\n" is left for the module.
    while (notes.size() < (9u << 20))
        notes += "# a note that only makes the file long, line after line after line\n";
    const std::string path = file("long.dat", notes + "1 2\n");
    bool timerRan = false, ranDuringRead = false;
    platform::Pointer pointerDuringRead = platform::Pointer::Default;
    // A zero timer fires only when events are processed. Nothing in the test does that before the
    // open hook runs, so timerRan being true there means that the read itself kept events going.
    QTimer::singleShot(0, [&] { timerRan = true; });
    Hooks().open = [&](const std::string&) {
        ranDuringRead = timerRan;
        pointerDuringRead = ui.pointer();
    };
    window.openDroppedFiles({QString::fromStdString(path)});
    EXPECT_EQ(Hooks().lastOpened, "1 2\n");
    EXPECT_TRUE(ranDuringRead);
    EXPECT_EQ(pointerDuringRead, platform::Pointer::ArrowHourglass);
}

TEST_F(FigureFilesTest, ClosingWindowsReusesSlotsAndSwitchesCommandStates)
{
    MainWindow window;
    window.load();
    window.openDroppedFiles({QString::fromStdString(file("a.dat")), QString::fromStdString(file("b.dat"))});
    // The names in braces are evaluated and opened from left to right, so a.dat has slot 0.
    FigureWindow* first = window.figures().existing(0);
    ASSERT_NE(first, nullptr);
    // The parent is the MDI sub-window. Closing it frees the slot but keeps the FigureWindow
    // object, which is why first can still be used below.
    first->parentWidget()->close();
    EXPECT_EQ(window.openFigureCount(), 1);
    EXPECT_TRUE(window.actions().fileManage[1]->isEnabled());   // Idle
    window.openDroppedFiles({QString::fromStdString(file("c.dat"))});
    // The lowest free slot is taken again with the same object, now showing c.dat, although b.dat
    // is still open in the next one.
    EXPECT_EQ(window.figures().existing(0), first);
    EXPECT_EQ(first->Path(), data.filePath("c.dat").toStdString());
    window.mdiArea().closeAllSubWindows();
    EXPECT_EQ(window.openFigureCount(), 0);
    EXPECT_FALSE(window.actions().fileManage[1]->isEnabled());   // NoFigure
}

TEST_F(FigureFilesTest, TheCommandLineIsOnePath)
{
    const std::string path = file("with blanks in it.dat");
    // The path is given without quotes; its blanks must not split it into several arguments.
    SetCommandLine(path);
    MainWindow window;
    window.load();
    EXPECT_EQ(Hooks().draws, 1);
    ASSERT_NE(window.activeFigure(), nullptr);
    EXPECT_EQ(window.activeFigure()->Path(), path);
    // The command line is kept outside the window, so a later test would open this file if it
    // stayed set.
    SetCommandLine("");
}

TEST_F(FigureFilesTest, ARelativeCommandLinePathIsKeptAbsolute)
{
    const std::string path = file("mesh.dat");
    const QString before = QDir::currentPath();
    // Changes the folder for the whole process, so it is set back at the end, after the window is
    // gone.
    QDir::setCurrent(data.path());
    SetCommandLine("./mesh.dat");
    {
        MainWindow window;
        window.load();
        ASSERT_NE(window.activeFigure(), nullptr);
        // Both sides are made canonical because the absolute path may still contain "./" or pass
        // through a link and yet name the same file.
        EXPECT_EQ(QFileInfo(QString::fromStdString(window.activeFigure()->Path())).canonicalFilePath(),
                  QFileInfo(QString::fromStdString(path)).canonicalFilePath());
        EXPECT_TRUE(QFileInfo(QString::fromStdString(window.recentPaths().paths()[0])).isAbsolute());
    }
    SetCommandLine("");
    QDir::setCurrent(before);
}

TEST_F(FigureFilesTest, PlacementsSurviveARestart)
{
    {
        MainWindow window;
        window.load();
        window.setGeometry(100, 80, 640, 480);
        window.openDroppedFiles({QString::fromStdString(file("a.dat"))});
        // The state is stored when the main window closes, and a maximized figure is written as
        // "2".
        qobject_cast<QMdiSubWindow*>(window.activeFigure()->parentWidget())->showMaximized();
        window.close();
    }
    EXPECT_EQ(ReadIniString("frmFigure", "State", "", SettingsFileName()), "2");
    MainWindow window;
    window.load();
    QCoreApplication::processEvents();   // the frame is known once the window is up
    EXPECT_EQ(window.geometry().size(), QSize(640, 480));
    // Another file is opened on purpose: the stored state applies to figure windows in general,
    // not to a.dat.
    window.openDroppedFiles({QString::fromStdString(file("b.dat"))});
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(window.activeFigure()->parentWidget())->isMaximized());
}

}

namespace {

// A module that reads some files as they are gets those files themselves,
// binary bytes and "#" lines and all; every other file still comes cleaned.
TEST_F(FigureFilesTest, AModuleGetsTheFilesItClaimsAsTheyAre)
{
    std::string claimedStart;
    // The hook gets the path and the file's first bytes. They are copied because the view need not
    // stay valid after the call. This file is short enough for them to be all of it.
    Hooks().readsAsIs = [&](const std::string&, std::string_view first) {
        claimedStart = std::string(first);
        return first.starts_with("RAW");
    };
    std::string opened;
    Hooks().open = [&](const std::string& path) { opened = path; };
    MainWindow window;
    window.load();

    // The length, 29, must be counted by hand: without it the string would end at the null
    // character after RAW.
    const std::string binary = std::string("RAW\0\1# not a comment\n\n  kept\n", 29);
    const std::string raw = file("mesh.bin", binary);
    window.openDroppedFiles({QString::fromStdString(raw)});
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(opened, raw);
    EXPECT_EQ(Hooks().lastOpened, binary);
    EXPECT_EQ(claimedStart, binary);

    const std::string text = file("mesh.dat", "# a comment\n  1 2\n");
    window.openDroppedFiles({QString::fromStdString(text)});
    // A cleaned file reaches the module under a path other than its own, while a claimed one keeps
    // its own path.
    EXPECT_NE(opened, text);
    EXPECT_EQ(Hooks().lastOpened, "1 2\n");

    // Unclaimed, the binary file is refused by the cleaning, as before.
    Hooks().readsAsIs = {};
    window.openDroppedFiles({QString::fromStdString(raw)});
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Error occured."});
    EXPECT_EQ(ui.informativeTexts(), std::vector<std::string>{"Error 54: " + raw + " is not a text file"});
}

TEST_F(FigureFilesTest, TheModulesReasonNamesTheDataFile)
{
    // The module knows just the line. The message must put the name of the user's file, without
    // its folder, in front of the reason.
    Hooks().open = [](const std::string&) { throw AppError(err::TypeMismatch, "line 2 is not a sine"); };
    MainWindow window;
    window.load();
    window.openDroppedFiles({QString::fromStdString(file("wave.dat"))});
    EXPECT_EQ(ui.informativeTexts(), std::vector<std::string>{"Error 13: wave.dat, line 2 is not a sine"});
}

// Reopen keeps the picture only while the file is byte for byte the one
// drawn, every drawing setting is the one drawn, and "&Pause" is off.
TEST_F(FigureFilesTest, AReopenThatWouldChangeNothingKeepsThePicture)
{
    MainWindow window;
    window.load();
    const std::string path = file("mesh.dat", "1 2 3\n");
    window.openDroppedFiles({QString::fromStdString(path)});
    ASSERT_EQ(Hooks().draws, 1);
    QAction& reopen = *window.actions().fileManage[3];
    // Returns the running total, so the same number twice means the second Reopen kept the
    // picture.
    auto drawsAfterReopen = [&] {
        reopen.trigger();
        return Hooks().draws;
    };
    EXPECT_EQ(drawsAfterReopen(), 1);
    // The module was not even asked to open the file again.
    EXPECT_EQ(Hooks().opens, 1);

    struct stat drawn{};
    ASSERT_EQ(::stat(path.c_str(), &drawn), 0);
    // Takes drawn by reference and so sets whatever times it holds at the moment of the call; the
    // code below refills or changes it between calls.
    auto restoreTimes = [&] {
        const timespec times[2] = {drawn.st_atim, drawn.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    // One byte changed in place, size and time stamp as they were: the hash sees it.
    file("mesh.dat", "1 2 4\n");
    restoreTimes();
    EXPECT_EQ(drawsAfterReopen(), 2);
    EXPECT_EQ(drawsAfterReopen(), 2);

    // The same bytes with a new time stamp, then in a new file put in its place.
    ASSERT_EQ(::stat(path.c_str(), &drawn), 0);
    // The modification time moves back by ten seconds while the bytes stay. That alone makes
    // Reopen draw, from 2 to 3.
    drawn.st_mtim.tv_sec -= 10;
    restoreTimes();
    EXPECT_EQ(drawsAfterReopen(), 3);
    const std::string twin = file("twin.dat", "1 2 4\n");
    // Taken before the rename, so that the twin can be given the old file's times. Bytes, size and
    // modification time then agree, and what differs is that it is another file on disk.
    ASSERT_EQ(::stat(path.c_str(), &drawn), 0);
    ASSERT_EQ(::rename(twin.c_str(), path.c_str()), 0);
    restoreTimes();
    EXPECT_EQ(drawsAfterReopen(), 4);
    EXPECT_EQ(drawsAfterReopen(), 4);

    // A drawing setting changed, and changed back.
    WriteIni("Obj", "ForeColor", "255", SettingsFileName());
    EXPECT_EQ(drawsAfterReopen(), 5);
    EXPECT_EQ(drawsAfterReopen(), 5);
    WriteIni("Obj", "ForeColor", "0", SettingsFileName());
    // The comparison is with the settings of the last drawing, not with those of an earlier one,
    // so going back to 0 draws again.
    EXPECT_EQ(drawsAfterReopen(), 6);

    // With "&Pause" on every Reopen draws.
    window.actions().toolPause->setChecked(true);
    EXPECT_EQ(drawsAfterReopen(), 7);
    EXPECT_EQ(drawsAfterReopen(), 8);
    window.actions().toolPause->setChecked(false);
    // Both drawings made with "&Pause" on count as the current picture: once it is off, nothing
    // has changed since the eighth and it is kept.
    EXPECT_EQ(drawsAfterReopen(), 8);

    // A drawing that failed leaves no picture to keep.
    Hooks().draw = [](platform::Surface&) { throw std::runtime_error("broken"); };
    file("mesh.dat", "5 6 7\n");
    EXPECT_EQ(drawsAfterReopen(), 9);
    Hooks().draw = nullptr;
    // The file and the settings are those of the failed attempt, yet this Reopen must draw; the
    // one after it has a finished picture to keep.
    EXPECT_EQ(drawsAfterReopen(), 10);
    EXPECT_EQ(drawsAfterReopen(), 10);
}

}
