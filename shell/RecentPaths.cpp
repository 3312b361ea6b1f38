#include "shell/RecentPaths.h"

#include "settings/ProfileText.h"
#include "settings/SettingAccess.h"
#include "shell/MainActions.h"

#include <QAction>

#include <algorithm>
#include <vector>

void RecentPaths::LoadRecentPaths(const std::string& settingsFile)
{
    // A file edited by hand (or written by an older version) may name a
    // path twice: its later slot is left empty, as a gap the next path fills.
    for (int i = 0; i < Capacity; ++i) {
        entries_[i] = ReadSetting(keys::RecentPaths, i, settingsFile);
        if (std::find(entries_.begin(), entries_.begin() + i, entries_[i]) != entries_.begin() + i)
            entries_[i].clear();
    }
    entries_[Capacity].clear();
}

void RecentPaths::SaveRecentPaths(const std::string& settingsFile) const
{
    // One write of all five, so that the stored list is never half old and
    // half new. A path that cannot be stored (a line break in its name) is
    // stored as an empty slot.
    std::vector<std::string> stored;
    for (int i = 0; i < Capacity; ++i)
        stored.push_back(StorableProfileValue(entries_[i]) ? entries_[i] : std::string());
    WriteSettings(keys::RecentPaths, stored, {}, settingsFile);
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
