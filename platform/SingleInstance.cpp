#include "platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace platform {

namespace {

constexpr char request[] = "activate\n";
constexpr int timeoutMs = 1500;

// The socket lives in the user's private run-time folder when there is one,
// else in the temporary folder under a name that holds the user id; either
// way only the user may connect to it.
QString socketPath(const QString& versionTitle)
{
    QString base = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (base.isEmpty() || !QDir(base).exists())
        base = QDir::tempPath();
    QString name = versionTitle;
    name.replace(u'/', u'_');
    return base + "/" + name + "." + QString::number(getuid()) + ".instance";
}

}

SingleInstance::SingleInstance(const QString& versionTitle, QObject* parent)
    : QObject(parent), name_(socketPath(versionTitle))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::askRunningInstance(int patienceMs)
{
    const QDeadlineTimer deadline(patienceMs);
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(name_);
        if (socket.waitForConnected(timeoutMs)) {
            socket.write(request);
            socket.waitForBytesWritten(timeoutMs);
            socket.disconnectFromServer();
            return true;
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
}

bool SingleInstance::listen()
{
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
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only the one request is understood; anything else is ignored.
            while (socket->canReadLine()) {
                if (socket->readLine() == request)
                    emit activationRequested();
            }
        });
    }
}

}
