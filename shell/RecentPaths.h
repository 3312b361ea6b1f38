#pragma once
// The five data files opened most recently, shown in the File menu. Slot 0
// holds the oldest path and the highest filled slot the newest; slot 5 is
// always empty, the terminator the shifts copy down. Paths compare exactly.
#include <array>
#include <string>

struct MainActions;

class RecentPaths {
public:
    static constexpr int Capacity = 5;

    const std::array<std::string, Capacity + 1>& paths() const { return entries_; }

    // Slots 0..4 from section "RecentPath", keys "0".."4".
    void LoadRecentPaths(const std::string& settingsFile);
    // All five keys, free slots as empty values.
    void SaveRecentPaths(const std::string& settingsFile) const;
    // Makes the path the newest entry; a full list loses its oldest.
    void AddRecentPath(const std::string& path);
    // Drops the path; false when it was not in the list.
    bool RemoveRecentPath(const std::string& path);

private:
    std::array<std::string, Capacity + 1> entries_;
};

// Menu entry k shows slot 4 - k, so the newest is on top; the separator shows
// while slot 0 holds a path. Captions show the path literally, and each
// entry's data holds the path itself.
void ShowRecentPaths(MainActions& actions, const RecentPaths& paths);

// The path behind a recent-file menu entry.
std::string RecentEntryPath(const MainActions& actions, int entry);
