/*
 * Checks how raw input text becomes the plain lines a reader expects, first as strings and then as
 * files. The same rules are tried through CleanInputText and LineCleaner in memory, through
 * CleanedInput, which hands out the cleaned text as a stream, and through CleanedCopy, which
 * writes it to a temporary file that lives as long as the object. Files that cannot be used are
 * reported as an AppError carrying a number. The file tests write their input into temporary
 * folders and point TEMP at one where temporary files matter; that variable belongs to the whole
 * process, so it is unset again afterwards.
 */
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

struct TextCase {
    std::string in;
    std::string out;
};

class CleanText : public ::testing::TestWithParam<TextCase> {};

TEST_P(CleanText, DropsIndentationCommentsAndEmptyLinesAndTurnsTabsIntoBlanks)
{
    EXPECT_EQ(CleanInputText(GetParam().in), GetParam().out);
    // Fed a byte at a time, as the pieces of a file arrive, it gives the same.
    LineCleaner cleaner;
    std::string out;
    // Single bytes force the cleaner to carry its state between calls: a CR whose LF comes next,
    // or the first bytes of a three-byte ideographic space.
    for (char c : GetParam().in)
        cleaner.feed(std::string_view(&c, 1), out);
    // Hands out a last line that has no line end, so "1 2 # note" still gives "1 2 " and a
    // newline.
    cleaner.finish(out);
    EXPECT_EQ(out, GetParam().out);
}

// Blanks are dropped only at the start of a line; those before a # or at the end stay. In
// "a\r\r\nb\n\rc" the first CR ends a, the CR LF after it ends an empty line, LF ends b and the
// lone CR another empty line, which leaves a, b and c.
INSTANTIATE_TEST_SUITE_P(
    Rules, CleanText,
    ::testing::Values(TextCase{"1 2 # note", "1 2 \n"}, TextCase{"   # only a note\n", ""},
                      TextCase{"#x\n\n \t\n", ""}, TextCase{"\t 4\t5", "4 5\n"},
                      TextCase{"\xE3\x80\x80\xE3\x80\x80 7", "7\n"}, TextCase{"\xE3\x80\x80\xE3\x80\x80\n", ""},
                      TextCase{"8 9  ", "8 9  \n"}, TextCase{"\xFF\xFE bad # x", "\xFF\xFE bad \n"},
                      // what only looks like the start of an ideographic space is text
                      TextCase{"\xE3\x80x\n\xE3\x80\n\xE3#", "\xE3\x80x\n\xE3\x80\n\xE3\n"},
                      // lines end at LF, CR LF and a lone CR alike
                      TextCase{"1 2 # note\r3 4\r5 6\r", "1 2 \n3 4\n5 6\n"},
                      TextCase{"4\r\n\r\n  1 0 0 # first\r\n\t2\t1000\t0\r\n# end\r\n", "4\n1 0 0 \n2 1000 0\n"},
                      TextCase{"a\r\r\nb\n\rc", "a\nb\nc\n"}));

class CleanedInputTest : public ::testing::Test {
protected:
    std::string write(const char* name, const std::string& text)
    {
        const std::string path = data.filePath(name).toStdString();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Inserting a stream buffer catches whatever reading it throws, so a fault would look like the
    // end of the text. check() brings it out.
    static std::string readAll(CleanedInput& input)
    {
        std::ostringstream text;
        text << input.stream().rdbuf();
        input.check();
        return text.str();
    }
    // Covers both opening and reading, so a case may fail in either; 0 means no error at all.
    static int errorOf(const std::string& path)
    {
        try {
            CleanedInput input(path);
            readAll(input);
        } catch (const AppError& e) {
            return e.number();
        }
        return 0;
    }

    QTemporaryDir data;
};

TEST_F(CleanedInputTest, StreamsTheCleanedTextWithoutACopyOrAByteOrderMark)
{
    const QString temp = data.filePath("temp");
    QDir().mkpath(temp);
    qputenv("TEMP", temp.toUtf8());
    // The literal is split after the byte order mark because the hex escape would otherwise take
    // the 4 as a further digit.
    CleanedInput input(write("in.dat", "\xEF\xBB\xBF" "4\r\n# nodes\r\n  1 0 0\r\n"));
    EXPECT_EQ(readAll(input), "4\n1 0 0\n");
    // Looked at while input is still alive; a copy that is removed on destruction would show up
    // here.
    EXPECT_TRUE(QDir(temp).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
    qunsetenv("TEMP");
}

TEST_F(CleanedInputTest, WhatIsNoReadableTextFileFailsAtOnce)
{
    const std::string fifo = data.filePath("fifo.dat").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = write("big.dat", "0\n0\n");
    ASSERT_EQ(::truncate(big.c_str(), off_t(256) * 1024 * 1024 + 1), 0);   // a byte past 256 MB; sparse: no disk used
    // The length 6 is given for the binary text because a plain literal would end at its NUL and
    // leave only "1 2".
    const struct { std::string path; int error; } cases[] = {
        {data.filePath("missing.dat").toStdString(), err::FileNotFound},
        {write("empty.dat", ""), err::InputPastEnd},
        {write("binary.dat", std::string("1 2\0\x01\x02", 6)), err::BadFileMode},
        {data.path().toStdString(), err::BadFileMode},
        {fifo, err::BadFileMode},   // the open must not wait for a writer
        {"/dev/zero", err::BadFileMode},
        {big, err::PathAccess},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.path), c.error) << c.path;
}

TEST_F(CleanedInputTest, AReaderThatHasWhatItNeedsStopsTheReading)
{
    // The text ahead of a fault is handed out; the fault stops the reader
    // only when it wants more.
    std::string notes;
    // Over 100000 bytes of notes separate the two numbers from the NUL bytes, so reading the
    // numbers does not reach the fault.
    while (notes.size() < 100000)
        notes += "# notes after the mesh\n";
    const std::string path = write("mesh.dat", "0\n0\n" + notes);
    // Exactly 256 MB is still accepted; the test above has one byte more and is refused.
    ASSERT_EQ(::truncate(path.c_str(), off_t(256) * 1024 * 1024), 0);   // then NUL bytes, up to 256 MB exactly
    CleanedInput input(path);
    int nodes = -1, elements = -1;
    input.stream() >> nodes >> elements;
    EXPECT_EQ(nodes, 0);
    EXPECT_EQ(elements, 0);
    EXPECT_NO_THROW(input.check());
    try {
        std::string more;
        // Looking for another word passes over all the notes, which clean to nothing, and runs
        // into the NUL bytes. Here the error comes out of the extraction itself, without check().
        input.stream() >> more;
        ADD_FAILURE() << "a NUL byte passed as text";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), err::BadFileMode);
    }
}

TEST_F(CleanedInputTest, ALongReadReportsItsProgress)
{
    std::string comments;
    // 300000 lines of 44 bytes are about 13 MB that clean to nothing. Progress therefore has to be
    // reported while reading, as the only output is the final "1".
    for (int i = 0; i < 300000; ++i)
        comments += "# a line of nothing but a note, long enough\n";
    int calls = 0;
    CleanedInput input(write("notes.dat", comments + "1\n"), [&] { ++calls; });
    EXPECT_EQ(readAll(input), "1\n");
    EXPECT_GE(calls, 2);
}

class CleanedCopyTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("TEMP", temp.path().toUtf8()); }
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
    // Hidden and system files are listed too, so a leftover copy cannot go unnoticed whatever its
    // name.
    QStringList tempFiles() const { return QDir(temp.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    // Kept apart from data, so the input files a test writes are not counted as leftovers.
    QTemporaryDir temp;
    QTemporaryDir data;
};

TEST_F(CleanedCopyTest, CopiesTheCleanedTextPrivatelyAndRemovesTheCopy)
{
    const std::string source = write("in.dat", "\xEF\xBB\xBF" "4\r\n\r\n  1 0 0 # first\r\n\t2\t1000\t0\r# end\r\n");
    std::string copyPath;
    {
        // The inner scope sets the copy's lifetime: the file is examined inside it and must be
        // gone after it.
        CleanedCopy copy(source);
        copyPath = copy.path();
        EXPECT_EQ(read(copyPath), "4\n1 0 0 \n2 1000 0\n");
        EXPECT_EQ(QFileInfo(QString::fromStdString(copyPath)).fileName().left(8), "TEMP.$$$");
        // rfind with position 0 can match only at the start, so this checks that the path begins
        // with the TEMP folder.
        EXPECT_EQ(copyPath.rfind(temp.path().toStdString(), 0), 0u);
        struct stat info {};
        ASSERT_EQ(::stat(copyPath.c_str(), &info), 0);
        // Reading and writing for the owner, nothing for anyone else.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(copyPath)));
    EXPECT_TRUE(tempFiles().isEmpty());
}

TEST_F(CleanedCopyTest, AFileThatIsRefusedLeavesNoCopy)
{
    // A NUL byte far into the file shows itself only while the copy is written.
    std::string notes;
    while (notes.size() < (1u << 20))
        notes += "# notes\n";
    // The NUL is built with an explicit length, since the literal alone would make an empty
    // string.
    const std::string late = write("late.dat", "1 2\n" + notes + std::string("\0", 1) + "3\n");
    const std::string big = write("big.dat", "0\n0\n");
    ASSERT_EQ(::truncate(big.c_str(), off_t(256) * 1024 * 1024 + 1), 0);   // a byte past 256 MB; sparse: no disk used
    for (const std::string& path : {write("empty.dat", ""), write("binary.dat", std::string("1 2\0\x01\x02", 6)),
                                    data.filePath("missing.dat").toStdString(), late, big}) {
        // When a constructor throws, the object's destructor does not run, so the constructor
        // itself has to see that a half-written copy is removed.
        EXPECT_THROW(CleanedCopy{path}, AppError) << path;
    }
    EXPECT_TRUE(tempFiles().isEmpty());
}

TEST_F(CleanedCopyTest, APlantedLinkIsNeverWrittenThrough)
{
    const std::string victim = write("victim.txt", "precious");
    // The links take the copy's fixed prefix and that prefix with its X placeholders left
    // unfilled. The copy has to be a new file under another name, and the link's target must keep
    // its text.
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

// Each step removes the variable that won, so the next choice shows: TEMP, then TMPDIR, then the
// fixed folder.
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
