/*
 * Turns raw file and folder notices into one settled() for each burst of changes. Each watched
 * path has an entry with a count, a stamp and a single-shot timer that every accepted change
 * restarts. A notice for the file itself is accepted as it is, while a folder's notice may concern
 * another file and counts only when the stamp differs.
 */
#include "platform/FileWatch.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimer>

namespace platform {

FileWatch::FileWatch(QObject* parent, int quietMs) : QObject(parent), quietMs_(quietMs)
{
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &FileWatch::fileChanged);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FileWatch::folderChanged);
}

QString FileWatch::stampOf(const QString& path)
{
    const QFileInfo info(path);
    // The empty stamp stands for a missing file, so its removal and its return both differ from
    // the last stamp.
    if (!info.exists())
        return {};
    return QString::number(info.size()) + "/" + QString::number(info.lastModified().toMSecsSinceEpoch()) + "/"
         + QString::number(info.fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch());
}

void FileWatch::watch(const QString& path)
{
    Entry& entry = entries_[path];
    // Only the first watch sets up the stamp, timer and paths.
    if (entry.count++ > 0)
        return;
    entry.stamp = stampOf(path);
    entry.timer = new QTimer(this);
    entry.timer->setSingleShot(true);
    entry.timer->setInterval(quietMs_);
    connect(entry.timer, &QTimer::timeout, this, [this, path] { emit settled(path); });
    // The folder too: a file replaced by a rename is a new file there.
    watcher_.addPath(QFileInfo(path).absolutePath());
    rewatch(path);
}

void FileWatch::unwatch(const QString& path)
{
    auto it = entries_.find(path);
    if (it == entries_.end() || --it->count > 0)
        return;
    // This also drops a settled() still waiting for its quiet time.
    delete it->timer;
    entries_.erase(it);
    watcher_.removePath(path);
    const QString folder = QFileInfo(path).absolutePath();
    // The folder stays watched while another entry lies in it.
    for (auto other = entries_.cbegin(); other != entries_.cend(); ++other)
        if (QFileInfo(other.key()).absolutePath() == folder)
            return;
    watcher_.removePath(folder);
}

void FileWatch::rewatch(const QString& path)
{
    // A replaced file falls out of the watcher's list and is added back here. One still missing
    // waits for the next folder notice.
    if (!watcher_.files().contains(path) && QFileInfo::exists(path))
        watcher_.addPath(path);
}

void FileWatch::touched(const QString& path)
{
    auto it = entries_.find(path);
    if (it == entries_.end())
        return;
    const QString stamp = stampOf(path);
    if (stamp == it->stamp)
        return;
    it->stamp = stamp;
    it->timer->start();   // each write starts the quiet time again
}

void FileWatch::fileChanged(const QString& path)
{
    rewatch(path);
    if (auto it = entries_.find(path); it != entries_.end()) {
        it->stamp = stampOf(path);
        it->timer->start();
    }
}

void FileWatch::folderChanged(const QString& folder)
{
    const QStringList paths = entries_.keys();
    for (const QString& path : paths) {
        if (QFileInfo(path).absolutePath() != folder)
            continue;
        rewatch(path);
        touched(path);
    }
}

}
