#include "platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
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

// The socket address of a path; false when the path is too long for one.
bool socketAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray bytes = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (bytes.isEmpty() || std::size_t(bytes.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, bytes.constData(), std::size_t(bytes.size()));
    return true;
}

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Connects to the listener at path, waiting at most timeoutMs for it to
// take the connection; -1 when no one listens there.
int connectTo(const sockaddr_un& address)
{
    Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.get() < 0)
        return -1;
    // A blocking socket: a full backlog makes connect() and send() wait, as
    // long as this allows.
    const timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    int connected = 0;
    do
        connected = ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (connected != 0 && errno == EINTR);
    return connected == 0 ? fd.release() : -1;
}

bool sendAll(int fd, const QByteArray& bytes)
{
    qsizetype at = 0;
    while (at < bytes.size()) {
        const ssize_t sent = ::send(fd, bytes.constData() + at, std::size_t(bytes.size() - at), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        at += sent;
    }
    return true;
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

// One accepted connection: it reads a request as it arrives, hands it on
// when it is whole and ends; junk, or a peer that never finishes, ends it
// unanswered.
class SingleInstance::Connection : public QObject {
public:
    Connection(int fd, SingleInstance& owner) : QObject(&owner), fd_(fd), owner_(owner)
    {
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &Connection::readAvailable);
        QTimer::singleShot(10000, this, &Connection::finish);
    }
    ~Connection() override { ::close(fd_); }

private:
    void readAvailable()
    {
        char buffer[16384];
        for (;;) {
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (got <= 0) {   // the peer is gone, or the socket failed
                finish();
                return;
            }
            request_.append(buffer, got);
            if (examine())
                return;
        }
    }

    // The paths are data to open, nothing more; a request that is not one,
    // or is larger than any can be, ends the connection unanswered. True
    // when the connection has ended.
    bool examine()
    {
        // A whole request ends with the NUL of its last path, or with its
        // line when it holds none: only then is it worth a look.
        if (request_.size() <= MaxRequestBytes && !request_.endsWith('\0') && !request_.endsWith('\n'))
            return false;
        QStringList paths;
        const Decoded decoded = request_.size() > MaxRequestBytes ? Decoded::Invalid : decodeRequest(request_, paths);
        if (decoded == Decoded::Incomplete)
            return false;
        finish();
        if (decoded == Decoded::Complete)
            emit owner_.activationRequested(paths);
        return true;
    }

    void finish()
    {
        notifier_->setEnabled(false);
        deleteLater();
    }

    int fd_;
    SingleInstance& owner_;
    QSocketNotifier* notifier_;
    QByteArray request_;
};

SingleInstance::SingleInstance(const QString& versionTitle, QObject* parent)
    : SingleInstance(versionTitle, displayOfThisProcess(), parent)
{
}

SingleInstance::SingleInstance(const QString& versionTitle, const QString& display, QObject* parent)
    : QObject(parent), name_(instancePath(versionTitle, display))
{
}

SingleInstance::~SingleInstance()
{
    closeListener();
}

bool SingleInstance::askRunningInstance(const QStringList& paths, int patienceMs)
{
    sockaddr_un address;
    if (!available() || !socketAddress(name_, address))
        return false;
    const QByteArray request = encodeRequest(paths);
    const QDeadlineTimer deadline(patienceMs);
    for (;;) {
        if (const Descriptor socket(connectTo(address)); socket.get() >= 0) {
            // Only an instance of this user's is told anything.
            if (!PeerIsThisUser(socket.get()))
                return false;
            return sendAll(socket.get(), request);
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
    // moment may both find no one listening. A lock left by a killed
    // instance is taken over.
    lock_ = std::make_unique<QLockFile>(name_ + ".lock");
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0) && lock_->error() == QLockFile::LockFailedError)
        return false;
    sockaddr_un address;
    if (!socketAddress(name_, address))
        return true;
    // Only the lock's holder listens, so a socket file left now was left by
    // an instance that was killed.
    const QByteArray path = QFile::encodeName(name_);
    ::unlink(path.constData());
    Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0 || ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return true;
    // The folder already keeps others out; the socket itself is the user's
    // alone as well.
    if (::chmod(path.constData(), 0600) != 0 || ::listen(fd.get(), 16) != 0) {
        ::unlink(path.constData());
        return true;
    }
    struct stat bound {};
    if (::lstat(path.constData(), &bound) == 0)
        socketFile_ = bound.st_ino;
    listener_ = fd.release();
    incoming_ = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
    connect(incoming_, &QSocketNotifier::activated, this, &SingleInstance::acceptConnections);
    return true;
}

void SingleInstance::closeListener()
{
    if (listener_ < 0)
        return;
    delete incoming_;
    incoming_ = nullptr;
    ::close(listener_);
    listener_ = -1;
    // The socket file goes with the listener, unless another has taken its
    // place since.
    struct stat info {};
    const QByteArray path = QFile::encodeName(name_);
    if (::lstat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_ino == socketFile_)
        ::unlink(path.constData());
}

void SingleInstance::acceptConnections()
{
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                // No descriptor to be had now (EMFILE, say): the listener
                // stays readable, so it rests a moment rather than spin.
                incoming_->setEnabled(false);
                QTimer::singleShot(100, incoming_, [notifier = incoming_] { notifier->setEnabled(true); });
            }
            return;
        }
        if (!PeerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        new Connection(fd, *this);
    }
}

}
