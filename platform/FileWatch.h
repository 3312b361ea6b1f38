#pragma once
// Data files watched on disk: when one changes (written again in place, or
// replaced by a rename, which ends a plain watch on it), settled() follows
// once the file has been quiet for a moment, so that a burst of writes is
// one change.
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QString>

class QTimer;

namespace platform {

class FileWatch : public QObject {
    Q_OBJECT
public:
    explicit FileWatch(QObject* parent = nullptr, int quietMs = 300);

    // Each watch of a path counts; the last unwatch ends it.
    void watch(const QString& path);
    void unwatch(const QString& path);
    bool watching(const QString& path) const { return entries_.contains(path); }

signals:
    void settled(const QString& path);

private:
    struct Entry {
        int count = 0;
        QString stamp;   // size, times and existence when last looked at
        QTimer* timer = nullptr;
    };
    static QString stampOf(const QString& path);
    void fileChanged(const QString& path);
    void folderChanged(const QString& folder);
    // Watches the file again where it was replaced.
    void rewatch(const QString& path);
    void touched(const QString& path);

    QFileSystemWatcher watcher_;
    QHash<QString, Entry> entries_;
    int quietMs_;
};

}
