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
#include <QTest>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QFileInfo>
#include <QDateTime>
#include <gtest/gtest.h>

#include "KilledChild.h"
#include "ProgramEnvironment.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QSocketNotifier>

#include <csignal>
#include <memory>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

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
    (void)QTest::qWaitFor([&] { return activations > 0; }, 10000);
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
    (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }, 10000);
    ASSERT_TRUE(window.isMinimized());

    platform::SingleInstance first(QString::fromStdString(VersionTitle()));
    ASSERT_TRUE(first.listen());
    AnswerLaterInstances(first, window);
    platform::SingleInstance second(QString::fromStdString(VersionTitle()));
    ASSERT_TRUE(second.askRunningInstance());
    (void)QTest::qWaitFor([&] { return !window.isMinimized() && QApplication::activeWindow() == &window; }, 10000);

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
    // Its end may be taken among those events, after which waitForFinished
    // says false at once: the state is what tells.
    QElapsedTimer timer;
    timer.start();
    while (program.state() != QProcess::NotRunning) {
        if (timer.elapsed() > 60000)
            return false;
        program.waitForFinished(20);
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
    (void)QTest::qWaitFor([&] { return activations > 0; }, 10000);
    EXPECT_EQ(activations, 1);

    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    ASSERT_EQ(::stat(settings.toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_ino, inode) << "the file was replaced";
    EXPECT_EQ(QFileInfo(settings).lastModified(), written.lastModified());
    EXPECT_EQ(QDir(home.filePath("config")).entryList(QDir::Files | QDir::Hidden), QStringList{"plot.ini"});
}

// ---- Safety against other users ---------------------------------------------

// A user made for the test, to act as another local user: root only.
struct OtherUser {
    uid_t uid = 0;
    gid_t gid = 0;
    QString name = "pt-instance-test";
    QString why;   // why there is none
    OtherUser()
    {
        if (::geteuid() != 0) {
            why = "another user needs root to be made";
            return;
        }
        if (!::getpwnam(name.toLocal8Bit().constData()))
            QProcess::execute("useradd", {"--system", "--no-create-home", "--shell", "/usr/sbin/nologin", name});
        const passwd* entry = ::getpwnam(name.toLocal8Bit().constData());
        if (!entry) {
            why = "useradd made no user";
            return;
        }
        uid = entry->pw_uid;
        gid = entry->pw_gid;
    }
    bool exists() const { return why.isEmpty(); }
    // Runs the shell command as this user; its exit code.
    int run(const QString& command) const
    {
        return QProcess::execute("setpriv", {"--reuid=" + QString::number(uid), "--regid=" + QString::number(gid),
                                             "--clear-groups", "sh", "-c", command});
    }
};

// The folder of the sockets is used only while it is the user's alone.
TEST(SingleInstance, AFolderNotTheUsersAloneIsNeverUsed)
{
    QTemporaryDir base;
    const QString folder = base.filePath("plot-template-instances." + QString::number(::geteuid()));
    ASSERT_EQ(platform::PrivateInstanceFolder(base.path()).toStdString(), folder.toStdString());   // made
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(platform::PrivateInstanceFolder(base.path()).toStdString(), folder.toStdString());   // found again

    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    EXPECT_TRUE(platform::PrivateInstanceFolder(base.path()).isEmpty()) << "open to others";
    ASSERT_TRUE(QDir(folder).removeRecursively());

    ASSERT_TRUE(QDir().mkpath(base.filePath("real")));
    QFile::setPermissions(base.filePath("real"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(QFile::link(base.filePath("real"), folder));
    EXPECT_TRUE(platform::PrivateInstanceFolder(base.path()).isEmpty()) << "a link";
    QFile::remove(folder);

    ASSERT_TRUE(QFile(folder).open(QIODevice::WriteOnly));
    EXPECT_TRUE(platform::PrivateInstanceFolder(base.path()).isEmpty()) << "a file";
    QFile::remove(folder);

    const OtherUser other;
    if (other.exists()) {
        ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0700), 0);
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), other.uid, other.gid), 0);
        EXPECT_TRUE(platform::PrivateInstanceFolder(base.path()).isEmpty()) << "another user's";
    } else {
        std::printf("another user's folder not tried: %s\n", qPrintable(other.why));
    }
}

// Without a run-time folder, another user who made the folder (or the lock
// file where an older version kept it) does not keep the program from
// starting: it starts without the single-instance rule.
TEST(SingleInstance, AnotherUserCannotKeepTheProgramFromStarting)
{
    const OtherUser other;
    if (!other.exists())
        GTEST_SKIP() << other.why.toStdString();
    QTemporaryDir home;
    QTemporaryDir tmp;   // the shared temporary folder, as /tmp is
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 01777), 0);
    const QString uid = QString::number(::geteuid());
    const QString hostile = QString("umask 0; mkdir '%1/plot-template-instances.%2' && touch '%1/plot-template-instances.%2/x.lock'"
                                    " '%1/%3.%2.instance.lock'")
                                .arg(tmp.path(), uid, PlotTitle);
    ASSERT_EQ(other.run(hostile), 0);

    QProcessEnvironment env = ProgramEnvironment(home);
    env.remove("XDG_RUNTIME_DIR");
    env.insert("TMPDIR", tmp.path());
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(PLOT_BINARY, {});
    ASSERT_TRUE(program.waitForStarted());
    // The window's load writes the printer's paper into the settings file.
    const QString settings = home.filePath("config/plot.ini");
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(settings) && program.state() == QProcess::Running && timer.elapsed() < 60000)
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(settings)) << "the program never showed its window";
    EXPECT_EQ(program.state(), QProcess::Running) << "the program ended";
    program.terminate();
    if (!program.waitForFinished(5000))
        program.kill();
}

// A connection's peer is checked for its user, on both sides: a process of
// another user (here connecting to a socket open to all) is refused.
TEST(SingleInstance, APeerOfAnotherUserIsRefused)
{
    const OtherUser other;
    if (!other.exists())
        GTEST_SKIP() << other.why.toStdString();
    QTemporaryDir open;
    ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0777), 0);
    const QString name = open.filePath("open.socket");
    QLocalServer server;
    server.setSocketOptions(QLocalServer::WorldAccessOption);
    ASSERT_TRUE(server.listen(name));

    const auto connectAs = [&](uid_t uid, gid_t gid) {
        const pid_t child = fork();
        if (child == 0) {
            if (::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)
                std::_Exit(2);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, QFile::encodeName(name).constData(), sizeof address.sun_path - 1);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                std::_Exit(3);
            ::pause();
            std::_Exit(0);
        }
        return child;
    };
    for (const bool sameUser : {false, true}) {
        const pid_t pid = sameUser ? connectAs(::geteuid(), ::getegid()) : connectAs(other.uid, other.gid);
        ASSERT_GT(pid, 0);
        KilledChild child(pid);
        ASSERT_TRUE(server.waitForNewConnection(60000));
        std::unique_ptr<QLocalSocket> peer(server.nextPendingConnection());
        ASSERT_NE(peer, nullptr);
        EXPECT_EQ(platform::PeerIsThisUser(peer->socketDescriptor()), sameUser);
    }

    // The asking side: a listener of another user's is told nothing.
    QTemporaryDir run;
    const QString folder = platform::PrivateInstanceFolder(run.path());
    ASSERT_FALSE(folder.isEmpty());
    // The listener says on a pipe when it listens, so that the ask below
    // meets it however slowly it starts.
    int listening[2];
    ASSERT_EQ(::pipe(listening), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(listening[0]);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(folder + "/hostile@none");
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::chmod(path.constData(), 0777) != 0
            || ::setresgid(other.gid, other.gid, other.gid) != 0 || ::setresuid(other.uid, other.uid, other.uid) != 0
            || ::listen(fd, 4) != 0 || ::write(listening[1], "1", 1) != 1)
            std::_Exit(2);
        for (;;) {
            const int client = ::accept(fd, nullptr, nullptr);
            char byte = 0;
            if (client >= 0 && ::read(client, &byte, 1) == 1)
                std::_Exit(5);   // was told something
        }
    }
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", run.path().toLocal8Bit());
    platform::SingleInstance asking("hostile", "none");
    qputenv("XDG_RUNTIME_DIR", saved);
    ::close(listening[1]);
    KilledChild listener(pid);
    pollfd ready{listening[0], POLLIN, 0};
    char byte = 0;
    const bool listens = ::poll(&ready, 1, 60000) == 1 && ::read(listening[0], &byte, 1) == 1;
    ::close(listening[0]);
    ASSERT_TRUE(listens) << "the listener ended with " << WEXITSTATUS(listener.kill());
    EXPECT_FALSE(asking.askRunningInstance({"/secret.dat"}, 2000));
    const int status = listener.kill();
    EXPECT_TRUE(WIFSIGNALED(status)) << "the listener ended with " << WEXITSTATUS(status);
}

// The socket itself admits its user alone, and goes when the instance ends,
// so that a later start finds no one and takes over at once.
TEST(SingleInstance, TheSocketIsTheUsersAloneAndGoesWithTheInstance)
{
    QString socket;
    {
        platform::SingleInstance first("modetest Ver.1.0 Rev.1", "none");
        ASSERT_TRUE(first.listen());
        socket = first.socketName();
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(socket).constData(), &info), 0);
        EXPECT_TRUE(S_ISSOCK(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(info.st_uid, ::geteuid());
    }
    EXPECT_FALSE(QFileInfo::exists(socket));
    platform::SingleInstance later("modetest Ver.1.0 Rev.1", "none");
    EXPECT_FALSE(later.askRunningInstance());
    EXPECT_TRUE(later.listen());
}

// ---- The display and the files handed over --------------------------------

TEST(SingleInstance, AnotherDisplayIsAnotherInstance)
{
    platform::SingleInstance first("displaytest Ver.1.0 Rev.1", ":0");
    ASSERT_TRUE(first.listen());
    platform::SingleInstance elsewhere("displaytest Ver.1.0 Rev.1", ":1");
    EXPECT_FALSE(elsewhere.askRunningInstance());
    EXPECT_TRUE(elsewhere.listen());
    platform::SingleInstance again("displaytest Ver.1.0 Rev.1", ":0");
    EXPECT_TRUE(again.askRunningInstance());
    EXPECT_FALSE(again.listen());
    platform::SingleInstance wayland("displaytest Ver.1.0 Rev.1", "wayland-0");
    EXPECT_FALSE(wayland.askRunningInstance());
}

// The paths arrive as they were sent, blanks, line breaks and all; anything
// that is not a request is dropped unanswered.
TEST(SingleInstance, PathsArriveWholeAndJunkIsDropped)
{
    platform::SingleInstance first("handtest Ver.1.0 Rev.1", "none");
    ASSERT_TRUE(first.listen());
    std::vector<QStringList> received;
    QObject::connect(&first, &platform::SingleInstance::activationRequested,
                     [&](const QStringList& paths) { received.push_back(paths); });

    const QStringList paths{"/data/a b.dat", "/data/new\nline.dat", "/data/é; rm -rf ~.dat", QString(3000, 'x')};
    platform::SingleInstance second("handtest Ver.1.0 Rev.1", "none");
    ASSERT_TRUE(second.askRunningInstance(paths));
    ASSERT_TRUE(second.askRunningInstance({}));
    (void)QTest::qWaitFor([&] { return received.size() >= 2; }, 10000);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], paths);
    EXPECT_EQ(received[1], QStringList());

    const QByteArray junk[] = {
        "open /etc/passwd\n",
        QByteArray("activate 2\n/only one\0", 21),
        "activate 99999\n",
        "activate -1\n",
        "activate 1\n" + QByteArray(platform::SingleInstance::MaxPathBytes + 10, 'y') + '\0',
    };
    for (const QByteArray& bytes : junk) {
        QLocalSocket socket;
        socket.connectToServer(first.socketName());
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(bytes);
        socket.waitForBytesWritten(2000);
        socket.disconnectFromServer();
    }
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(received.size(), 2u);
}

// A request that arrives in pieces, as from a slow peer, is read whole.
TEST(SingleInstance, ARequestInPiecesArrivesWhole)
{
    platform::SingleInstance first("piecetest Ver.1.0 Rev.1", "none");
    ASSERT_TRUE(first.listen());
    std::vector<QStringList> received;
    QObject::connect(&first, &platform::SingleInstance::activationRequested,
                     [&](const QStringList& paths) { received.push_back(paths); });
    QLocalSocket socket;
    socket.connectToServer(first.socketName());
    ASSERT_TRUE(socket.waitForConnected(2000));
    const QByteArray pieces[] = {"activ", "ate 2\n/data/one", QByteArray("\0/data/", 7), QByteArray("two.dat\0", 8)};
    for (const QByteArray& piece : pieces) {
        EXPECT_TRUE(received.empty()) << "before " << piece.toStdString();
        socket.write(piece);
        ASSERT_TRUE(socket.waitForBytesWritten(2000));
        QTest::qWait(50);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, 10000));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (QStringList{"/data/one", "/data/two.dat"}));
}

// A connection that arrives while the process can open no descriptor waits
// in the backlog and is taken, whole, once one can be had again.
TEST(SingleInstance, AConnectionWithNoDescriptorToSpareIsTakenLater)
{
    platform::SingleInstance first("fdtest Ver.1.0 Rev.1", "none");
    ASSERT_TRUE(first.listen());
    std::vector<QStringList> received;
    QObject::connect(&first, &platform::SingleInstance::activationRequested,
                     [&](const QStringList& paths) { received.push_back(paths); });
    const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(client, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(first.socketName()).constData(), sizeof address.sun_path - 1);
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // UndefinedBehaviorSanitizer checks the type of an object the first
    // time a call meets it through a pipe of its own, which needs two
    // descriptors: the listener's notifier type is met here, while there
    // are some, so that the check does not fail for want of them below.
    {
        QSocketNotifier probe(client, QSocketNotifier::Read);
        probe.setEnabled(false);
    }
    const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);   // the lowest free descriptor
    ASSERT_GE(lowest, 0);
    ::close(lowest);
    rlimit none = saved;
    none.rlim_cur = rlim_t(lowest);   // no descriptor beyond those open
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    const bool connected = ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    const QByteArray request("activate 1\n/data/late.dat\0", 26);
    const bool sent = connected && ::send(client, request.constData(), std::size_t(request.size()), MSG_NOSIGNAL) == 26;
    QTest::qWait(300);
    const bool earlyNone = received.empty();
    ::setrlimit(RLIMIT_NOFILE, &saved);
    ASSERT_TRUE(connected);
    ASSERT_TRUE(sent);
    EXPECT_TRUE(earlyNone);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, 10000));
    ::close(client);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], QStringList{"/data/late.dat"});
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
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(PLOT_BINARY, {});
    ASSERT_TRUE(second.waitForStarted());
    // Its lock's check: the name is taken, and the socket comes back.
    const bool tried = waitForOpen(watch, ".lock");
    ::close(watch);
    ASSERT_EQ(::rename(QFile::encodeName(aside).constData(), QFile::encodeName(socket).constData()), 0);
    ASSERT_TRUE(tried) << "the real program never tried the name";

    // Should it run on, what it said and who holds the lock tell why.
    const auto lockHolder = [&] {
        QFile lock(socket + ".lock");
        return lock.open(QIODevice::ReadOnly) ? lock.readLine().trimmed().toStdString() : std::string("(none)");
    };
    ASSERT_TRUE(endsByItself(second)) << "the real program (" << second.processId() << ") runs on; the lock is "
                                      << lockHolder() << "'s, this test is " << QCoreApplication::applicationPid()
                                      << ", and it said: " << second.readAll().toStdString();
    EXPECT_EQ(second.exitCode(), 0);
    (void)QTest::qWaitFor([&] { return activations > 0; }, 10000);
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
