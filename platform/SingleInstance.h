#pragma once
// One running instance per program and user. The first instance listens on a
// local socket named after the user and the program's version title; a later
// one asks it to bring its main window to the front and ends.
#include <QObject>
#include <QString>

class QLocalServer;

namespace platform {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& versionTitle, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another instance answered and was asked to come to the front.
    bool askRunningInstance();
    // Starts listening; false when another instance holds the name.
    bool listen();

    QString socketName() const { return name_; }

signals:
    void activationRequested();

private:
    void acceptConnection();

    QString name_;
    QLocalServer* server_ = nullptr;
};

}
