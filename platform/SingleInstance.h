#pragma once
// One running instance per program and user. The first instance holds a
// lock file and listens on a local socket, both named after the user and the
// program's version title; a later one asks it to bring its main window to
// the front and ends.
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace platform {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& versionTitle, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another instance answered and was asked to come to the
    // front; it is given up to patienceMs to start listening.
    bool askRunningInstance(int patienceMs = 0);
    // Takes the name and starts listening; false when another instance
    // holds the name, even one that is not listening yet. Any other failure
    // leaves this instance running, only not to be found.
    bool listen();

    QString socketName() const { return name_; }

signals:
    void activationRequested();

private:
    void acceptConnection();

    QString name_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

}
