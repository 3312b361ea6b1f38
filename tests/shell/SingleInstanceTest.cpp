#include "platform/SingleInstance.h"
#include "shell/Main.h"
#include "util/Application.h"
#include "util/Versions.h"

#include "ScriptedUi.h"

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

namespace {

TEST(SingleInstance, ASecondInstanceAsksTheFirstToComeToTheFront)
{
    platform::SingleInstance first("instancetest Ver.1.0 Rev.1");
    ASSERT_TRUE(first.listen());
    int activations = 0;
    QObject::connect(&first, &platform::SingleInstance::activationRequested, [&] { ++activations; });

    platform::SingleInstance second("instancetest Ver.1.0 Rev.1");
    EXPECT_TRUE(second.askRunningInstance());
    EXPECT_FALSE(second.listen());
    QElapsedTimer timer;
    timer.start();
    while (activations == 0 && timer.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(activations, 1);

    platform::SingleInstance other("instancetest Ver.1.0 Rev.2");
    EXPECT_FALSE(other.askRunningInstance());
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

// The real program, twice: the second ends at once and leaves the settings
// file alone.
TEST(SingleInstance, TheSecondProgramEndsWithoutTouchingTheSettings)
{
    QTemporaryDir home;
    const QProcessEnvironment env = ProgramEnvironment(home);

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(PLOT_BINARY, {});
    ASSERT_TRUE(first.waitForStarted());
    const QString settings = home.filePath("config/plot.ini");
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(settings) && timer.elapsed() < 10000)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(settings));
    QThread::msleep(300);
    const QDateTime written = QFileInfo(settings).lastModified();
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    QProcess second;
    second.setProcessEnvironment(env);
    timer.restart();
    second.start(PLOT_BINARY, {});
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_LT(timer.elapsed(), 5000);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(QFileInfo(settings).lastModified(), written);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.terminate();
    if (!first.waitForFinished(5000))
        first.kill();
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
