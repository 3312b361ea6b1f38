/*
 * Checks the recent paths in memory, in the RecentPath section of an ini file and in the menu
 * actions. Slot 0 holds the oldest path and later slots the newer ones, at most five in use.
 * ShowRecentPaths turns that order round for the menu: action k stands for slot 4 - k, and an
 * empty slot hides its action. Each test builds its own list, and those that store one use an ini
 * file name of their own.
 */
#include "shell/MainActions.h"
#include "shell/RecentPaths.h"

#include "settings/Settings.h"

#include <QAction>
#include <QObject>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the empty slots too, so a comparison checks where each entry sits and that the sixth slot
// stays empty, not just which paths are present.
std::vector<std::string> filled(const RecentPaths& recent)
{
    std::vector<std::string> result;
    for (const auto& path : recent.paths())
        result.push_back(path);
    return result;
}

using Slots = std::vector<std::string>;

TEST(RecentPaths, AddKeepsOneEntryPerPathNewestLast)
{
    RecentPaths recent;
    for (const char* path : {"/a", "/b", "/c"})
        recent.AddRecentPath(path);
    recent.AddRecentPath("/a");   // again: it becomes the newest
    EXPECT_EQ(filled(recent), (Slots{"/b", "/c", "/a", "", "", ""}));
    recent.AddRecentPath("/A");   // another case, another entry
    EXPECT_EQ(filled(recent), (Slots{"/b", "/c", "/a", "/A", "", ""}));
}

TEST(RecentPaths, AFullListLosesItsOldestAndTheOldestCanMoveUp)
{
    RecentPaths recent;
    for (int i = 1; i <= 6; ++i)
        recent.AddRecentPath("/" + std::to_string(i));
    // The sixth add pushes out "/1" and the other five move down one slot.
    EXPECT_EQ(filled(recent), (Slots{"/2", "/3", "/4", "/5", "/6", ""}));
    // "/2" is already in the full list, so its old entry is taken out before it goes in as the
    // newest: nothing else is lost, and "/3" becomes the oldest.
    recent.AddRecentPath("/2");
    EXPECT_EQ(filled(recent), (Slots{"/3", "/4", "/5", "/6", "/2", ""}));
}

TEST(RecentPaths, RemoveShiftsDownAndIgnoresUnknownPaths)
{
    // One removal: before is added oldest first, found is the result expected from
    // RemoveRecentPath, and after lists all six slots, since filled returns the empty ones as
    // well.
    struct Case {
        Slots before;
        const char* removed;
        bool found;
        Slots after;
    };
    const Case cases[] = {
        {{"/a", "/b", "/c"}, "/b", true, {"/a", "/c", "", "", "", ""}},
        {{"/a", "/b", "/c"}, "/x", false, {"/a", "/b", "/c", "", "", ""}},
        // A full list: the newest entry moves down and its slot is freed.
        {{"/1", "/2", "/3", "/4", "/5"}, "/3", true, {"/1", "/2", "/4", "/5", "", ""}},
        {{"/1", "/2", "/3", "/4", "/5"}, "/1", true, {"/2", "/3", "/4", "/5", "", ""}},
        {{"/1", "/2", "/3", "/4", "/5"}, "/5", true, {"/1", "/2", "/3", "/4", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed);
        RecentPaths recent;
        for (const auto& path : c.before)
            recent.AddRecentPath(path);
        EXPECT_EQ(recent.RemoveRecentPath(c.removed), c.found);
        EXPECT_EQ(filled(recent), c.after);
    }
}

TEST(RecentPaths, MenuShowsNewestOnTopAndAmpersandsLiterally)
{
    const std::string file = "recenttest.ini";
    // Slot 1 is stored empty between two used slots: loading keeps that gap, and does not close it
    // up.
    WriteIni("RecentPath", "0", "/data/a&b.dat", file);
    WriteIni("RecentPath", "1", "", file);
    WriteIni("RecentPath", "2", "/data/my  c.dat", file);
    RecentPaths recent;
    recent.LoadRecentPaths(file);
    QObject owner;
    MainActions actions(&owner);
    ShowRecentPaths(actions, recent);

    EXPECT_TRUE(actions.fileRecentPathSepa->isVisible());
    EXPECT_FALSE(actions.fileRecentPath[0]->isVisible());   // slot 4
    EXPECT_FALSE(actions.fileRecentPath[1]->isVisible());   // slot 3
    EXPECT_EQ(actions.fileRecentPath[2]->text(), "/data/my  c.dat");   // the whole path as it stands
    EXPECT_FALSE(actions.fileRecentPath[3]->isVisible());   // the gap in slot 1
    // A single ampersand in an action's text marks a shortcut key, so the text doubles it;
    // RecentEntryPath still has to give back the path with one, or the wrong file would be opened.
    EXPECT_EQ(actions.fileRecentPath[4]->text(), "/data/a&&b.dat");
    EXPECT_EQ(RecentEntryPath(actions, 4), "/data/a&b.dat");

    // The gap is filled first.
    recent.AddRecentPath("/data/d.dat");
    EXPECT_EQ(recent.paths()[1], "/data/d.dat");

    recent.SaveRecentPaths(file);
    std::vector<std::string> keys;
    // Saving writes a key for each of the five slots, used or not. The default "x" below would
    // come back if key 4 were missing, so an empty result shows that it was written empty.
    EXPECT_EQ(ReadIniKeyNames("RecentPath", keys, file), 5);
    EXPECT_EQ(ReadIniString("RecentPath", "4", "x", file), "");
}

TEST(RecentPaths, OnlySlotThreeShowsItsEntryWithoutTheSeparator)
{
    const std::string file = "recenttest3.ini";
    // Slot 3 belongs to action 4 - 3 = 1.
    WriteIni("RecentPath", "3", "/only.dat", file);
    RecentPaths recent;
    recent.LoadRecentPaths(file);
    QObject owner;
    MainActions actions(&owner);
    ShowRecentPaths(actions, recent);
    EXPECT_FALSE(actions.fileRecentPathSepa->isVisible());
    EXPECT_TRUE(actions.fileRecentPath[1]->isVisible());
}

}

namespace {

// A path that cannot be stored (a line break in its name) leaves the stored
// list whole: every other entry in its slot, that one's slot empty, and no
// entry twice. A stored list that names a path twice shows it once.
TEST(RecentPaths, AListWithAPathThatCannotBeStoredIsWrittenWhole)
{
    const std::string file = "recenttest-whole.ini";
    RecentPaths recent;
    for (const char* path : {"/a.dat", "/b.dat", "/c.dat", "/d.dat", "/e.dat"})
        recent.AddRecentPath(path);
    // As the sixth path it pushes out "/a.dat" and takes slot 4, so the stored list starts at
    // "/b.dat" and ends with an empty slot.
    recent.AddRecentPath("/new\nline.dat");
    recent.SaveRecentPaths(file);
    const std::vector<std::string> stored{"/b.dat", "/c.dat", "/d.dat", "/e.dat", ""};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ReadIniString("RecentPath", std::to_string(i), "x", file), stored[i]) << i;

    WriteIni("RecentPath", "4", "/c.dat", file);   // as an older version left it
    RecentPaths loaded;
    loaded.LoadRecentPaths(file);
    QObject owner;
    MainActions actions(&owner);
    ShowRecentPaths(actions, loaded);
    std::vector<std::string> shown;
    for (int k = 0; k < 5; ++k) {
        if (actions.fileRecentPath[k]->isVisible())
            shown.push_back(RecentEntryPath(actions, k));
    }
    // "/c.dat" stood in slots 1 and 4. Its place between "/d.dat" and "/b.dat" shows that the
    // entry in slot 1 is the one kept; from slot 4 it would have come first.
    EXPECT_EQ(shown, (std::vector<std::string>{"/e.dat", "/d.dat", "/c.dat", "/b.dat"}));
}

}
