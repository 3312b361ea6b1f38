// The real program's --help and --version, and a window start without a
// display: each ends by itself with its text and exit code, and none needs
// a display.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Ended {
    int exitCode = -1;   // -1: crashed, aborted or still running
    QString out;
    QString err;
};

// plot, run with a private home and neither a display nor a Qt platform.
Ended runWithoutDisplay(const QStringList& arguments, const QString& display = {})
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    if (!display.isEmpty())
        env.insert("DISPLAY", display);
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(PLOT_BINARY, arguments);
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished();
        return {};
    }
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromLocal8Bit(program.readAllStandardOutput()),
            QString::fromLocal8Bit(program.readAllStandardError())};
}

TEST(TextOptions, VersionPrintsTheAboutBoxsLines)
{
    const Ended ended = runWithoutDisplay({"--version"});
    EXPECT_EQ(ended.exitCode, 0) << ended.err.toStdString();
    EXPECT_EQ(ended.out, "plot - Plotting program template\nVersion 3.1 Rev.113\n");
    EXPECT_EQ(ended.err, "");
}

TEST(TextOptions, HelpNamesEachFormOfTheCommandLine)
{
    const Ended ended = runWithoutDisplay({"--help"});
    EXPECT_EQ(ended.exitCode, 0) << ended.err.toStdString();
    EXPECT_TRUE(ended.out.startsWith("usage: plot [DATAFILE]\n")) << ended.out.toStdString();
    for (const char* form : {"plot --export [--fit] PICTURE DATAFILE", "plot --help | --version", "Exit codes:"})
        EXPECT_TRUE(ended.out.contains(form)) << form;
    EXPECT_EQ(ended.err, "");
}

TEST(TextOptions, AWindowWithoutADisplayEndsWithOneLine)
{
    // The options only as the whole command line: anything else is a data
    // path and needs the window.
    for (const QStringList& arguments : {QStringList{}, QStringList{"figure.dat"}, QStringList{"--help", "me"}}) {
        const Ended ended = runWithoutDisplay(arguments);
        EXPECT_EQ(ended.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_EQ(ended.err, "plot: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)\n");
        EXPECT_EQ(ended.out, "");
    }
    // An X display that does not answer is none either.
    const Ended dead = runWithoutDisplay({}, ":4711");
    EXPECT_EQ(dead.exitCode, 1);
    EXPECT_EQ(dead.err, "plot: cannot open the X display :4711\n");
}

}
