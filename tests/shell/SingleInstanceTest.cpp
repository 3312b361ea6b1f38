#include "platform/SingleInstance.h"
#include "shell/Main.h"
#include "util/Application.h"
#include "util/Versions.h"

#include "ScriptedUi.h"
#include "FreshProgram.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QFileInfo>
#include <QDateTime>
#include <gtest/gtest.h>

#include "ProgramEnvironment.h"

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Lets events run until the condition holds, for at most ten seconds.
template <class Condition>
void waitFor(Condition done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(SingleInstance, ASecondInstanceAsksTheFirstToComeToTheFront)
{
    platform::SingleInstance first("instancetest Ver.1.0 Rev.1");
    ASSERT_TRUE(first.listen());
    int activations = 0;
    QObject::connect(&first, &platform::SingleInstance::activationRequested, [&] { ++activations; });

    platform::SingleInstance second("instancetest Ver.1.0 Rev.1");
    EXPECT_TRUE(second.askRunningInstance());
    EXPECT_FALSE(second.listen());
    waitFor([&] { return activations > 0; });
    EXPECT_EQ(activations, 1);

    platform::SingleInstance other("instancetest Ver.1.0 Rev.2");
    EXPECT_FALSE(other.askRunningInstance());
}

// The first program's side: a later instance's request brings the main
// window back from the task bar and makes it the active window.
TEST(SingleInstance, AskingAgainBringsTheFirstWindowToTheFront)
{
    FreshProgram program("fronttest");
    ScriptedUi ui;
    MainWindow window;
    window.load();
    QWidget other;   // another program's window, in front
    other.show();
    window.showMinimized();
    other.activateWindow();
    waitFor([&] { return QApplication::activeWindow() == &other; });
    ASSERT_TRUE(window.isMinimized());

    platform::SingleInstance first(QString::fromStdString(VersionTitle()));
    ASSERT_TRUE(first.listen());
    AnswerLaterInstances(first, window);
    platform::SingleInstance second(QString::fromStdString(VersionTitle()));
    ASSERT_TRUE(second.askRunningInstance());
    waitFor([&] { return !window.isMinimized() && QApplication::activeWindow() == &window; });

    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(QApplication::activeWindow(), &window);
    EXPECT_TRUE(ui.messages.empty());
}

TEST(SingleInstance, ASocketLeftByAKilledInstanceIsTakenOver)
{
    const QString title = "stale Ver.1.0 Rev.1";
    platform::SingleInstance probe(title);
    QFile stale(probe.socketName());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));   // a dead socket file in the way
    stale.close();
    platform::SingleInstance instance(title);
    EXPECT_FALSE(instance.askRunningInstance());
    EXPECT_TRUE(instance.listen());
}

// The plot program's version title (version 3.1, revision 113), which names
// its instance socket.
const QString PlotTitle = "plot Ver.3.1 Rev.113";

// The environment of a started program, sharing this test program's
// run-time folder, where the instance sockets live, so that the two meet.
QProcessEnvironment programEnvironment(const QTemporaryDir& home)
{
    QProcessEnvironment env = ProgramEnvironment(home);
    env.insert("XDG_RUNTIME_DIR", qEnvironmentVariable("XDG_RUNTIME_DIR"));
    return env;
}

// Waits for the program to end by itself, letting events run meanwhile.
bool endsByItself(QProcess& program)
{
    QElapsedTimer timer;
    timer.start();
    while (!program.waitForFinished(20)) {
        if (timer.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents();
    }
    return program.exitStatus() == QProcess::NormalExit;
}

// The real program, twice: the first answers under its version title and
// keeps running; the second ends.
TEST(SingleInstance, TheRealProgramAnswersASecondOne)
{
    QTemporaryDir home;
    const QProcessEnvironment env = programEnvironment(home);
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(PLOT_BINARY, {});
    ASSERT_TRUE(first.waitForStarted());
    platform::SingleInstance probe(PlotTitle);
    QElapsedTimer timer;
    timer.start();
    while (!probe.askRunningInstance() && timer.elapsed() < 60000)
        QThread::msleep(20);
    EXPECT_LT(timer.elapsed(), 60000) << "the first program never answered";

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(PLOT_BINARY, {});
    ASSERT_TRUE(endsByItself(second));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.terminate();
    if (!first.waitForFinished(5000))
        first.kill();
}

// With an instance running (here this test program answers in its place),
// the real program asks it to come to the front and ends, without writing
// its settings file.
TEST(SingleInstance, TheSecondProgramEndsWithoutTouchingTheSettings)
{
    platform::SingleInstance running(PlotTitle);
    ASSERT_TRUE(running.listen());
    int activations = 0;
    QObject::connect(&running, &platform::SingleInstance::activationRequested, [&] { ++activations; });

    QTemporaryDir home;
    const QProcessEnvironment env = programEnvironment(home);
    const QString settings = home.filePath("config/plot.ini");
    const QByteArray before = "[Tool]\nPause=0\n[mdiMain]\nState=2\n";
    {
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    const QFileInfo written(settings);
    struct stat info {};
    ASSERT_EQ(::stat(settings.toLocal8Bit().constData(), &info), 0);
    const ino_t inode = info.st_ino;

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(PLOT_BINARY, {});
    ASSERT_TRUE(endsByItself(second));
    EXPECT_EQ(second.exitCode(), 0);
    waitFor([&] { return activations > 0; });
    EXPECT_EQ(activations, 1);

    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    ASSERT_EQ(::stat(settings.toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_ino, inode) << "the file was replaced";
    EXPECT_EQ(QFileInfo(settings).lastModified(), written.lastModified());
    EXPECT_EQ(QDir(home.filePath("config")).entryList(QDir::Files | QDir::Hidden), QStringList{"plot.ini"});
}

// Waits, for at most a minute, until some process opens a file of the
// folder whose name ends with the suffix (inotify, set up before).
bool waitForOpen(int watch, const QByteArray& suffix)
{
    QElapsedTimer timer;
    timer.start();
    alignas(inotify_event) char buffer[4096];
    while (timer.elapsed() < 60000) {
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        const ssize_t length = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if ((event->mask & IN_OPEN) && event->len > 0 && QByteArray(event->name).endsWith(suffix))
                return true;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return false;
}

// Two programs started together, the real one second to the name: it found
// no one listening at first (the socket was not there yet), then lost the
// name to the first. It still asks the first to come to the front before it
// ends. Here this test program is the first: it holds the name and brings
// its socket back only once the real program has tried the name.
TEST(SingleInstance, TheLoserOfTwoStartsAsksTheWinnerToComeForward)
{
    platform::SingleInstance winner(PlotTitle);
    ASSERT_TRUE(winner.listen());
    int activations = 0;
    QObject::connect(&winner, &platform::SingleInstance::activationRequested, [&] { ++activations; });
    const QString socket = winner.socketName();
    const QString aside = socket + ".aside";
    ASSERT_EQ(::rename(QFile::encodeName(socket).constData(), QFile::encodeName(aside).constData()), 0);

    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(QFileInfo(socket).absolutePath()).constData(), IN_OPEN), 0);

    QTemporaryDir home;
    QProcess second;
    second.setProcessEnvironment(programEnvironment(home));
    second.start(PLOT_BINARY, {});
    ASSERT_TRUE(second.waitForStarted());
    // Its lock's check: the name is taken, and the socket comes back.
    const bool tried = waitForOpen(watch, ".lock");
    ::close(watch);
    ASSERT_EQ(::rename(QFile::encodeName(aside).constData(), QFile::encodeName(socket).constData()), 0);
    ASSERT_TRUE(tried) << "the real program never tried the name";

    ASSERT_TRUE(endsByItself(second));
    EXPECT_EQ(second.exitCode(), 0);
    waitFor([&] { return activations > 0; });
    EXPECT_EQ(activations, 1);
}

TEST(ProgramStart, AHostBelowVersionFourIsRefused)
{
    ScriptedUi ui;
    SetApplication({"starttest", 3, 1, 193, ".", {}});
    SetVersionForTesting(3u | (51u << 8));   // 3.51
    EXPECT_FALSE(CheckHostVersion());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Use on Windows 95 or later.");
    EXPECT_EQ(ui.messages[0].title, "starttest Ver.3.1 Rev.193");
    SetVersionForTesting(4u);   // 4.00
    EXPECT_TRUE(CheckHostVersion());
    SetVersionForTesting(std::nullopt);
    EXPECT_TRUE(CheckHostVersion());   // this machine
    EXPECT_EQ(ui.messages.size(), 1u);
}

}
