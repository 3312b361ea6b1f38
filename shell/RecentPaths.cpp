#include "shell/RecentPaths.h"

#include "settings/ProfileText.h"
#include "settings/SettingKeys.h"
#include "shell/MainActions.h"

#include <QAction>

void RecentPaths::LoadRecentPaths(const std::string& settingsFile)
{
    // A file edited by hand may name a path twice, or leave a slot free
    // below a filled one: each path is kept once, in its newest place.
    entries_ = {};
    for (int i = 0; i < Capacity; ++i) {
        const std::string path = ReadSetting(keys::RecentPaths, i, settingsFile);
        if (!path.empty())
            AddRecentPath(path);
    }
}

void RecentPaths::SaveRecentPaths(const std::string& settingsFile) const
{
    // One write of all five, so that the stored list is never half old and
    // half new. A path that cannot be stored (a line break in its name) is
    // left out, and those after it move down.
    std::vector<std::string> stored;
    for (int i = 0; i < Capacity; ++i) {
        if (StorableProfileValue(entries_[i]))
            stored.push_back(entries_[i]);
    }
    stored.resize(Capacity);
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
