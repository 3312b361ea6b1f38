#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "ProgramEnvironment.h"

namespace {

void plant(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Obj");
}

TEST(SettingsLeftovers, TheStartRemovesThemAndASecondInstanceLeavesThemAlone)
{
    QTemporaryDir home;
    const QProcessEnvironment env = ProgramEnvironment(home);
    const QString killed = home.filePath("config/.plot.ini.k1Ll3d");
    const QString other = home.filePath("config/.trinel.ini.k1Ll3d");
    plant(killed);
    plant(other);

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(PLOT_BINARY, {});
    ASSERT_TRUE(first.waitForStarted());
    QElapsedTimer timer;
    timer.start();
    while (QFile::exists(killed) && timer.elapsed() < 60000)
        QThread::msleep(50);
    EXPECT_FALSE(QFile::exists(killed));
    EXPECT_TRUE(QFile::exists(other));   // another program's file

    // While the first runs, a file of that name may be its write under way.
    const QString pending = home.filePath("config/.plot.ini.Pend1n");
    plant(pending);
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(PLOT_BINARY, {});
    // A start of its own, seconds on a busy machine under the sanitizers.
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_TRUE(QFile::exists(pending));

    first.terminate();
    if (!first.waitForFinished(5000))
        first.kill();
}

}
