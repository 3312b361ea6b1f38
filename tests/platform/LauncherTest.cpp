// Opening with the desktop through xdg-open: its failure, told only by its
// exit code, reaches the user with what could not be opened.
#include "ScriptedUi.h"

#include "platform/Launcher.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The opener is a process of its own: on a busy machine its start and end
// take many seconds. The waits end as soon as it has answered.
constexpr int OpenerMilliseconds = 60000;

// An xdg-open of the test's own at the front of PATH, ending with code.
class FakeOpener {
public:
    explicit FakeOpener(int code) : path_(qEnvironmentVariable("PATH"))
    {
        QFile script(dir_.filePath("xdg-open"));
        script.open(QIODevice::WriteOnly);
        script.write(QStringLiteral("#!/bin/sh\necho $$ > \"%1\"\necho \"$1\" > \"%2\"\nexit %3\n")
                         .arg(dir_.filePath("pid"), dir_.filePath("argument"))
                         .arg(code)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", (dir_.path() + u':' + path_).toUtf8());
    }
    ~FakeOpener() { qputenv("PATH", path_.toUtf8()); }
    QString argument() const { return read("argument"); }
    // Once it has been started: it has ended and been reaped.
    bool gone() const
    {
        const QString pid = read("pid");
        return !pid.isEmpty() && !QFileInfo::exists("/proc/" + pid);
    }

private:
    QString read(const QString& name) const
    {
        QFile f(dir_.filePath(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }

    QTemporaryDir dir_;
    QString path_;
};

TEST(Launcher, AnOpenerThatFailsIsToldWithThePagesPath)
{
    ScriptedUi ui;
    FakeOpener opener(3);   // xdg-open's "no method available"
    platform::OpenWithShell("/opt/plot/plot.html", "Help is not available now.");
    EXPECT_TRUE(ui.messages.empty());   // the answer comes later
    QTRY_COMPARE_WITH_TIMEOUT(ui.messages.size(), std::size_t{1}, OpenerMilliseconds);
    EXPECT_EQ(ui.messages[0].text, "Help is not available now.");
    EXPECT_EQ(ui.messages[0].informativeText, "The desktop has no program that could open /opt/plot/plot.html.");
    EXPECT_EQ(opener.argument(), "file:///opt/plot/plot.html");
}

TEST(Launcher, AnOpenerThatSucceedsSaysNothing)
{
    ScriptedUi ui;
    {
        FakeOpener opener(0);
        platform::OpenWithShell(QUrl(QStringLiteral("https://example.org/a b")), "Home page is not available now.");
        QTRY_COMPARE_WITH_TIMEOUT(opener.argument(), QStringLiteral("https://example.org/a%20b"), OpenerMilliseconds);
        QTRY_VERIFY_WITH_TIMEOUT(opener.gone(), OpenerMilliseconds);
    }
    // Its end is told before that of an opener started after it ended: one
    // that fails, whose message is then the only one.
    FakeOpener failing(3);
    platform::OpenWithShell("/opt/plot/plot.html", "Help is not available now.");
    QTRY_VERIFY_WITH_TIMEOUT(!ui.messages.empty(), OpenerMilliseconds);
    QTRY_VERIFY_WITH_TIMEOUT(failing.gone(), OpenerMilliseconds);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Help is not available now."});
}

}
