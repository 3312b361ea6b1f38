/*
 * Drives the mesh parser through ReadMesh, mostly on strings, and through the AppOpenFile hook,
 * then compares the MeshData it fills with worked values. A mesh is a node count, a label with x
 * and y per node, an element count, then a label with three node numbers per element. Nodes and
 * elements are numbered from 1 and slot 0 stays zero, so each array holds one entry more than its
 * count. Failures arrive as AppError and are compared by number.
 */
#include "apps/trinel/MeshReader.h"
#include "engine/AppHooks.h"
#include "util/AppError.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using trinel::ElementNodes;
using trinel::MeshData;

// The square of side 1000 split into two triangles, as the cleaner leaves it.
const char* const Square = "4\r\n1 0 0\r\n2 1000 0\r\n3 1000 1000\r\n4 0 1000\r\n2\r\n1 1 2 3\r\n2 1 3 4\r\n";

// The mesh is dropped, so the result tells only how the read ended: 0 when nothing was thrown.
// Exceptions other than AppError pass through and fail the calling test.
int ErrorOf(const std::string& text)
{
    MeshData mesh;
    try {
        trinel::ReadMesh(text, mesh);
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

// Each parameter is a whole mesh text, and all of them have to give the same square.
class SquareSpelling : public ::testing::TestWithParam<const char*> {};

TEST_P(SquareSpelling, ReadsTheWorkedExample)
{
    MeshData mesh;
    trinel::ReadMesh(GetParam(), mesh);

    ASSERT_EQ(mesh.NodeCount, 4);
    // Fatal, because the lines below index up to Nodes[4].
    ASSERT_EQ(mesh.Nodes.size(), 5u);
    EXPECT_EQ(mesh.Nodes[0].x, 0);
    EXPECT_EQ(mesh.Nodes[0].y, 0);
    EXPECT_EQ(mesh.Nodes[2].x, 1000);
    EXPECT_EQ(mesh.Nodes[2].y, 0);
    EXPECT_EQ(mesh.Nodes[3].x, 1000);
    EXPECT_EQ(mesh.Nodes[3].y, 1000);
    EXPECT_EQ(mesh.Nodes[4].x, 0);
    EXPECT_EQ(mesh.Nodes[4].y, 1000);
    ASSERT_EQ(mesh.ElementCount, 2);
    ASSERT_EQ(mesh.Elements.size(), 3u);
    EXPECT_EQ(mesh.Elements[0], (ElementNodes{0, 0, 0}));
    EXPECT_EQ(mesh.Elements[1], (ElementNodes{1, 2, 3}));
    EXPECT_EQ(mesh.Elements[2], (ElementNodes{1, 3, 4}));
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, SquareSpelling,
    ::testing::Values(
        Square,
        // Labels are ignored: nodes are numbered by their order.
        "4\n101 0 0\n102 1000 0\n103 1000 1000\n104 0 1000\n2\n1 1 2 3\n2 1 3 4\n",
        // All 22 values on one comma-separated line.
        "4,1,0,0,2,1000,0,3,1000,1000,4,0,1000,2,1,1,2,3,2,1,3,4",
        // Records across lines and sharing lines, commas with blanks, other
        // spellings of the numbers, and whatever follows the last element.
        "4 1\n0 0, 2 1e3\n0\n3 1000.0 +1000 4 0 1E+3\n2 1 1 2 3\n2 1 3 4\n99 junk\n"));

TEST(MeshReader, IntegersRoundHalvesToEven)
{
    MeshData mesh;
    // The element count 2.5 becomes 2. After label 7, the halves 1.5, 2.5 and 3.5 become 2, 2 and
    // 4; after label 8, 0.5 and -0.5 both become 0, while 1.49 is simply nearer to 1.
    trinel::ReadMesh("4 1 0 0 2 0 0 3 0 0 4 0 0 2.5 7 1.5 2.5 3.5 8 0.5 -0.5 1.49", mesh);
    EXPECT_EQ(mesh.ElementCount, 2);
    EXPECT_EQ(mesh.Elements[1], (ElementNodes{2, 2, 4}));
    EXPECT_EQ(mesh.Elements[2], (ElementNodes{0, 0, 1}));
}

TEST(MeshReader, EmptyMeshReads)
{
    MeshData mesh;
    trinel::ReadMesh("0\n0\n", mesh);
    EXPECT_EQ(mesh.NodeCount, 0);
    EXPECT_EQ(mesh.Nodes.size(), 1u);
    EXPECT_EQ(mesh.ElementCount, 0);
    EXPECT_EQ(mesh.Elements.size(), 1u);
}

struct BadFile {
    const char* text;
    int error;
};

class BadMeshFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadMeshFile, RaisesItsError)
{
    EXPECT_EQ(ErrorOf(GetParam().text), GetParam().error) << GetParam().text;
}

// The InputPastEnd cases are an empty text and a last element one node short. Counts and node
// numbers have to fit 16 signed bits, so 40000, 32768 and -32769 overflow, whereas counts of -1
// and -2 fit and fail as subscripts instead. 1e39 is beyond the largest single, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Failures, BadMeshFile,
    ::testing::Values(
        BadFile{"", err::InputPastEnd},
        BadFile{"4\n1 0 0\n2 1000 0\n3 1000 1000\n4 0 1000\n2\n1 1 2 3\n2 1 3\n", err::InputPastEnd},
        BadFile{"40000\n", err::Overflow},
        BadFile{"1 1 0 0 1 1 1 1 32768", err::Overflow},
        BadFile{"1 1 0 0 1 1 1 1 -32769", err::Overflow},
        BadFile{"-1\n", err::Subscript},
        BadFile{"0 -2\n", err::Subscript},
        BadFile{"1 1 0 abc 0", err::TypeMismatch},
        BadFile{"1 1 0 1e39 0", err::Overflow}));

TEST(MeshReader, AValueLongerThanAnyNumberIsNoNumber)
{
    // Converted, a million sevens would overflow; TypeMismatch shows that the length decides
    // first.
    EXPECT_EQ(ErrorOf("1 1 0 " + std::string(1000000, '7') + " 0"), err::TypeMismatch);
    // At most 1024 characters: leading zeros up to that still make a number.
    const std::string longest = std::string(1020, '0') + "1000";
    MeshData mesh;
    EXPECT_NO_THROW(trinel::ReadMesh("1 1 " + longest + " 0 0", mesh));
    ASSERT_EQ(mesh.NodeCount, 1);
    EXPECT_EQ(mesh.Nodes[1].x, 1000);
    // No blank follows the last 0 of the literal, so it joins the number and makes it one
    // character too long.
    EXPECT_EQ(ErrorOf("1 1 0" + longest + " 0 0"), err::TypeMismatch);   // 1025
    // Cut off after 1024 characters, this y would read as 0 and raise nothing; the error proves
    // that it is not shortened.
    EXPECT_EQ(ErrorOf("1 1 0 " + std::string(1024, '0') + "1 0"), err::TypeMismatch);
}

TEST(MeshReader, FailureKeepsWhatWasReadSoFar)
{
    MeshData mesh;
    trinel::ReadMesh(Square, mesh);
    // The text ends after the second node's x, so the count, node 1 and that x are already stored
    // when the error comes.
    EXPECT_THROW(trinel::ReadMesh("2\n1 5 6\n2 7", mesh), AppError);
    EXPECT_EQ(mesh.NodeCount, 2);
    EXPECT_EQ(mesh.Nodes[1].x, 5);
    EXPECT_EQ(mesh.Nodes[1].y, 6);
    EXPECT_EQ(mesh.Nodes[2].x, 7);
    // The earlier mesh's elements are gone.
    EXPECT_EQ(mesh.ElementCount, 0);
    EXPECT_EQ(mesh.Elements.size(), 1u);
}

TEST(MeshReader, OpenHookReadsTheFileIntoTheModule)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("square.dat").toStdString();
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // hook opens it. Binary mode keeps the CR LF pairs as written.
    std::ofstream(path, std::ios::binary) << Square;

    AppOpenFile(path);
    EXPECT_EQ(trinel::Mesh().NodeCount, 4);
    EXPECT_EQ(trinel::Mesh().Elements[2], (ElementNodes{1, 3, 4}));

    try {
        AppOpenFile(dir.filePath("missing.dat").toStdString());
        // Without this, a hook that returned normally would let the test pass.
        ADD_FAILURE() << "a missing file was read";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), err::FileNotFound);
    }
}

TEST(MeshReader, ReadingStopsAfterTheLastElementRecord)
{
    // What follows the mesh is never taken from the stream.
    std::istringstream input("1 1 0 0 1 1 1 1 1\nrest of the file\n");
    trinel::MeshData mesh;
    trinel::ReadMesh(input, mesh);
    EXPECT_EQ(mesh.ElementCount, 1);
    std::string rest;
    // The line break after the last value may have been consumed or not; skipping white space
    // accepts both.
    std::getline(input >> std::ws, rest);
    EXPECT_EQ(rest, "rest of the file");
}

}

namespace {

// Coordinates and counts read as their text says: a coordinate too small for
// a single is 0, a count rounds from its digits.
TEST(MeshNumbers, TinyCoordinatesAreZeroAndCountsRoundFromTheirText)
{
    MeshData mesh;
    // The double nearest to this count is 3.5, which would round to 4 and ask for a node too many;
    // its digits give 3.
    trinel::ReadMesh("3.49999999999999999999\n1 0 1e-400\n2 1000 0\n3 1000 1000\n1\n1 1 2 3\n", mesh);
    ASSERT_EQ(mesh.NodeCount, 3);
    EXPECT_EQ(mesh.Nodes[1].y, 0);
    EXPECT_EQ(ErrorOf("3\n1 0 0\n2 +-1 0\n3 1 1\n1\n1 1 2 3\n"), 13);
}

}
