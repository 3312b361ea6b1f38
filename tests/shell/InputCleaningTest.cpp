#include "shell/InputCleaning.h"
#include "util/AppError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct LineCase {
    const char* in;
    const char* out;
};

class CleanLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CleanLine, DropsIndentationAndCommentsAndTurnsTabsIntoBlanks)
{
    EXPECT_EQ(CleanInputLine(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Rules, CleanLine,
                         ::testing::Values(LineCase{"1 2 # note", "1 2 "}, LineCase{"   # only a note", ""},
                                           LineCase{"#x", ""}, LineCase{"\t 4\t5", "4 5"},
                                           LineCase{"\xE3\x80\x80\xE3\x80\x80 7", "7"},
                                           LineCase{"\xE3\x80\x80\xE3\x80\x80", ""},
                                           LineCase{"8 9  ", "8 9  "},
                                           LineCase{"\xFF\xFE bad # x", "\xFF\xFE bad "}));

class CleanedCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("TEMP", temp.path().toUtf8());
    }
    void TearDown() override { qunsetenv("TEMP"); }

    std::string write(const char* name, const std::string& text)
    {
        const std::string path = data.filePath(name).toStdString();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    QStringList tempFiles() const { return QDir(temp.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    QTemporaryDir temp;
    QTemporaryDir data;
};

TEST_F(CleanedCopyTest, CopiesTheCleanedLinesPrivatelyAndRemovesTheCopy)
{
    const std::string source = write("in.dat", "4\r\n\r\n  1 0 0 # first\r\n\t2\t1000\t0\r\n# end\r\n");
    std::string copyPath;
    {
        CleanedCopy copy(source);
        copyPath = copy.path();
        EXPECT_EQ(read(copyPath), "4\n1 0 0 \n2 1000 0\n");
        EXPECT_EQ(QFileInfo(QString::fromStdString(copyPath)).fileName().left(8), "TEMP.$$$");
        EXPECT_EQ(copyPath.rfind(temp.path().toStdString(), 0), 0u);
        struct stat info {};
        ASSERT_EQ(::stat(copyPath.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(copyPath)));
    EXPECT_TRUE(tempFiles().isEmpty());
}

TEST_F(CleanedCopyTest, EmptyBinaryAndMissingFilesFailWithoutLeavingACopy)
{
    for (const std::string& path : {write("empty.dat", ""), write("binary.dat", std::string("1 2\0\x01\x02", 6)),
                                    data.filePath("missing.dat").toStdString()}) {
        EXPECT_THROW(CleanedCopy{path}, AppError) << path;
    }
    EXPECT_TRUE(tempFiles().isEmpty());
}

TEST_F(CleanedCopyTest, APlantedLinkIsNeverWrittenThrough)
{
    const std::string victim = write("victim.txt", "precious");
    for (const char* name : {"TEMP.$$$", "TEMP.$$$XXXXXX"}) {
        ASSERT_EQ(::symlink(victim.c_str(), (temp.path() + "/" + name).toUtf8().constData()), 0);
    }
    {
        CleanedCopy copy(write("in.dat", "1\n"));
        EXPECT_EQ(read(copy.path()), "1\n");
        EXPECT_FALSE(QFileInfo(QString::fromStdString(copy.path())).isSymLink());
    }
    EXPECT_EQ(read(victim), "precious");
}

TEST(TemporaryFolder, TempThenTmpdirThenSlashTmp)
{
    qputenv("TEMP", "/t1");
    qputenv("TMPDIR", "/t2");
    EXPECT_EQ(TemporaryFolder(), "/t1");
    qunsetenv("TEMP");
    EXPECT_EQ(TemporaryFolder(), "/t2");
    qunsetenv("TMPDIR");
    EXPECT_EQ(TemporaryFolder(), "/tmp");
}

}
