// A later start of the real trinel hands its data files to the running one
// (here this test's main window, answering under trinel's version title),
// which opens each: several at once in the desktop entry's form, and the one
// path of a plain command line, relative paths as the later start meant them.
#include "ScriptedUi.h"

#include "figure/FigureWindow.h"
#include "platform/SingleInstance.h"
#include "shell/Main.h"
#include "shell/MainWindow.h"
#include "util/CommandLine.h"
#include "util/Versions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FreshProgram.h"
#include "ProgramEnvironment.h"

namespace {

QStringList openFiles(const MainWindow& window)
{
    QStringList captions;
    for (const QMdiSubWindow* sub : window.mdiArea().subWindowList())
        captions << QString::fromStdString(qobject_cast<FigureWindow*>(sub->widget())->Path());
    captions.sort();
    return captions;
}

// Runs the real trinel in folder with the arguments, letting this program's
// events run, until it ends.
int runLater(const QTemporaryDir& home, const QString& folder, const QStringList& arguments)
{
    QProcessEnvironment env = ProgramEnvironment(home);
    env.insert("XDG_RUNTIME_DIR", qEnvironmentVariable("XDG_RUNTIME_DIR"));
    QProcess later;
    later.setProcessEnvironment(env);
    later.setWorkingDirectory(folder);
    later.start(TRINEL_BINARY, arguments);
    QElapsedTimer timer;
    timer.start();
    // Its end may be taken among those events, after which waitForFinished
    // says false at once: the state is what tells.
    while (later.state() != QProcess::NotRunning && timer.elapsed() < 60000) {
        later.waitForFinished(20);
        QCoreApplication::processEvents();
    }
    return later.state() == QProcess::NotRunning && later.exitStatus() == QProcess::NormalExit ? later.exitCode() : -1;
}

TEST(HandOver, ALaterStartOpensItsFilesInTheRunningInstance)
{
    FreshProgram program{"trinel", 193};
    WriteIni("Tool", "Pause", "0", SettingsFileName());
    ScriptedUi ui;
    MainWindow window;
    window.load();
    platform::SingleInstance first(QString::fromStdString(VersionTitle()));
    ASSERT_TRUE(first.listen());
    AnswerLaterInstances(first, window);

    QTemporaryDir home;
    QTemporaryDir data;
    for (const char* name : {"a.dat", "b c.dat", "d.dat"})
        ASSERT_TRUE(QFile::copy(EXAMPLES_DIR "/square.dat", data.filePath(name)));

    EXPECT_EQ(runLater(home, data.path(), {"--", "a.dat", data.filePath("b c.dat")}), 0);
    (void)QTest::qWaitFor([&] { return openFiles(window).size() >= 2; }, 10000);
    ASSERT_EQ(openFiles(window).size(), 2) << openFiles(window).join(", ").toStdString();
    EXPECT_EQ(openFiles(window)[0].toStdString(), data.filePath("a.dat").toStdString());
    EXPECT_EQ(openFiles(window)[1].toStdString(), data.filePath("b c.dat").toStdString());

    EXPECT_EQ(runLater(home, data.path(), {"d.dat"}), 0);
    (void)QTest::qWaitFor([&] { return openFiles(window).size() >= 3; }, 10000);
    ASSERT_EQ(openFiles(window).size(), 3);
    EXPECT_EQ(openFiles(window)[2].toStdString(), data.filePath("d.dat").toStdString());
    EXPECT_TRUE(ui.messages.empty()) << ui.texts().front();
}

}

namespace {

// The first start opens each file of the desktop entry's form.
TEST(HandOver, TheFirstStartOpensEachOfSeveralFiles)
{
    FreshProgram program{"trinel", 193};
    WriteIni("Tool", "Pause", "0", SettingsFileName());
    ScriptedUi ui;
    QTemporaryDir data;
    for (const char* name : {"a.dat", "b c.dat"})
        ASSERT_TRUE(QFile::copy(EXAMPLES_DIR "/square.dat", data.filePath(name)));
    const std::string a = data.filePath("a.dat").toStdString(), b = data.filePath("b c.dat").toStdString();
    const char* argv[] = {"trinel", "--", a.c_str(), b.c_str()};
    MainWindow window;
    window.setStartFiles(DataFilePaths(4, argv));
    window.load();
    EXPECT_EQ(openFiles(window), (QStringList{data.filePath("a.dat"), data.filePath("b c.dat")}));
    EXPECT_TRUE(ui.messages.empty());
}

}
