// trimming, CutToken, SplitTokens, GetToken, GetField.
#include "util/Utility.h"

#include <gtest/gtest.h>

namespace {

TEST(Trimming, Table)
{
    struct Row {
        std::string text, left, right, both;
    };
    const Row rows[] = {
        {"  a b  ", "a b  ", "  a b", "a b"},
        {"\t a \t", "\t a \t", "\t a \t", "\t a \t"},   // tabs are never trimmed
        {" \ta\t ", "\ta\t ", " \ta\t", "\ta\t"},
        {"   ", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        // The functions change their argument and also return the result. Each call therefore
        // needs a fresh copy, and both the returned and the changed text are checked.
        std::string t = r.text;
        EXPECT_EQ(TrimLeftSpaces(t), r.left);
        EXPECT_EQ(t, r.left);
        t = r.text;
        EXPECT_EQ(TrimRightSpaces(t), r.right);
        EXPECT_EQ(t, r.right);
        t = r.text;
        EXPECT_EQ(TrimSpaces(t), r.both);
        EXPECT_EQ(t, r.both);
        EXPECT_EQ(TrimSpaces(r.text), r.both);   // a constant text is only read
    }
}

TEST(CutToken, Table)
{
    struct Row {
        std::string text, separators;
        std::vector<std::string> pieces;   // the results of repeated calls until empty
    };
    // A run of blanks separates once, but two tabs enclose an empty piece, so "a\t\tb" gives "a",
    // "" and "b". The separator "、" takes several bytes in UTF-8 and must be matched as a whole
    // character.
    const Row rows[] = {
        {"a\t\tb", " \t", {"a", "", "b"}},
        {"a   b", " ", {"a", "b"}},
        {"a,  b", ",", {"a", "  b"}},            // other separators are removed alone
        {"\"x y\" z", " ", {"\"x y\"", "z"}},    // quotes stay, blanks inside do not separate
        {",a", ",", {"", "a"}},
        {"abc", ",", {"abc"}},
        {"a、b", "、", {"a", "b"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        std::string t = r.text;
        std::vector<std::string> got;
        // CutToken shortens the text from the front. The limit of 10 ends the loop even if it
        // stops doing so; the longest row needs three calls.
        while (!t.empty() && got.size() < 10)
            got.push_back(CutToken(t, r.separators));
        EXPECT_EQ(got, r.pieces);
    }
}

TEST(SplitTokens, Table)
{
    struct Row {
        std::string text, separators;
        std::vector<std::string> tokens;
    };
    // Any character of the separator text separates, and unlike with CutToken no empty tokens are
    // kept. Blanks inside quotes stay, and so do the quotes.
    const Row rows[] = {
        {"\"C:/My Files/a.txt\"  word", " ", {"\"C:/My Files/a.txt\"", "word"}},
        {",,a,,b,", ",", {"a", "b"}},
        {"  a  b  ", " ", {"a", "b"}},
        {"a;b c", "; ", {"a", "b", "c"}},
        {"", " ", {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        std::int16_t count = 0;
        std::vector<std::string> tokens;
        SplitTokens(r.text, r.separators, count, tokens);
        // The iterator range at the end of the loop relies on this count, so a wrong one has to
        // stop the test.
        ASSERT_EQ(count, static_cast<std::int16_t>(r.tokens.size()));
        if (count > 0) {
            ASSERT_EQ(tokens.size(), std::size_t(count) + 1);   // upper bound ends at count
            EXPECT_EQ(tokens.back(), "");
        }
        EXPECT_EQ(std::vector<std::string>(tokens.begin(), tokens.begin() + count), r.tokens);
    }
    // Appends to what is there.
    std::int16_t count = 1;
    // On entry the list already holds one token and its empty last element. The first new token
    // takes the place of that element, and a new empty one follows the last token.
    std::vector<std::string> tokens{"x", ""};
    SplitTokens("y z", " ", count, tokens);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(tokens, (std::vector<std::string>{"x", "y", "z", ""}));
}

TEST(GetToken, Table)
{
    struct Row {
        std::string line;
        std::vector<std::string> fields;   // up to and including the end marker " "
    };
    // A comma absorbs the blanks around it, while blanks or tabs alone separate once. "a," ends
    // with an empty field, but an empty line has no field at all. The marker " " cannot be
    // mistaken for a field, as blanks are stripped from fields.
    const Row rows[] = {
        {"a, b", {"a", "b", " "}},
        {"a ,b", {"a", "b", " "}},
        {"a,,b", {"a", "", "b", " "}},
        {"a,", {"a", "", " "}},
        {"  1   2\t3 ", {"1", "2", "3", " "}},
        {"", {" "}},
        {"   ", {" "}},
        {"x", {"x", " "}},
        {"a , , b", {"a", "", "b", " "}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.line);
        std::string t = r.line;
        std::vector<std::string> got;
        // The marker itself is collected too, as the last element of each row. The limit of 10
        // guards against a marker that never comes.
        do {
            got.push_back(GetToken(t));
        } while (got.back() != " " && got.size() < 10);
        EXPECT_EQ(got, r.fields);
        EXPECT_EQ(GetToken(t), " ");   // the end marker stays
    }
}

TEST(GetField, Table)
{
    struct Row {
        std::string text;
        std::int16_t n;
        std::string delimiter, expected, delimiterAfter;
    };
    // Fields are counted from 1, and a number of 0, below 0 or past the last field gives an empty
    // text. A text without the delimiter is different: "abc" comes back whole even when field 5 is
    // asked for.
    const Row rows[] = {
        {"a,b,c", 2, "", "b", ","},
        {"abc", 5, ",", "abc", ","},
        {"a,b", 3, ",", "", ","},
        {"a,b,c", 1, ",", "a", ","},
        {"a,b,c", 3, ",", "c", ","},
        {"a,b,c", 0, ",", "", ","},
        {"a,b,c", -1, ",", "", ","},
        {"", 1, ",", "", ","},
        {"a,,c", 2, ",", "", ","},
        {"a;b", 2, ";", "b", ";"},
        {"ab::cd::ef", 2, "::", "cd", "::"},   // a long delimiter is skipped whole
        {"ab::cd::ef", 3, "::", "ef", "::"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text + " #" + std::to_string(r.n));
        // GetField may write to this argument: an empty delimiter means a comma and is replaced by
        // one, as the first row shows. A copy is passed because the row is constant.
        std::string delimiter = r.delimiter;
        EXPECT_EQ(GetField(r.text, r.n, delimiter), r.expected);
        EXPECT_EQ(delimiter, r.delimiterAfter);
    }
    // A literal is accepted as well, although nothing can be written back to it.
    EXPECT_EQ(GetField("a,b,c", 2, ""), "b");
}

}
