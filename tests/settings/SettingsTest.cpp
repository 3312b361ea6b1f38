/*
 * Checks the settings functions against real files: typed reads and their errors, quoting, long
 * values, name lists with their size limits, removal of leftovers, and the folder the profiles
 * live in. A test puts exact bytes in the fixture's file, or goes through WriteIni, and reads them
 * back by passing that file's path last. Tests that work in SettingsFolder() itself, above the
 * fixture's own folder, have to tidy up or restore the environment themselves, because TearDown
 * removes only the fixture's folder.
 */
#include "ErrorOf.h"
#include "SettingsFixture.h"

#include "util/AppError.h"
#include "util/Application.h"

#include <cstdlib>
#include <functional>
#include <optional>

namespace {

using Settings = SettingsFixture;

// Appends whole pieces, so a multi-byte character is never split; a count of 0 or less gives an
// empty string.
std::string repeat(std::string_view piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

}

TEST_F(Settings, ReadIniIntTakesTheLeadingInteger)
{
    // Reading stops at the first character that cannot continue an integer: 215.9 gives 215 and
    // 1E+10 gives 1. Text without leading digits gives 0, while an empty value, like a missing
    // key, gives the default 7.
    put("[Obj]\nA=215.9\nB=-1\nC=\nD=abc\nE= 42 \nF=1E+10\n");
    const struct { const char* key; std::int32_t value; } cases[] = {
        {"A", 215}, {"B", -1}, {"C", 7}, {"D", 0}, {"E", 42}, {"F", 1}, {"Missing", 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadIniInt("Obj", c.key, 7, file), c.value) << c.key;
    // Here the whole section is missing, and the negative default comes back unchanged.
    EXPECT_EQ(ReadIniInt("Nowhere", "A", -1, file), -1);
}

TEST_F(Settings, NumericReadsConvertOrRaise)
{
    put("[Obj]\nHalf=2.5\nHalfUp=3.5\nSize=56.7\nLetters=abc\nEmpty=\nHuge=1e39\nBig=3e9\n"
        "Far=1e400\nExp=1E+10\n");
    using Reader = std::function<double(const char*)>;
    // The three readers return double so that one table can hold them all. A double represents
    // every 32-bit integer and every float exactly, so the comparison with EXPECT_EQ loses
    // nothing.
    const Reader asLong = [&](const char* key) { return ReadIniLong("Obj", key, 16777215, file); };
    const Reader asSingle = [&](const char* key) { return ReadIniSingle("Obj", key, 30.0f, file); };
    const Reader asDouble = [&](const char* key) { return ReadIniDouble("Obj", key, 0.1, file); };
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Text that is no number raises
    // 13, and so does an empty value, which ReadIniInt answers with the default. Out of range
    // raises 6, judged by the type read: 3e9 is too big for a Long, 1e39 for a Single but not for
    // a Double, and 1e400 for a Double too.
    const struct { const Reader* read; const char* key; double value; int error; } cases[] = {
        {&asLong, "Half", 2, 0},          {&asLong, "HalfUp", 4, 0},
        {&asLong, "Size", 57, 0},         {&asLong, "Missing", 16777215, 0},
        {&asLong, "Letters", 0, 13},      {&asLong, "Empty", 0, 13},
        {&asLong, "Big", 0, 6},           {&asSingle, "Missing", 30, 0},
        {&asSingle, "Size", 56.7f, 0},    {&asSingle, "Exp", 1e10f, 0},
        {&asSingle, "Letters", 0, 13},    {&asSingle, "Empty", 0, 13},
        {&asSingle, "Huge", 0, 6},        {&asDouble, "Missing", 0.1, 0},
        {&asDouble, "Size", 56.7, 0},     {&asDouble, "Huge", 1e39, 0},
        {&asDouble, "Far", 0, 6},         {&asDouble, "Letters", 0, 13},
    };
    for (const auto& c : cases) {
        // In a row that expects an error the value column is not looked at.
        if (c.error) {
            EXPECT_EQ(errorOf([&] { (*c.read)(c.key); }), c.error) << c.key;
        } else {
            EXPECT_EQ((*c.read)(c.key), c.value) << c.key;
        }
    }
}

TEST_F(Settings, ReadIniStringDefaultsEmptyAndQuotes)
{
    // One matching pair of quotes, single or double, is taken off. A lone quote or a mixed pair
    // stays part of the value, and a key that is present but empty gives "" and not the default.
    put("[Obj]\nEmpty=\nQuoted=\"a b\"\nHalfQuoted=\"a\nFontName=ＭＳ Ｐゴシック\nSingle='a b'\nMixed=\"a'\n");
    EXPECT_EQ(ReadIniString("Obj", "Missing", "def", file), "def");
    EXPECT_EQ(ReadIniString("Obj", "Missing", " def  ", file), " def");   // a default's trailing blanks go
    EXPECT_EQ(ReadIniString("Obj", "Single", "", file), "a b");
    EXPECT_EQ(ReadIniString("Obj", "Mixed", "", file), "\"a'");
    EXPECT_EQ(ReadIniString("Obj", "Empty", "def", file), "");
    EXPECT_EQ(ReadIniString("Obj", "Quoted", "", file), "a b");
    EXPECT_EQ(ReadIniString("Obj", "HalfQuoted", "", file), "\"a");
    EXPECT_EQ(ReadIniString("Obj", "FontName", "", file), "ＭＳ Ｐゴシック");
    // A numeric default comes back as text in its own type's short form: 56.7f gives "56.7", not
    // the longer digits that show once the float is widened to double.
    EXPECT_EQ(ReadIniValue("Obj", "Missing", 56.7f, file), "56.7");
    EXPECT_EQ(ReadIniValue("Obj", "Missing", 16777215, file), "16777215");
    EXPECT_EQ(ReadIniValue("Obj", "Missing", 0.5, file), "0.5");
    // The type of the default does not matter when the key exists: the stored text is returned,
    // unquoted.
    EXPECT_EQ(ReadIniValue("Obj", "Quoted", 1, file), "a b");
}

// A value is never cut, however long: a long path must choose the file it
// names.
TEST_F(Settings, LongValuesReadBackWhole)
{
    // 11 + 40 * 26 bytes make 1051 before the file name, and the é adds a character of two bytes.
    const std::string path = "/home/user/" + repeat("a folder with a long name/", 40) + "mesh é.dat";
    ASSERT_GT(path.size(), 1000u);
    // 254 and 255 are neighbouring lengths, and 70 emoji of four bytes each make 280 bytes, so a
    // limit counted in bytes would show up as a cut value or a broken character.
    for (const std::string& value : {std::string(254, 'y'), std::string(255, 'x'), repeat("😀", 70), path}) {
        ASSERT_NE(WriteIni("RecentPath", "0", value, file), 0);
        EXPECT_EQ(ReadIniString("RecentPath", "0", "", file), value) << value.size();
    }
    EXPECT_EQ(ReadIniString("Obj", "Missing", std::string(300, 'd'), file), std::string(300, 'd'));
    // 300 digits overflow any integer type; ReadIniInt then stays at the largest 32-bit value,
    // 2147483647, and does not wrap round.
    ASSERT_NE(WriteIni("Obj", "Width", std::string(300, '7'), file), 0);
    EXPECT_EQ(ReadIniInt("Obj", "Width", 0, file), std::int32_t(0x7fffffff));
}

// The files every writer of the program touches are swept at start, not its
// own settings file alone.
TEST_F(Settings, LeftoversOfEveryWrittenFileAreRemoved)
{
    const std::filesystem::path config = SettingsFolder();
    // A leftover is named by a dot, the name of the file being written, another dot and six
    // characters.
    const std::vector<std::string> leftovers{"." + SettingsFileName() + ".Ab12Cd", ".win.ini.x9Y8z7",
                                             ".system.ini.QQ11ww", ".registry.ini.k3k3k3"};
    for (const auto& name : leftovers)
        std::ofstream(config / name) << "[windows";
    // Same shape, but for a file that is not among those the program writes, so the sweep must
    // leave it alone.
    std::ofstream(config / ".notes.ini.Ab12Cd") << "kept";
    RemoveSettingsLeftovers();
    for (const auto& name : leftovers)
        EXPECT_FALSE(std::filesystem::exists(config / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(config / ".notes.ini.Ab12Cd"));
    std::filesystem::remove(config / ".notes.ini.Ab12Cd");
}

TEST_F(Settings, NameLists)
{
    // The list starts with an entry of its own to show that a call returning 0 leaves it as it
    // was, whether the file is missing, empty or lacks the section.
    std::vector<std::string> list{"untouched"};
    EXPECT_EQ(ReadIniSectionNames(list, file), 0);   // no file
    put("");
    EXPECT_EQ(ReadIniSectionNames(list, file), 0);
    EXPECT_EQ(ReadIniKeyNames("Obj", list, file), 0);
    EXPECT_EQ(list, std::vector<std::string>{"untouched"});

    // [OBJ] counts as a repeat of [Obj]: the section is listed once, in its first spelling, and
    // the keys come from its first occurrence only, so Later is not among them.
    put("; c\n[Obj]\nWidth=210\nHeight=297\n\n[Tool]\nToolBar=-1\n[OBJ]\nLater=1\n");
    EXPECT_EQ(ReadIniSectionNames(list, file), 2);
    EXPECT_EQ(list, (std::vector<std::string>{"Obj", "Tool"}));
    EXPECT_EQ(ReadIniKeyNames("obj", list, file), 2);
    EXPECT_EQ(list, (std::vector<std::string>{"Width", "Height"}));
    EXPECT_EQ(ReadIniKeyNames("Print", list, file), 0);
    EXPECT_EQ(list, (std::vector<std::string>{"Width", "Height"}));
}

TEST_F(Settings, NameListsKeepTheBufferLimit)
{
    // 40 names of 1000 characters; each takes 1001 of the 32767, the list's end one more.
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "[" + std::string(997, 's') + std::to_string(100 + i) + "]\nk=1\n";
    put(text);
    std::vector<std::string> list;
    // 32 names need 32 * 1001 + 1 = 32033 and fit; 33 would need 33034. The last one listed is
    // number 100 + 31.
    EXPECT_EQ(ReadIniSectionNames(list, file), 32);
    ASSERT_EQ(list.size(), 32u);
    EXPECT_EQ(list[31], std::string(997, 's') + "131");

    // At the limit: 43 names of 761 characters fill the 32767 exactly; one
    // character more in the last leaves it out.
    for (const int last : {761, 762}) {
        SCOPED_TRACE(last);
        text.clear();
        // The three digits are part of the name's length, hence the - 3. 43 * 762 + 1 is 32767 and
        // just fits; with 762 characters in the last name it is 32768, and 42 names remain.
        for (int i = 0; i < 43; ++i)
            text += "[" + std::string((i == 42 ? last : 761) - 3, 's') + std::to_string(100 + i) + "]\nk=1\n";
        put(text);
        EXPECT_EQ(ReadIniSectionNames(list, file), last == 761 ? 43 : 42);
    }
    // The same edge for the key names of one section.
    for (const int last : {761, 762}) {
        SCOPED_TRACE(last);
        text = "[Obj]\n";
        for (int i = 0; i < 43; ++i)
            text += std::string((i == 42 ? last : 761) - 3, 'k') + std::to_string(100 + i) + "=1\n";
        put(text);
        EXPECT_EQ(ReadIniKeyNames("Obj", list, file), last == 761 ? 43 : 42);
        EXPECT_EQ(list.size(), last == 761 ? 43u : 42u);
        // The count alone could hide a wrong name: key 142 must be last when all fit, and 141 when
        // the longer one is dropped.
        EXPECT_EQ(list.back(), std::string(758, 'k') + (last == 761 ? "142" : "141"));
    }
}

// A settings file of 64 MB (67 108 864 bytes) is read; one byte more and it
// reads as missing and is never rewritten.
TEST_F(Settings, TheSettingsFileIsReadUpTo64MegabytesAndNotAByteMore)
{
    for (const std::size_t size : {std::size_t(67108864), std::size_t(67108865)}) {
        SCOPED_TRACE(size);
        std::string text = "[Obj]\nA=1\n";
        const std::string note = ";" + std::string(62, 'n') + "\n";
        // The file starts with 10 bytes and each note adds 64. After 1048575 notes 54 bytes are
        // left for the first size and 55 for the second, which the x line and its line end fill
        // exactly. At least one byte must be left here, or the unsigned subtraction below would
        // wrap.
        while (text.size() + note.size() <= size)
            text += note;
        text += std::string(size - text.size() - 1, 'x') + "\n";
        ASSERT_EQ(text.size(), size);
        put(text);
        const bool read = size == 67108864;
        EXPECT_EQ(ReadIniString("Obj", "A", "d", file), read ? "1" : "d");
        std::vector<std::string> list;
        EXPECT_EQ(ReadIniSectionNames(list, file), read ? 1 : 0);
        if (!read) {
            // A write that treated the oversized file as missing would replace it with the new key
            // alone, so the write must return 0 and every byte must stay.
            EXPECT_EQ(WriteIni("Obj", "B", "2", file), 0);
            EXPECT_EQ(std::filesystem::file_size(file), size);
            EXPECT_EQ(contents(), text);
        }
    }
}

TEST_F(Settings, HugeNameListsStopAtTheLimit)
{
    // 100 000 sections, then a section of a million keys: each list holds
    // what fits the buffer, in file order, and comes back at once.
    std::string text;
    text.reserve(20u << 20);
    for (int i = 0; i < 100000; ++i)
        text += "[S" + std::to_string(i) + "]\n";
    text += "[Keys]\n";
    for (int i = 0; i < 1000000; ++i)
        text += "K" + std::to_string(i) + "=1\n";
    put(text);
    // Works out the count independently: 1 for the list's end, then for each name its letter, its
    // digits and a terminator. Numbers 0 to 999 take 30 + 360 + 4500, which leaves 27876 for names
    // of six, or 4646 of them: 5646 names in all.
    const auto expectedCount = [](int first) {
        std::size_t used = 1;
        int count = 0;
        for (int i = first;; ++i, ++count) {
            used += std::to_string(i).size() + 2;
            if (used > 32767)
                return count;
        }
    };
    std::vector<std::string> list;
    ASSERT_EQ(ReadIniSectionNames(list, file), expectedCount(0));
    // The last number being one less than the size shows that the names came from the start, in
    // file order.
    EXPECT_EQ(list.back(), "S" + std::to_string(list.size() - 1));
    ASSERT_EQ(ReadIniKeyNames("keys", list, file), expectedCount(0));
    EXPECT_EQ(list.back(), "K" + std::to_string(list.size() - 1));
}

TEST_F(Settings, SettingsFileAndSystemProfilesLiveInTheSettingsFolder)
{
    // XDG_CONFIG_HOME has to be set before the tests run, since a path cannot be built from a null
    // pointer.
    const std::filesystem::path config = std::getenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsFolder(), config.string());
    EXPECT_EQ(SettingsFileName(), Application().title + ".ini");
    // A bare name is placed in the settings folder; an absolute path is kept as it is.
    EXPECT_EQ(ProfilePath("a.ini"), (config / "a.ini").string());
    EXPECT_EQ(ProfilePath("/x/a.ini"), "/x/a.ini");

    // Files left by an earlier run would answer the reads below in place of the defaults.
    for (const char* name : {"system.ini", "win.ini", "registry.ini"})
        std::filesystem::remove(config / name);
    EXPECT_EQ(ReadSystemIni("boot.description", "mouse.drv", "none"), "none");
    EXPECT_EQ(ReadWinIni("windows", "device", ""), "");
    EXPECT_EQ(ReadRegistryString(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSInfo", "Path"), "");

    EXPECT_NE(WriteSystemIni("boot.description", "mouse.drv", "PS/2"), 0);
    EXPECT_NE(WriteWinIni("windows", "device", "PDF,CUPS,cups"), 0);
    EXPECT_EQ(ReadSystemIni("Boot.Description", "MOUSE.DRV", ""), "PS/2");
    EXPECT_EQ(ReadWinIni("windows", "device", ""), "PDF,CUPS,cups");
    EXPECT_TRUE(std::filesystem::exists(config / "system.ini"));
    EXPECT_TRUE(std::filesystem::exists(config / "win.ini"));

    // A registry key is stored as a section named by its root and path joined with a backslash.
    // Lookup ignores case, but the root is part of the name, so the same path under CurrentUser
    // finds nothing.
    std::ofstream(config / "registry.ini")
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSInfo]\nPath=/usr/bin/sysinfo\n";
    EXPECT_EQ(ReadRegistryString(RegistryRoot::LocalMachine, "software\\microsoft\\shared tools\\msinfo", "Path"),
              "/usr/bin/sysinfo");
    EXPECT_EQ(ReadRegistryString(RegistryRoot::CurrentUser, "SOFTWARE\\Microsoft\\Shared Tools\\MSInfo", "Path"), "");

    // WriteIni and ReadIniInt accept a bare file name too and take it to the settings folder.
    const auto own = config / SettingsFileName();
    std::filesystem::remove(own);
    EXPECT_NE(WriteIni("Tool", "Pause", "-1", SettingsFileName()), 0);
    EXPECT_TRUE(std::filesystem::exists(own));
    EXPECT_EQ(ReadIniInt("Tool", "Pause", 0, SettingsFileName()), -1);
    for (const char* name : {"system.ini", "win.ini", "registry.ini"})
        std::filesystem::remove(config / name);
    std::filesystem::remove(own);
}

TEST_F(Settings, SettingsFolderFallsBackToHomeConfig)
{
    // Copied into strings because setenv and unsetenv may make the pointers from getenv invalid.
    const std::string saved = std::getenv("XDG_CONFIG_HOME");
    const std::string home = std::getenv("HOME");
    // An empty or relative value is treated like an unset one.
    for (const char* value : {"", "relative/dir"}) {
        setenv("XDG_CONFIG_HOME", value, 1);
        EXPECT_EQ(SettingsFolder(), home + "/.config") << value;
    }
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsFolder(), home + "/.config");
    // The environment belongs to the whole process, so later tests need the old value back.
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}
