#include "shell/RecentPaths.h"

#include "settings/SettingAccess.h"
#include "shell/MainActions.h"

#include <QAction>

void RecentPaths::LoadRecentPaths(const std::string& settingsFile)
{
    for (int i = 0; i < Capacity; ++i)
        entries_[i] = ReadSetting(keys::RecentPaths, i, settingsFile);
    entries_[Capacity].clear();
}

void RecentPaths::SaveRecentPaths(const std::string& settingsFile) const
{
    for (int i = 0; i < Capacity; ++i)
        WriteSetting(keys::RecentPaths, i, entries_[i], settingsFile);
}

void RecentPaths::AddRecentPath(const std::string& path)
{
    for (int b = 0; b < Capacity; ++b) {
        if (entries_[b] != path)
            continue;
        // The entries newer than the path move down one slot; the path
        // goes on top. Slot 5 is empty, so this always ends by storing it.
        for (int e = b + 1; e <= Capacity; ++e) {
            if (entries_[e].empty()) {
                entries_[e - 1] = path;
                return;
            }
            entries_[e - 1] = entries_[e];
        }
        return;
    }
    for (int i = 0; i < Capacity; ++i) {
        if (entries_[i].empty()) {
            entries_[i] = path;
            return;
        }
    }
    for (int j = 0; j < Capacity; ++j)
        entries_[j] = entries_[j + 1];
    entries_[Capacity - 1] = path;
}

bool RecentPaths::RemoveRecentPath(const std::string& path)
{
    for (int i = 0; i < Capacity; ++i) {
        if (entries_[i] != path)
            continue;
        for (int j = i + 1; j <= Capacity; ++j)
            entries_[j - 1] = entries_[j];
        return true;
    }
    return false;
}

void ShowRecentPaths(MainActions& actions, const RecentPaths& paths)
{
    const auto& entries = paths.paths();
    actions.fileRecentPathSepa->setVisible(!entries[0].empty());
    for (int k = 0; k < RecentPaths::Capacity; ++k) {
        const std::string& path = entries[RecentPaths::Capacity - 1 - k];
        QAction* entry = actions.fileRecentPath[k];
        QString caption = QString::fromStdString(path);
        caption.replace(u'&', QStringLiteral("&&"));   // shown literally, not as an access key
        entry->setText(caption);
        entry->setData(QString::fromStdString(path));
        entry->setVisible(!path.empty());
    }
}

std::string RecentEntryPath(const MainActions& actions, int entry)
{
    return actions.fileRecentPath[entry]->data().toString().toStdString();
}
