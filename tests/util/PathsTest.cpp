// paths and system folders.
#include "util/Utility.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Sets an environment variable for one test and restores it afterwards.
class EnvGuard {
public:
    // An empty optional removes the variable, while an optional holding "" sets it to an empty
    // value. The two are separate cases in the tables below.
    EnvGuard(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        // The text is copied into a std::string before the variable is changed, because a later
        // setenv or unsetenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name))
            saved_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvGuard()
    {
        // Without a saved value the variable did not exist before, so it is removed again rather
        // than left behind as an empty one.
        if (saved_)
            ::setenv(name_, saved_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Just the pointer is kept, so the name must outlive the guard. The tests pass string
    // literals, which do.
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(Paths, Table)
{
    struct Row {
        std::string a, b, expected;
    };
    // A slash is added unless the first part already ends with one. An empty first part gets one
    // too, so the result is then a path in the root.
    const Row joins[] = {
        {"/", "x.ini", "/x.ini"},
        {"/etc", "x.ini", "/etc/x.ini"},
        {"/etc/", "x.ini", "/etc/x.ini"},
        {"", "x.ini", "/x.ini"},
    };
    for (const auto& r : joins)
        EXPECT_EQ(JoinPath(r.a, r.b), r.expected) << r.a;

    struct PathRow {
        std::string path, name, directory;
    };
    // The path is split at its last "/". The slash belongs to neither part, except in "/b.txt" and
    // "C:/b.txt", where the directory would otherwise lose its meaning as a root.
    const PathRow paths[] = {
        {"/a/b.txt", "b.txt", "/a"},
        {"/b.txt", "b.txt", "/"},          // the root keeps its slash
        {"/a/b/", "", "/a/b"},             // a path that ends with "/" has no name
        {"b.txt", "b.txt", ""},            // no "/": no directory
        {"C:/a/b.txt", "b.txt", "C:/a"},
        {"C:/b.txt", "b.txt", "C:/"},
        {"/", "", "/"},
        {"", "", ""},
    };
    for (const auto& r : paths) {
        SCOPED_TRACE(r.path);
        EXPECT_EQ(FileNameOfPath(r.path), r.name);
        EXPECT_EQ(DirectoryOfPath(r.path), r.directory);
    }
}

TEST(SystemFolders, WindowsDirectoryTable)
{
    // getenv may return null, which must not reach the std::string constructor.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    struct Row {
        std::optional<std::string> config;
        std::string expected;
    };
    // One slash and 143 letters make the longest value that is accepted. One more letter gives an
    // empty result, not the fallback below the home folder.
    const std::string longPath = "/" + std::string(143, 'x');   // 144 characters
    const Row rows[] = {
        {std::string("/tmp/cfg"), "/tmp/cfg"},
        {std::string("/tmp/cfg/"), "/tmp/cfg"},
        {std::string(""), home + "/.config"},
        {std::string("relative/cfg"), home + "/.config"},   // relative values are ignored
        {std::nullopt, home + "/.config"},
        {longPath, longPath},
        {longPath + "y", ""},                                  // 145: too long
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.config.value_or("(unset)"));
        // The guard lives for one pass of the loop, so the variable is restored before the next
        // row sets its own value.
        EnvGuard guard("XDG_CONFIG_HOME", r.config);
        EXPECT_EQ(WindowsDirectory(), r.expected);
    }
}

TEST(SystemFolders, SystemDirectoryExists)
{
    const std::string dir = SystemDirectory();
    // With a start position of 0, rfind can match at the beginning only, which makes this a test
    // of the prefix. The rest of the path may differ between systems.
    EXPECT_EQ(dir.rfind("/usr/lib", 0), 0u) << dir;
    EXPECT_TRUE(QDir(QString::fromStdString(dir)).exists()) << dir;
}

TEST(SystemFolders, DesktopFolderTable)
{
    QTemporaryDir root;
    // This folder is never created, so the expected results also show that DesktopFolder returns a
    // path without requiring it to exist.
    const std::string home = root.path().toStdString() + "/home";
    const std::string config = root.path().toStdString() + "/config";
    QDir().mkpath(QString::fromStdString(config));
    EnvGuard homeGuard("HOME", home);
    EnvGuard configGuard("XDG_CONFIG_HOME", config);

    struct Row {
        std::optional<std::string> file;   // user-dirs.dirs, none when absent
        std::string expected;
    };
    // The value of XDG_DESKTOP_DIR has $HOME replaced and a trailing slash dropped. A missing
    // file, a file without that key and a relative value all lead to Desktop below the home
    // folder.
    const Row rows[] = {
        {std::nullopt, home + "/Desktop"},
        {std::string("# comment\nXDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n"), home + "/デスクトップ"},
        {std::string("XDG_DESKTOP_DIR=\"/srv/desk/\"\n"), "/srv/desk"},
        {std::string("XDG_DOWNLOAD_DIR=\"$HOME/dl\"\n"), home + "/Desktop"},
        {std::string("XDG_DESKTOP_DIR=\"relative\"\n"), home + "/Desktop"},
    };
    const QString file = QString::fromStdString(config + "/user-dirs.dirs");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file.value_or("(no file)"));
        // Removing the file of the row before keeps the rows independent of their order.
        QFile::remove(file);
        if (r.file) {
            // The file object is closed at the end of this block, so the content is written out
            // before DesktopFolder reads it.
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(r.file->data(), qint64(r.file->size()));
        }
        const std::string desktop = DesktopFolder(nullptr);
        EXPECT_EQ(desktop, r.expected);
        EXPECT_EQ(desktop.find('\0'), std::string::npos);   // the path itself, no padding
        EXPECT_EQ(JoinPath(desktop, "a.txt"), r.expected + "/a.txt");
    }
}

TEST(Versions, Table)
{
    struct Row {
        std::uint32_t version;
        std::string windows, highWord;
    };
    // The lowest byte is the major version and the next one the minor version, printed with two
    // digits: 0x0A280105 gives 5 and 1, so "5.01". Its high word 0x0A28 splits the same way into
    // 0x0A = 10 and 0x28 = 40, so "10.40".
    const Row rows[] = {
        {0xC0000004u, "4.00", "-65.55"},   // Windows 95: top bit set, negative high word
        {0xC0000A04u, "4.10", "-65.55"},   // Windows 98
        {0x0A280105u, "5.01", "10.40"},     // Windows XP, build 2600 = 0x0A28
        {0x00000106u, "6.01", "0.00"},
        {0x04213303u, "3.51", "4.33"},     // Windows NT 3.51, build 1057
        {0x002C1206u, "6.18", "0.44"},      // Linux 6.18.44
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.version);
        SetVersionForTesting(r.version);
        EXPECT_EQ(GetVersion(), r.version);
        EXPECT_EQ(WindowsVersion(), r.windows);
        EXPECT_EQ(HighWordVersion(), r.highWord);
    }
    // The value set for testing outlasts the loop, so it is cleared here for the tests that
    // follow.
    SetVersionForTesting(std::nullopt);
}

TEST(Versions, FromKernel)
{
    SetVersionForTesting(std::nullopt);
    const std::uint32_t v = GetVersion();
    EXPECT_GE(v & 255, 2u);   // a Linux kernel has major version 2 or more
    const std::string text = WindowsVersion();
    // This has to stop the test on failure, since size() - 3 would wrap around for a shorter text.
    // The point is third from the end because the minor version takes two digits.
    ASSERT_GE(text.size(), 4u);
    EXPECT_EQ(text[text.size() - 3], '.');
    EXPECT_GE(std::stod(text), 2.0);
}

}
