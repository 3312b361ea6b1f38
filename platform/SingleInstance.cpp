#include "platform/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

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

bool SingleInstance::askRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(request);
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen()
{
    // Listening with access options replaces a socket file in the way, so
    // look for a live instance first; a file that answers nobody was left by
    // an instance that was killed.
    QLocalSocket probe;
    probe.connectToServer(name_);
    if (probe.waitForConnected(timeoutMs))
        return false;
    QLocalServer::removeServer(name_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    return server_->listen(name_);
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
