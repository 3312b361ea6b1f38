// CountFirstLineFields and CountDataLines.
#include "util/Utility.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ErrorOf.h"

#include <fstream>

namespace {

class TextFiles : public ::testing::Test {
protected:
    // The counter gives each call its own file name, so one test can write many files. Binary mode
    // keeps the line ends exactly as the row spells them.
    std::string write(const std::string& content)
    {
        const std::string path = dir.path().toStdString() + "/f" + std::to_string(++n) + ".txt";
        // The stream is a temporary that closes at the end of this statement, so the content is on
        // disk before the path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    QTemporaryDir dir;
    int n = 0;
};

TEST_F(TextFiles, CountFirstLineFieldsTable)
{
    struct Row {
        std::string content;
        int expected;
    };
    // Two commas in a row enclose an empty field and a trailing comma adds one, so "a,,b" has 3
    // fields and "a," has 2. Blanks at either end add none.
    const Row rows[] = {
        {"1 2 3\n4 5\n", 3},
        {"a, b\n", 2},
        {"a,,b\r\nx\r\n", 3},
        {"a,\n", 2},
        {"  x  ", 1},
        {"\n1 2\n", 0},
        {"1\t2\r3 4", 2},   // a lone CR ends the line
        {"", -1},           // an empty file cannot be read
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.content);
        EXPECT_EQ(CountFirstLineFields(write(r.content)), r.expected);
    }
    EXPECT_EQ(CountFirstLineFields(dir.path().toStdString() + "/missing.txt"), -1);
}

TEST_F(TextFiles, CountDataLinesTable)
{
    struct Row {
        std::string content;
        int expected;   // or the error number when negative
    };
    // The first line is a title and is not counted. Counting stops at the first line without a
    // comma, so "5,6" after "end" is left out. Reaching the end of the file before such a line is
    // an error.
    const Row rows[] = {
        {"title\n1,2\n3,4\nend\n5,6\n", 2},
        {"title\n1,2\n3,4\n\n", 2},            // an empty last line ends the count cleanly
        {"title\r\n1,2\r\n\r\n", 1},
        {"title\nno comma\n", 0},
        {"   \n1,2\n", 0},                     // first line empty after trimming
        {"a,b\n1,2\n", 0},                     // first line with a comma
        {"title\n1,2\n3,4\n", -err::InputPastEnd},
        {"title\n", -err::InputPastEnd},
        {"", -err::InputPastEnd},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.content);
        const std::string path = write(r.content);
        // A count of 0 is a valid result, so it belongs to this branch. Error numbers are stored
        // negated to keep them apart from counts.
        if (r.expected >= 0)
            EXPECT_EQ(CountDataLines(path), r.expected);
        else
            EXPECT_EQ(errorOf([&] { CountDataLines(path); }), -r.expected);
    }
    EXPECT_EQ(errorOf([&] { CountDataLines(dir.path().toStdString() + "/missing.txt"); }),
              err::FileNotFound);
}

}
