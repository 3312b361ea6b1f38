#include "platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A request: "activate N\n" and N paths, each ended by a NUL (no path holds
// one), so that any path, line breaks and all, arrives as it is.
constexpr char requestWord[] = "activate ";
constexpr int timeoutMs = 1500;
constexpr qint64 MaxRequestBytes = qint64(SingleInstance::MaxPaths) * (SingleInstance::MaxPathBytes + 1) + 32;

QString displayOfThisProcess()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == "xcb")
        return qEnvironmentVariable("DISPLAY");
    if (platform.startsWith("wayland"))
        return qEnvironmentVariable("WAYLAND_DISPLAY", "wayland-0");
    return platform.isEmpty() ? QString("none") : platform;
}

// The part of a file name a title or a display gives: letters, digits and
// ".-_" as they are, every other byte as _XX.
QString nameSafe(const QString& text)
{
    QString name;
    for (const char c : text.toUtf8()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
            || c == '-';
        name += plain ? QString(QChar(c)) : QString("_%1").arg(static_cast<unsigned char>(c), 2, 16, QChar('0'));
    }
    return name;
}

bool privateFolder(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
        && (info.st_mode & 077) == 0;
}

QString instancePath(const QString& versionTitle, const QString& display)
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!base.startsWith('/') || !privateFolder(QFile::encodeName(base)))
        base = QDir::tempPath();
    const QString folder = PrivateInstanceFolder(base);
    if (folder.isEmpty())
        return {};
    return folder + "/" + nameSafe(versionTitle) + "@" + nameSafe(display);
}

QByteArray encodeRequest(const QStringList& paths)
{
    QByteArray request = requestWord + QByteArray::number(paths.size()) + "\n";
    for (const QString& path : paths)
        request += QFile::encodeName(path) + '\0';
    return request;
}

enum class Decoded { Incomplete, Complete, Invalid };

Decoded decodeRequest(const QByteArray& bytes, QStringList& paths)
{
    const qsizetype lineEnd = bytes.indexOf('\n');
    if (lineEnd < 0)
        return bytes.size() > 32 ? Decoded::Invalid : Decoded::Incomplete;
    const QByteArray header = bytes.left(lineEnd);
    if (!header.startsWith(requestWord))
        return Decoded::Invalid;
    bool number = false;
    const int count = header.mid(int(sizeof requestWord) - 1).toInt(&number);
    if (!number || count < 0 || count > SingleInstance::MaxPaths)
        return Decoded::Invalid;
    paths.clear();
    qsizetype at = lineEnd + 1;
    for (int i = 0; i < count; ++i) {
        const qsizetype end = bytes.indexOf('\0', at);
        if (end < 0)
            return bytes.size() - at > SingleInstance::MaxPathBytes ? Decoded::Invalid : Decoded::Incomplete;
        if (end - at > SingleInstance::MaxPathBytes)
            return Decoded::Invalid;
        paths << QFile::decodeName(bytes.mid(at, end - at));
        at = end + 1;
    }
    return at == bytes.size() ? Decoded::Complete : Decoded::Invalid;
}

}

QString PrivateInstanceFolder(const QString& base)
{
    const QByteArray folder = QFile::encodeName(base + "/plot-template-instances." + QString::number(::geteuid()));
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    // Whoever made it, it is used only while it is the user's alone.
    return privateFolder(folder) ? QFile::decodeName(folder) : QString();
}

bool PeerIsThisUser(qintptr socketDescriptor)
{
    ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
        && size == sizeof peer && peer.uid == ::geteuid();
}

SingleInstance::SingleInstance(const QString& versionTitle, QObject* parent)
    : SingleInstance(versionTitle, displayOfThisProcess(), parent)
{
}

SingleInstance::SingleInstance(const QString& versionTitle, const QString& display, QObject* parent)
    : QObject(parent), name_(instancePath(versionTitle, display))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::askRunningInstance(const QStringList& paths, int patienceMs)
{
    if (!available())
        return false;
    const QByteArray request = encodeRequest(paths);
    const QDeadlineTimer deadline(patienceMs);
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(name_);
        if (socket.waitForConnected(timeoutMs)) {
            // Only an instance of this user's is told anything.
            if (!PeerIsThisUser(socket.socketDescriptor()))
                return false;
            socket.write(request);
            while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(timeoutMs)) {
            }
            const bool sent = socket.bytesToWrite() == 0;
            socket.disconnectFromServer();
            return sent;
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
}

bool SingleInstance::listen()
{
    if (!available())
        return true;   // runs on, with no single-instance rule
    // The lock, not the socket, decides: two instances started at the same
    // moment may both find no one listening, and listening with access
    // options replaces a socket file in the way. A lock left by a killed
    // instance is taken over.
    lock_ = std::make_unique<QLockFile>(name_ + ".lock");
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0) && lock_->error() == QLockFile::LockFailedError)
        return false;
    // Only the lock's holder listens, so a socket file left now was left by
    // an instance that was killed.
    QLocalServer::removeServer(name_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    server_->listen(name_);
    return true;
}

void SingleInstance::acceptConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // A peer that never finishes its request is dropped after a while.
        QTimer::singleShot(10000, socket, [socket] { socket->abort(); });
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, request] { readRequest(socket, *request); });
        if (socket->bytesAvailable() > 0)
            readRequest(socket, *request);
    }
}

// The paths are data to open, nothing more; a request that is not one, or
// is larger than any can be, ends the connection unanswered.
void SingleInstance::readRequest(QLocalSocket* socket, QByteArray& request)
{
    request += socket->readAll();
    // A whole request ends with the NUL of its last path, or with its line
    // when it holds none: only then is it worth a look.
    if (request.size() <= MaxRequestBytes && !request.endsWith('\0') && !request.endsWith('\n'))
        return;
    QStringList paths;
    const Decoded decoded = request.size() > MaxRequestBytes ? Decoded::Invalid : decodeRequest(request, paths);
    if (decoded == Decoded::Incomplete)
        return;
    request.clear();
    socket->abort();
    if (decoded == Decoded::Complete)
        emit activationRequested(paths);
}

}
