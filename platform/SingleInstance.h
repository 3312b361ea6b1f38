#pragma once
// One running instance per program, user and display. The first instance
// holds a lock file and listens on a local socket, both in a folder that
// belongs to the user alone and named after the program's version title and
// the display; a later one hands it the data files it was asked to open,
// which the first opens after coming to the front, and ends.
//
// The folder is "plot-template-instances.<uid>" in $XDG_RUNTIME_DIR when that is
// the user's own private folder, else in the temporary folder. It is made
// with mode 0700 and used only while it is a real folder (no link) of the
// user's with no access for anyone else; without such a folder the program
// runs with no single-instance rule at all. Every connection is checked for
// its peer's user on both sides; another user's is refused.
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;
class QSocketNotifier;

namespace platform {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The display is the one this process shows its windows on: $DISPLAY
    // under X, $WAYLAND_DISPLAY under Wayland, the platform's name else.
    explicit SingleInstance(const QString& versionTitle, QObject* parent = nullptr);
    SingleInstance(const QString& versionTitle, const QString& display, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another instance answered and was handed the paths (absolute
    // ones; they are opened in that order) and asked to come to the front;
    // it is given up to patienceMs to start listening. False without a safe
    // folder.
    bool askRunningInstance(const QStringList& paths = {}, int patienceMs = 0);
    // Takes the name and starts listening; false when another instance
    // holds the name, even one that is not listening yet. Any other failure,
    // a missing safe folder too, leaves this instance running, only not to
    // be found.
    bool listen();

    // False when no folder of the user's alone could be had.
    bool available() const { return !name_.isEmpty(); }
    QString socketName() const { return name_; }

    // What a request may hold: so many paths, each so long.
    static constexpr int MaxPaths = 1024;
    static constexpr int MaxPathBytes = 4096;

signals:
    // The paths handed by a later instance, possibly none.
    void activationRequested(const QStringList& paths);

private:
    class Connection;
    void acceptConnections();
    void closeListener();

    QString name_;
    std::unique_ptr<QLockFile> lock_;
    int listener_ = -1;
    unsigned long socketFile_ = 0;   // the inode of the socket file bound
    QSocketNotifier* incoming_ = nullptr;
};

// The user's private folder for instance sockets under base, made when
// missing; empty when base or the folder is not the user's alone (another
// owner, access for others, a link, no folder).
QString PrivateInstanceFolder(const QString& base);

// True when the peer of the connected AF_UNIX socket runs as this user.
bool PeerIsThisUser(qintptr socketDescriptor);

}
