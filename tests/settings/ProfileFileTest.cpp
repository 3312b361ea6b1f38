#include "SettingsFixture.h"

#include "settings/ProfileFile.h"

#include "KilledChild.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <linux/capability.h>
#include <map>
#include <poll.h>
#include <random>
#include <sstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using ProfileFile = SettingsFixture;

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}

TEST_F(ProfileFile, ReadRules)
{
    put("\xEF\xBB\xBF; [Obj]\nA=0\n[ Obj ]\r\n  Key = some value \r\n;Comment=1\njunk line\n"
        "Quoted=\"q\"\nDup=1\ndup=2\n[Half\nEquals=a=b\n[Tool]\n\xEF\xBB\xBFMarked=m\nKey=tool\n[obj]\nLater=1\n");
    const struct { const char* section; const char* key; std::optional<std::string> value; } cases[] = {
        {"Obj", "Key", "some value"},   {"OBJ", "KEY", "some value"}, {" obj ", " key ", "some value"},
        {"Obj", "Quoted", "q"},         {"Obj", "DUP", "1"},          {"Obj", "Equals", "a=b"},
        {"Obj", "[Half", std::nullopt}, {"Obj", ";Comment", std::nullopt},
        {"Obj", "A", std::nullopt},     {"Obj", "Later", std::nullopt},   // only the first [Obj] counts
        {"Tool", "Key", "tool"},        {"Print", "Key", std::nullopt},
        {"Tool", "\xEF\xBB\xBFMarked", "m"},   // a mark inside the file is part of the name
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadProfileValue(file, c.section, c.key), c.value) << c.section << "/" << c.key;
    EXPECT_EQ(ProfileKeyNames(file, "obj"), (std::vector<std::string>{"Key", "Quoted", "Dup", "Equals"}));
}

// A time stamp older than the file system's granularity: the engine trusts it.
void letTheStampSettle() { ::usleep(30'000); }

TEST_F(ProfileFile, EveryReadSeesWhatAnotherProgramChanged)
{
    const std::string before = "[Obj]\nGridX=5\nGridY=6\n";
    const std::string after = "[Obj]\nGridX=7\nGridY=6\n";   // the same size
    const struct {
        const char* way;
        bool settled;   // the stamp had settled when the other program wrote
        std::function<void()> change;
        std::optional<std::string> gridX;
    } cases[] = {
        {"in place, at once", false, [&] { put(after); }, "7"},
        {"in place, later", true, [&] { put(after); }, "7"},
        {"in place, its modification time put back", true,
         [&] {
             struct stat old {};
             ASSERT_EQ(::stat(file.c_str(), &old), 0);
             put(after);
             const timespec times[2] = {old.st_atim, old.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
         },
         "7"},
        {"replaced", true,
         [&] {
             std::ofstream(file + ".new") << after;
             ASSERT_EQ(std::rename((file + ".new").c_str(), file.c_str()), 0);
         },
         "7"},
        {"grown", true, [&] { put("[Obj]\nGridX=11\nGridY=6\n"); }, "11"},
        {"removed", true, [&] { std::remove(file.c_str()); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        put(before);
        if (c.settled)
            letTheStampSettle();
        ASSERT_EQ(ReadProfileValue(file, "Obj", "GridX"), "5");
        c.change();
        EXPECT_EQ(ReadProfileValue(file, "Obj", "GridX"), c.gridX);
        EXPECT_EQ(ReadProfileValue(file, "Obj", "GridY"), c.gridX ? std::optional<std::string>("6") : std::nullopt);
    }
}

TEST_F(ProfileFile, ReadsParseTheFileOncePerChange)
{
    put("[Tool]\nPause=0\n[Obj]\nGridX=5\nGridY=6\nZoomFactorX=1\n");
    letTheStampSettle();
    const char* const names[] = {"GridX", "GridY", "ZoomFactorX", "Missing"};
    auto readAll = [&] {
        for (int i = 0; i < 40; ++i)
            ReadProfileValue(file, "Obj", names[i % 4]);
        ProfileKeyNames(file, "Obj");
    };
    const auto start = ProfileCounts();
    readAll();
    const auto read = ProfileCounts();
    EXPECT_EQ(read.reads - start.reads, 1u);
    EXPECT_EQ(read.parses - start.parses, 1u);

    // The engine's own write: its text is parsed once, at the next read.
    ASSERT_TRUE(WriteProfileValue(file, "Obj", "GridX", "9"));
    readAll();
    EXPECT_EQ(ReadProfileValue(file, "Obj", "GridX"), "9");
    const auto written = ProfileCounts();
    EXPECT_EQ(written.parses - read.parses, 1u);

    // Another program's change is read and parsed once.
    letTheStampSettle();
    put("[Tool]\nPause=0\n[Obj]\nGridX=8\nGridY=6\nZoomFactorX=1\n");
    readAll();
    EXPECT_EQ(ReadProfileValue(file, "Obj", "GridX"), "8");
    EXPECT_EQ(ProfileCounts().parses - written.parses, 1u);
}

TEST_F(ProfileFile, LoneCarriageReturnsEndLines)
{
    put("[Tool]\rPause=0\r[Obj]\rGridX=7\r\r\nLast=v\r");
    EXPECT_EQ(ReadIniInt("Tool", "Pause", -1, file), 0);
    EXPECT_EQ(ReadIniSingle("Obj", "GridX", 5, file), 7.0f);
    EXPECT_EQ(ReadIniString("Obj", "Last", "", file), "v");
    EXPECT_EQ(ProfileSectionNames(file), (std::vector<std::string>{"Tool", "Obj"}));
}

TEST_F(ProfileFile, WritesKeepEveryOtherLine)
{
    const std::string form = "; head\n[Obj]\n  A = 1 \n; note\nB=2\n\n[Tool]\nA=9\n";
    const struct { std::string before; const char* section; const char* key; const char* value; std::string after; } cases[] = {
        // in place, keeping the key's spelling
        {form, "obj", "a", "5", "; head\n[Obj]\nA=5\n; note\nB=2\n\n[Tool]\nA=9\n"},
        // a new key after the section's last key, before its blank line
        {form, "Obj", "C", "3", "; head\n[Obj]\n  A = 1 \n; note\nB=2\nC=3\n\n[Tool]\nA=9\n"},
        {form, "Print", "Pages", "0", form + "[Print]\nPages=0\n"},
        {"[Obj]\nA=1", "Tool", "X", "1", "[Obj]\nA=1\n[Tool]\nX=1\n"},
        {"[Obj]\nA=1", "Obj", "B", "2", "[Obj]\nA=1\nB=2\n"},
        {"[Obj]\n\n[Tool]\n", "Obj", "A", "1", "[Obj]\nA=1\n\n[Tool]\n"},
        {"[Obj]", "Obj", "A", "1", "[Obj]\nA=1\n"},
        {"[Obj]\r\nA=1\r\n", "Obj", "B", "2", "[Obj]\r\nA=1\r\nB=2\r\n"},
        {"[Obj]\r\nA=1\r\n", "Obj", "A", "2", "[Obj]\r\nA=2\r\n"},
        {"[Obj]\r\nA=1", "Tool", "T", "", "[Obj]\r\nA=1\r\n[Tool]\r\nT=\r\n"},
        {"\xEF\xBB\xBF[Obj]\nA=1\n", "Obj", "A", "2", "\xEF\xBB\xBF[Obj]\nA=2\n"},
        {"A=1\n[Obj]\n", "Obj", "A", "2", "A=1\n[Obj]\nA=2\n"},
        {"[Obj]\nA=1\n[obj]\nB=2\n", "Obj", "B", "3", "[Obj]\nA=1\nB=3\n[obj]\nB=2\n"},
        {"", "Obj", "A", "1", "[Obj]\nA=1\n"},
        {"x\n", "Obj", "A", " padded ", "x\n[Obj]\nA=\" padded \"\n"},
        {"x\n", "Obj", "A", "\"q\"", "x\n[Obj]\nA=\"\"q\"\"\n"},
        {"[Obj]\nA=1\n", "Obj", "A", "1", "[Obj]\nA=1\n"},
        {"x\n", "Obj", "A", "'q'", "x\n[Obj]\nA=\"'q'\"\n"},
        // each file keeps its own line ends, lone carriage returns too
        {"[Obj]\rA=1\r", "Obj", "B", "2", "[Obj]\rA=1\rB=2\r"},
        {"[Obj]\rA=1\r", "Obj", "A", "2", "[Obj]\rA=2\r"},
        {"[Obj]\rA=1", "Tool", "T", "1", "[Obj]\rA=1\r[Tool]\rT=1\r"},
        {"[Obj]\rA=1\n\n[Tool]\n", "Obj", "B", "2", "[Obj]\rA=1\nB=2\n\n[Tool]\n"},
    };
    for (const auto& c : cases) {
        put(c.before);
        ASSERT_NE(WriteIni(c.section, c.key, c.value, file), 0) << c.before;
        EXPECT_EQ(contents(), c.after) << c.before;
        EXPECT_EQ(ReadIniString(c.section, c.key, "missing", file), c.value) << c.before;
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"test.ini"});
}

TEST_F(ProfileFile, RefusesWhatTheFormCannotHold)
{
    const std::string before = "[Obj]\nA=1\n";
    put(before);
    const struct { const char* section; const char* key; std::string value; } cases[] = {
        {"Obj", "A", "two\nlines"}, {"Obj", "A", "cr\r"},   {"Obj", "A", std::string("nul\0", 4)},
        {"Obj", "a=b", "1"},        {"Obj", "a]", "1"},     {"Obj", "", "1"},
        {"Obj", "  ", "1"},         {"Obj", ";c", "1"},     {"Obj", "k\n", "1"},
        {"a]b", "A", "1"},          {"a=b", "A", "1"},      {"", "A", "1"},
        {"a\nb", "A", "1"},
        // names that would read back as something else
        {"Obj", "[k", "a]"},        {"Obj", "[k", "1"},     {"Obj", " A", "1"},
        {"Obj", "A\t", "1"},        {" Obj", "A", "1"},     {"Obj ", "A", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WriteIni(c.section, c.key, c.value, file), 0) << c.section << "/" << c.key;
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(entries(), std::vector<std::string>{"test.ini"});
}

TEST_F(ProfileFile, MissingFileReadsDefaultsAndTheFirstWriteCreatesIt)
{
    file = (folder / "a" / "b" / "new.ini").string();
    EXPECT_EQ(ReadIniString("Obj", "FontName", "def", file), "def");
    EXPECT_EQ(ReadIniSingle("Obj", "OriginX", 30.0f, file), 30.0f);
    const mode_t mask = ::umask(022);
    EXPECT_NE(WriteIni("Obj", "OriginX", "25.5", file), 0);
    ::umask(mask);
    EXPECT_EQ(contents(), "[Obj]\nOriginX=25.5\n");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST_F(ProfileFile, ReplacingKeepsTheModeAndFollowsALink)
{
    put("[Obj]\nA=1\n");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const auto link = folder / "link.ini";
    std::filesystem::create_symlink("test.ini", link);
    EXPECT_NE(WriteIni("Obj", "A", "2", link.string()), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(contents(), "[Obj]\nA=2\n");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(ProfileFile, FailedWritesReturnZeroAndChangeNothing)
{
    // A folder that cannot be made: its parent is a regular file.
    put("[Obj]\nA=1\n");
    EXPECT_EQ(WriteIni("Obj", "A", "2", file + "/inner.ini"), 0);
    // Something that is no file where the file should be.
    const auto dir = folder / "dir.ini";
    std::filesystem::create_directory(dir);
    EXPECT_EQ(WriteIni("Obj", "A", "2", dir.string()), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    std::filesystem::remove(dir);
    EXPECT_EQ(contents(), "[Obj]\nA=1\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"test.ini"});
}

TEST_F(ProfileFile, AFullDiskLeavesTheOldFile)
{
    // A file size limit makes the temporary file's writes fail as on a full disk.
    const std::string before = "[Obj]\nA=1\n";
    put(before);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(WriteIni("Obj", "A", std::string(200, 'x'), file) == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "WriteIni reported success";
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(entries(), std::vector<std::string>{"test.ini"});
}

TEST_F(ProfileFile, AWriteProtectedFileIsLeftAlone)
{
    // Root too: the protection is the user's word, as a read-only file is.
    const std::string before = "[Obj]\nA=1\n";
    put(before);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    EXPECT_EQ(WriteIni("Obj", "A", "2", file), 0);
    EXPECT_EQ(WriteIni("Obj", "B", "2", file), 0);
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(entries(), std::vector<std::string>{"test.ini"});
}

TEST_F(ProfileFile, LeftoversOfThisFileAloneAreRemoved)
{
    put("[Obj]\nA=1\n");
    const std::vector<std::string> others{".test.ini.toolong7", ".test.ini.ab-12x", ".other.ini.AbC123",
                                          "test.ini.AbC123", ".test.ini.Q"};
    for (const auto& name : others)
        std::ofstream(folder / name) << "x";
    std::ofstream(folder / ".test.ini.AbC123") << "[Obj";
    std::ofstream(folder / ".test.ini.zz9ZZ0") << "";
    std::filesystem::create_directory(folder / ".test.ini.dir123");
    RemoveProfileLeftovers(file);
    auto left = entries();
    std::sort(left.begin(), left.end());
    auto expected = others;
    expected.push_back("test.ini");
    expected.push_back(".test.ini.dir123");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

namespace {

// WriteIni in a child process that has given up the privilege of reading and
// writing past file permissions, which root has: there the permissions bind
// as they bind any user, whoever runs the tests. Returns WriteIni's result.
int writeWithoutPrivilege(const char* section, const char* key, const char* value, const std::string& file,
                          const std::string& unreadable)
{
    const pid_t child = fork();
    if (child == 0) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
        if (syscall(SYS_capget, &header, data) != 0)
            _exit(2);
        for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            data[0].effective &= ~(1u << capability);
            data[0].permitted &= ~(1u << capability);
        }
        if (syscall(SYS_capset, &header, data) != 0)
            _exit(2);
        if (::access(unreadable.c_str(), R_OK) == 0 || ::open(unreadable.c_str(), O_RDONLY) >= 0)
            _exit(3);   // the permissions still do not bind
        _exit(WriteIni(section, key, value, file) == 0 ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status) == 0 ? 0 : WEXITSTATUS(status) == 1 ? 1 : -WEXITSTATUS(status);
}

}

TEST_F(ProfileFile, UnreadableFileOrReadOnlyFolderIsLeftAlone)
{
    const std::string before = "[Obj]\nA=1\n";
    put(before);
    const std::string probe = (folder / "probe").string();   // a file no one may read
    std::ofstream(probe) << "x";
    ASSERT_EQ(::chmod(probe.c_str(), 0200), 0);

    // An existing file that cannot be read is never rewritten: that would
    // lose what it holds.
    ASSERT_EQ(::chmod(file.c_str(), 0200), 0);
    EXPECT_EQ(writeWithoutPrivilege("Obj", "B", "2", file, probe), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    EXPECT_EQ(contents(), before);

    // A folder where no file can be made: the file cannot be replaced.
    ASSERT_EQ(::chmod(folder.c_str(), 0500), 0);
    EXPECT_EQ(writeWithoutPrivilege("Obj", "B", "2", file, probe), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
    EXPECT_EQ(contents(), before);
    std::filesystem::remove(probe);
    EXPECT_EQ(entries(), std::vector<std::string>{"test.ini"});

    // The same child writes where it may, so it did not fail for another reason.
    EXPECT_EQ(writeWithoutPrivilege("Obj", "B", "2", file, probe), 1);
    EXPECT_EQ(contents(), before + "B=2\n");
}

TEST_F(ProfileFile, AWriterKilledAtAnyMomentLeavesAWholeFile)
{
    // Each round a child rewrites one key in a loop and is killed at a random
    // moment: the file always parses, that key holds its old value or one the
    // child wrote, every other key is unchanged, and the next start clears
    // what the kills left.
    put("; settings\r\n[Obj]\r\nA=start\r\nB=2\r\n\r\n[Tool]\r\nC=3\r\n[RecentPath]\r\n0=/a b\r\n");
    std::map<std::pair<std::string, std::string>, std::string> expected{
        {{"Obj", "A"}, "start"}, {{"Obj", "B"}, "2"}, {{"Tool", "C"}, "3"}, {{"RecentPath", "0"}, "/a b"}};
    std::vector<std::string> values;
    for (int i = 0; i < 6; ++i)
        values.push_back(std::string(1 + 97 * i, char('a' + i)));

    // Every other round waits until the child reports, through a pipe, that
    // its first write is done before the random delay: so those rounds kill it
    // amid later writes however slow the machine is, and the others at any
    // moment from its start.
    std::mt19937 random(20240601);
    int changes = 0;
    for (int round = 0; round < 120; ++round) {
        auto target = std::next(expected.begin(), std::uniform_int_distribution<int>(0, int(expected.size()) - 1)(random))->first;
        if (round % 10 == 9)
            target = {round % 20 == 9 ? "Obj" : "New" + std::to_string(round), "K" + std::to_string(round)};
        int firstWrite[2];
        ASSERT_EQ(::pipe(firstWrite), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(firstWrite[0]);
            for (unsigned n = 1;; ++n) {
                WriteIni(target.first, target.second, values[n % values.size()], file);
                if (n == 1) {
                    (void)!::write(firstWrite[1], "1", 1);
                    ::close(firstWrite[1]);
                }
            }
        }
        ::close(firstWrite[1]);
        KilledChild writer(child);
        if (round % 2 == 1) {
            pollfd pipe{firstWrite[0], POLLIN, 0};
            char done = 0;
            if (::poll(&pipe, 1, 60000) != 1 || ::read(firstWrite[0], &done, 1) != 1)
                FAIL() << "round " << round << ": the writer did not finish its first write";
        }
        ::close(firstWrite[0]);
        ::usleep(std::uniform_int_distribution<unsigned>(0, 6000)(random));
        // A second writer works at the same time, on a key of its own: none
        // of its updates is lost, whenever the first is killed.
        const std::string mine = "parent " + std::to_string(round);
        ASSERT_TRUE(WriteProfileValue(file, "Parent", "Round", mine)) << "round " << round;
        ASSERT_TRUE(WIFSIGNALED(writer.kill())) << "round " << round;

        const auto written = ReadProfileValue(file, target.first, target.second);
        const auto old = expected.find(target);
        const bool asBefore = old == expected.end() ? !written : written == old->second;
        ASSERT_TRUE(asBefore || (written && std::find(values.begin(), values.end(), *written) != values.end()))
            << "round " << round << ": " << written.value_or("(missing)");
        changes += !asBefore;
        ASSERT_EQ(ReadProfileValue(file, "Parent", "Round"), mine) << "round " << round;
        if (written)
            expected[target] = *written;
        for (const auto& [name, value] : expected)
            ASSERT_EQ(ReadProfileValue(file, name.first, name.second), value) << "round " << round;
        const auto lines = linesOf(contents());
        ASSERT_EQ(lines.front(), "; settings\r") << "round " << round;
    }
    EXPECT_GT(changes, 10) << "the writer seldom finished a write";
    RemoveProfileLeftovers(file);
    EXPECT_EQ(entries(), std::vector<std::string>{"test.ini"});
}

// Two processes write different keys of one file, each many times: every
// update stays, as the writers' lock keeps one read-modify-write from
// overtaking another.
TEST_F(ProfileFile, WritersInTwoProcessesLoseNoUpdate)
{
    // On tmpfs, where a write's fsync costs nothing, the two interleave
    // most; elsewhere the fixture's folder serves.
    std::string shared = "/dev/shm/pt-writers-XXXXXX";
    const bool onTmpfs = std::filesystem::is_directory("/dev/shm") && ::mkdtemp(shared.data()) != nullptr;
    const std::string file = onTmpfs ? shared + "/test.ini" : this->file;
    std::ofstream(file, std::ios::binary) << "[Obj]\nA=0\n";
    struct Cleanup {
        std::string folder;
        ~Cleanup()
        {
            if (!folder.empty())
                std::filesystem::remove_all(folder);
        }
    } cleanup{onTmpfs ? shared : std::string()};
    constexpr int Writes = 500;
    std::vector<pid_t> children;
    for (const char* key : {"First", "Second"}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failed = 0;
            for (int n = 1; n <= Writes; ++n)
                failed += !WriteProfileValue(file, "Count", key, std::to_string(n));
            std::_Exit(failed == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write said it failed";
    }
    EXPECT_EQ(ReadProfileValue(file, "Count", "First"), std::to_string(Writes));
    EXPECT_EQ(ReadProfileValue(file, "Count", "Second"), std::to_string(Writes));
    EXPECT_EQ(ReadProfileValue(file, "Obj", "A"), "0");
}

// A writer that keeps the lock, or waits for it at the turnstile, makes a
// write fail after a bounded wait, leaving the file; once it lets go, writes
// succeed again.
TEST_F(ProfileFile, AWriteThatCannotGetTheLockFails)
{
    put("[Obj]\nA=1\n");
    int value = 1;
    for (const char* held : {".test.ini.lock", ".test.ini.queue.lock"}) {
        const int holder = ::open((folder / held).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(holder, 0);
        ASSERT_EQ(::flock(holder, LOCK_EX), 0);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(WriteProfileValue(file, "Obj", "A", "9")) << held;
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_GE(waited, std::chrono::milliseconds(1500)) << held;
        EXPECT_LT(waited, std::chrono::seconds(30)) << held;
        EXPECT_EQ(contents(), "[Obj]\nA=" + std::to_string(value) + "\n") << held;
        ::close(holder);
        EXPECT_TRUE(WriteProfileValue(file, "Obj", "A", std::to_string(++value))) << held;
        EXPECT_EQ(contents(), "[Obj]\nA=" + std::to_string(value) + "\n") << held;
    }
}

// A lock file in the way that is no regular file (a FIFO, a link) is never
// opened through: the write fails and the file stays. Such a turnstile is
// passed by, as a folder where none can be made: the lock alone keeps the
// write whole, and the turnstile stays as it was.
TEST_F(ProfileFile, ALockFileThatIsNoRegularFileRefusesTheWrite)
{
    put("[Obj]\nA=1\n");
    const auto lock = folder / ".test.ini.lock";
    ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
    EXPECT_FALSE(WriteProfileValue(file, "Obj", "A", "2"));
    std::filesystem::remove(lock);
    std::ofstream(folder / "elsewhere") << "x";
    std::filesystem::create_symlink(folder / "elsewhere", lock);
    EXPECT_FALSE(WriteProfileValue(file, "Obj", "A", "2"));
    EXPECT_EQ(contents(), "[Obj]\nA=1\n");
    std::filesystem::remove(lock);

    const auto turnstile = folder / ".test.ini.queue.lock";
    ASSERT_EQ(::mkfifo(turnstile.c_str(), 0600), 0);
    EXPECT_TRUE(WriteProfileValue(file, "Obj", "A", "2"));
    EXPECT_TRUE(std::filesystem::is_fifo(turnstile));
    std::filesystem::remove(turnstile);
    std::filesystem::create_symlink(folder / "elsewhere", turnstile);
    EXPECT_TRUE(WriteProfileValue(file, "Obj", "A", "3"));
    EXPECT_TRUE(std::filesystem::is_symlink(turnstile));
    EXPECT_EQ(contents(), "[Obj]\nA=3\n");
    std::ifstream in(folder / "elsewhere");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "x");
}

// Several values in one write: all of them, or none when one cannot be stored.
TEST_F(ProfileFile, SeveralValuesAreWrittenAllOrNone)
{
    put("[RecentPath]\n0=/a\n1=/b\n");
    const ProfileEdit refused[] = {{"RecentPath", "0", "/b"}, {"RecentPath", "1", "/c\nd"}};
    EXPECT_FALSE(WriteProfileValues(file, refused));
    EXPECT_EQ(contents(), "[RecentPath]\n0=/a\n1=/b\n");
    const ProfileEdit accepted[] = {{"RecentPath", "0", "/b"}, {"RecentPath", "1", "/c"}, {"RecentPath", "2", "/d"}};
    EXPECT_TRUE(WriteProfileValues(file, accepted));
    EXPECT_EQ(contents(), "[RecentPath]\n0=/b\n1=/c\n2=/d\n");
}
