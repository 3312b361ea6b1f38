// How a run of the program ends: closing the main window ends it whenever
// that happens, and of two instances started together only one runs on.
#include "ScriptedUi.h"
#include "TestHooks.h"

#include "engine/ErrorNumber.h"
#include "engine/Pause.h"
#include "platform/SingleInstance.h"
#include "settings/Settings.h"
#include "shell/Main.h"
#include "shell/MainWindow.h"
#include "util/CommandLine.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "ProgramEnvironment.h"

#include "FreshProgram.h"

#include <fstream>

namespace {

constexpr int WatchdogMilliseconds = 60000;

class ProgramEnd : public ::testing::Test {
protected:
    FreshProgram program{"endtest", 1};

    void SetUp() override
    {
        ResetHooks();
        // Should the program outlive its window, its event loop is ended
        // from outside with a code of its own: long after a busy machine
        // has shown and closed the window.
        QTimer::singleShot(WatchdogMilliseconds, &context, [] { QCoreApplication::exit(99); });
    }
    void TearDown() override { SetCommandLine(""); }

    QTemporaryDir data;
    ScriptedUi ui;
    QObject context;
};

TEST_F(ProgramEnd, ClosingTheWindowInTheFirstPauseEndsTheProgram)
{
    // Fresh settings: Pause is checked, so the command line's figure waits
    // after its first step, inside the load.
    const std::string path = data.filePath("mesh.dat").toStdString();
    std::ofstream(path) << "1\n";
    SetCommandLine(path);
    MainWindow window;
    int steps = 0;
    Hooks().draw = [&](platform::Surface&) {
        for (int i = 0; i < 3 && ErrorNumber != 1; ++i) {
            ++steps;
            if (i == 0)
                QTimer::singleShot(0, &window, [&window] { window.close(); });
            CheckPause();
        }
    };
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(RunMainWindow(window), 0);
    EXPECT_LT(timer.elapsed(), WatchdogMilliseconds / 2);   // not held until the watchdog
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ProgramEnd, ClosingTheWindowLaterEndsTheProgramToo)
{
    WriteIni("Tool", "Pause", "0", SettingsFileName());
    MainWindow window;
    QTimer::singleShot(50, &window, [&window] { window.actions().fileExit->trigger(); });
    EXPECT_EQ(RunMainWindow(window), 0);
}

TEST(InstanceName, AnInstanceThatHoldsTheNameKeepsItWhileNotListening)
{
    platform::SingleInstance first("nametest Ver.1.0 Rev.1");
    ASSERT_TRUE(first.listen());
    // A second instance that found no one a moment ago may find the
    // socket gone; the name is still taken.
    QFile::remove(first.socketName());
    platform::SingleInstance second("nametest Ver.1.0 Rev.1");
    EXPECT_FALSE(second.listen());
    EXPECT_FALSE(second.askRunningInstance());
}

// The real program, started twice at the same moment, several times over:
// each time exactly one of the two runs on.
TEST(InstanceName, OfTwoProgramsStartedTogetherOneRunsOn)
{
    QTemporaryDir home;
    const QProcessEnvironment env = ProgramEnvironment(home);

    for (int round = 0; round < 6; ++round) {
        QProcess a, b;
        for (QProcess* p : {&a, &b})
            p->setProcessEnvironment(env);
        a.start(PLOT_BINARY, {});
        b.start(PLOT_BINARY, {});
        ASSERT_TRUE(a.waitForStarted() && b.waitForStarted());
        // One of them ends within a few seconds (a minute under the
        // sanitizers on a busy machine), the other does not.
        QElapsedTimer timer;
        timer.start();
        while (a.state() == QProcess::Running && b.state() == QProcess::Running && timer.elapsed() < 60000) {
            a.waitForFinished(50);
            b.waitForFinished(50);
        }
        a.waitForFinished(500);
        b.waitForFinished(500);
        const int running = (a.state() == QProcess::Running) + (b.state() == QProcess::Running);
        EXPECT_EQ(running, 1) << "round " << round;
        for (QProcess* p : {&a, &b}) {
            if (p->state() == QProcess::Running) {
                p->terminate();
                if (!p->waitForFinished(5000))
                    p->kill();
            } else {
                EXPECT_EQ(p->exitCode(), 0);
            }
        }
    }
}

}
