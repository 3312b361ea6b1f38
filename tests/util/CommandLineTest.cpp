// SplitCommandLine and SplitArguments over the program's command line.
#include "util/Utility.h"

#include <gtest/gtest.h>

namespace {

// The command line is shared by the whole process; the destructor puts it back however the test
// ends.
struct CommandLineGuard {
    std::string saved = CommandLine();
    ~CommandLineGuard() { SetCommandLine(saved); }
};

// Compares only the counted entries, as the vector may hold more. count must lie between 0 and
// tokens.size(), since the iterator is not checked.
std::vector<std::string> firstTokens(const std::vector<std::string>& tokens, std::int16_t count)
{
    return {tokens.begin(), tokens.begin() + count};
}

TEST(CommandLine, JoinArguments)
{
    const char* argv[] = {"prog", "a b", "c"};
    // The program name is skipped and the rest joined by single blanks without quotes, so the
    // border between "a b" and "c" is lost.
    EXPECT_EQ(JoinArguments(3, argv), "a b c");
    EXPECT_EQ(JoinArguments(1, argv), "");
}

TEST(CommandLine, SplitTable)
{
    CommandLineGuard guard;
    struct Row {
        std::string line;
        std::vector<std::string> commandLine, arguments;
    };
    // Both splitters keep a quoted part whole, quotes included, and take a run of blanks as one
    // separator. SplitCommandLine leaves tabs inside a token and drops a leading blank;
    // SplitArguments also splits at each tab, so two tabs, or a separator at the start, give an
    // empty argument.
    const Row rows[] = {
        {"\"/home/u/My Data/a.txt\"  second", {"\"/home/u/My Data/a.txt\"", "second"},
         {"\"/home/u/My Data/a.txt\"", "second"}},
        {"a\t\tb", {"a\t\tb"}, {"a", "", "b"}},
        {" a", {"a"}, {"", "a"}},
        {"\ta", {"\ta"}, {"", "a"}},
        {"x  y", {"x", "y"}, {"x", "y"}},
        {"", {}, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.line);
        SetCommandLine(r.line);
        // A value no row expects, so the call has to set the count even for an empty line.
        std::int16_t count = 99;
        std::vector<std::string> tokens;
        EXPECT_EQ(SplitCommandLine(count, tokens), static_cast<std::int16_t>(r.commandLine.size()));
        EXPECT_EQ(firstTokens(tokens, count), r.commandLine);
        if (count > 0) {
            EXPECT_EQ(tokens.size(), std::size_t(count) + 1);
        }

        count = 99;
        tokens.clear();
        EXPECT_EQ(SplitArguments(count, tokens), static_cast<std::int16_t>(r.arguments.size()));
        EXPECT_EQ(firstTokens(tokens, count), r.arguments);
        if (count > 0) {
            EXPECT_EQ(tokens.size(), std::size_t(count) + 1);
        }
    }
}

}

namespace {

TEST(DataFilePaths, OnePathUnlessGivenOneByOne)
{
    // A "--" directly after the program name makes each argument its own path and drops empty
    // ones. Anywhere else it is ordinary text in the one joined path.
    const struct { std::vector<const char*> argv; std::vector<std::string> paths; } cases[] = {
        {{"trinel"}, {}},
        {{"trinel", "my", "mesh.dat"}, {"my mesh.dat"}},
        {{"trinel", "--", "a.dat", "my mesh.dat"}, {"a.dat", "my mesh.dat"}},
        {{"trinel", "--", "", "b.dat"}, {"b.dat"}},
        {{"trinel", "--"}, {}},
        {{"trinel", "a.dat", "--", "b.dat"}, {"a.dat -- b.dat"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataFilePaths(int(c.argv.size()), c.argv.data()), c.paths) << c.argv.size();
}

}
