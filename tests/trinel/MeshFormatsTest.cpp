// The mesh formats of engineers' tools, read from files that Gmsh and meshio
// wrote (tests/trinel/meshes, made by make-meshes.py there): what each file
// gives, the same mesh drawn alike from every format, and the reasons a
// file cannot be read.
#include "FakeHost.h"
#include "ScriptedUi.h"

#include "apps/trinel/MeshData.h"
#include "apps/trinel/MeshFormats.h"
#include "engine/DrawFigure.h"
#include "platform/Fonts.h"
#include "settings/Settings.h"
#include "shell/FigureFiles.h"
#include "util/AppError.h"
#include "util/PaperSizes.h"
#include "platform/QtUi.h"
#include "shell/MainWindow.h"

#include <QAction>

#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FreshProgram.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string Meshes = MESHES_DIR "/";

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

trinel::MeshData Read(const std::string& file)
{
    trinel::MeshData mesh;
    trinel::ReadMeshFile(Meshes + file, mesh);
    return mesh;
}

// ---- What each file gives -------------------------------------------------

struct FileFacts {
    const char* file;
    int nodes;
    int triangles;
    // The first triangle: its number and its nodes' numbers, as the file
    // numbers them; and the last triangle's number.
    std::int64_t firstTag;
    std::int64_t firstNodes[3];
    std::int64_t lastTag;
    const char* note;
};

// The plate: 67 nodes and 98 triangles, which Gmsh numbers 42 to 139 after
// its 7 points and 34 boundary lines; meshio numbers from 0 (VTK) or 1
// (Abaqus, where it writes no points), make-meshes.py the Triangle pair from 1.
const FileFacts Facts[] = {
    {"plate-41.msh", 67, 98, 42, {34, 11, 61}, 139, "Not drawn: 7 points, 34 lines"},
    {"plate-41-bin.msh", 67, 98, 42, {34, 11, 61}, 139, "Not drawn: 7 points, 34 lines"},
    {"plate-22.msh", 67, 98, 42, {34, 11, 61}, 139, "Not drawn: 7 points, 34 lines"},
    {"plate-22-bin.msh", 67, 98, 42, {34, 11, 61}, 139, "Not drawn: 7 points, 34 lines"},
    {"plate-gmsh.inp", 67, 98, 42, {34, 11, 61}, 139, "Not drawn: 34 T3D2 elements"},
    {"plate-gmsh.vtk", 67, 98, 41, {33, 10, 60}, 138, "Not drawn: 7 vertices, 34 lines"},
    {"plate-gmsh-bin.vtk", 67, 98, 41, {33, 10, 60}, 138, "Not drawn: 7 vertices, 34 lines"},
    {"plate-meshio.vtk", 67, 98, 41, {33, 10, 60}, 138, "Not drawn: 7 vertices, 34 lines"},
    {"plate-meshio-bin.vtk", 67, 98, 41, {33, 10, 60}, 138, "Not drawn: 7 vertices, 34 lines"},
    {"plate-meshio.inp", 67, 98, 35, {34, 11, 61}, 132, "Not drawn: 34 B31H elements"},
    {"plate.node", 67, 98, 1, {34, 11, 61}, 98, ""},
    {"plate.ele", 67, 98, 1, {34, 11, 61}, 98, ""},
    // Second order: 6-node triangles drawn by their corners, 3-node lines left out.
    // Gmsh numbers the corners of a second-order mesh afresh.
    {"plate-order2.msh", 231, 98, 42, {64, 11, 95}, 139, "Not drawn: 7 points, 34 lines"},
    {"plate-order2-22-bin.msh", 231, 98, 42, {64, 11, 95}, 139, "Not drawn: 7 points, 34 lines"},
    {"plate-order2-meshio-bin.vtk", 231, 98, 41, {63, 10, 94}, 138, "Not drawn: 7 vertices, 34 lines"},
    {"plate-order2-meshio.inp", 231, 98, 35, {64, 11, 95}, 132, "Not drawn: 34 B33H elements"},
    {"plate-order2.ele", 231, 98, 1, {64, 11, 95}, 98, ""},
    // One partition of two keeps the whole mesh's sparse tags (of its
    // nodes only, in MSH 2.2).
    {"plate-sparse.msh", 35, 49, 43, {31, 22, 60}, 139, nullptr},
    {"plate-sparse-22.msh", 35, 49, 21, {31, 22, 60}, 69, nullptr},
};

class MeshFileFacts : public ::testing::TestWithParam<FileFacts> {};

TEST_P(MeshFileFacts, GivesTheFilesOwnNumbers)
{
    const FileFacts& facts = GetParam();
    const trinel::MeshData mesh = Read(facts.file);
    ASSERT_EQ(mesh.NodeCount, facts.nodes);
    ASSERT_EQ(mesh.ElementCount, facts.triangles);
    EXPECT_EQ(trinel::ElementNumber(mesh, 1), facts.firstTag);
    const auto [a, b, c] = mesh.Elements[1];
    EXPECT_EQ(trinel::NodeNumber(mesh, a), facts.firstNodes[0]);
    EXPECT_EQ(trinel::NodeNumber(mesh, b), facts.firstNodes[1]);
    EXPECT_EQ(trinel::NodeNumber(mesh, c), facts.firstNodes[2]);
    EXPECT_EQ(trinel::ElementNumber(mesh, facts.triangles), facts.lastTag);
    if (facts.note)
        EXPECT_EQ(trinel::SkippedNote(mesh), facts.note);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MeshFileFacts, ::testing::ValuesIn(Facts),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(MeshFormats, SparseTagsKeepTheirCoordinates)
{
    // Node 31 of the whole plate lies on the hole's top, (50, 45).
    const trinel::MeshData mesh = Read("plate-sparse.msh");
    const trinel::NodePoint p = mesh.Nodes[std::size_t(mesh.Elements[1][0])];
    EXPECT_NEAR(p.x, 50, 1e-4);
    EXPECT_NEAR(p.y, 45, 1e-4);
    EXPECT_FALSE(mesh.NodeTags.empty());
}

TEST(MeshFormats, TellsFormatsByTheirFirstBytes)
{
    using trinel::MeshFormat;
    // Whatever their names say.
    QTemporaryDir dir;
    const std::string misnamed = dir.filePath("plate.dat").toStdString();
    Write(misnamed, Contents(Meshes + "plate-41-bin.msh"));
    const trinel::MeshData mesh = Read("plate-41.msh");
    trinel::MeshData again;
    trinel::ReadMeshFile(misnamed, again);
    EXPECT_EQ(again.ElementCount, mesh.ElementCount);

    auto format = [](const std::string& path) {
        return trinel::DetectMeshFormat(path, Contents(path).substr(0, trinel::DetectBytes));
    };
    EXPECT_EQ(format(Meshes + "plate-22-bin.msh"), MeshFormat::Gmsh);
    EXPECT_EQ(format(Meshes + "plate-meshio-bin.vtk"), MeshFormat::Vtk);
    EXPECT_EQ(format(Meshes + "plate-gmsh.inp"), MeshFormat::Abaqus);
    EXPECT_EQ(format(Meshes + "plate.node"), MeshFormat::TriangleNode);
    EXPECT_EQ(format(Meshes + "plate.ele"), MeshFormat::TriangleEle);
    EXPECT_EQ(format(EXAMPLES_DIR "/square.dat"), MeshFormat::Classic);
    // A .node file without its .ele is no pair: it is read as a classic file.
    const std::string lone = dir.filePath("lone.node").toStdString();
    Write(lone, Contents(Meshes + "plate.node"));
    EXPECT_EQ(format(lone), MeshFormat::Classic);
}

TEST(MeshFormats, TheOpenDialogListsEveryFormat)
{
    FreshProgram program{"trinel", 193};
    ScriptedUi ui;
    MainWindow window;
    window.load();
    window.actions().fileManage[0]->trigger();   // cancelled: no file queued
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(platform::QtNameFilters(ui.fileDialogs[0].filter),
              (QStringList{"Mesh Files (*.dat, *.msh, *.vtk, *.inp, *.node, *.ele) (*.dat *.msh *.vtk *.inp *.node *.ele)",
                           "trinel Mesh (*.dat) (*.dat)", "Gmsh Mesh (*.msh) (*.msh)", "VTK Legacy File (*.vtk) (*.vtk)",
                           "Abaqus Input (*.inp) (*.inp)",
                           "Triangle Node or Element File (*.node, *.ele) (*.node *.ele)", "All Files (*.*) (*)"}));
}

// ---- The reasons ----------------------------------------------------------

// The reason the template raises for a data file, its name first.
std::string ReasonFor(const std::string& path)
{
    try {
        ReadDataFile(path);
    } catch (const AppError& e) {
        return e.what();
    }
    return "read";
}

class MeshReasons : public ::testing::Test {
protected:
    FreshProgram program{"trinel", 193};
    ScriptedUi ui;
    QTemporaryDir dir;

    std::string file(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        Write(path, bytes);
        return path;
    }
    // The fixture's text with one line replaced.
    static std::string replacedLine(const std::string& text, const std::string& from, const std::string& to)
    {
        const std::size_t at = text.find("\n" + from + "\n");
        EXPECT_NE(at, std::string::npos) << from;
        return text.substr(0, at + 1) + to + text.substr(at + 1 + from.size());
    }
};

TEST_F(MeshReasons, NameTheFileTheLineAndTheMissingNode)
{
    // Element 42's first node, 34, renamed 9120 where the node is defined.
    const std::string text = Contents(Meshes + "plate-22.msh");
    const std::size_t at = text.find("\n34 ");
    ASSERT_NE(at, std::string::npos);
    const std::string broken = text.substr(0, at + 1) + "9120" + text.substr(at + 3);
    const std::size_t elementLine = std::size_t(std::count(broken.begin(), broken.begin() + std::ptrdiff_t(broken.find("\n42 2 ")), '\n')) + 2;
    EXPECT_EQ(ReasonFor(file("plate.msh", broken)),
              "plate.msh, line " + std::to_string(elementLine) + ": element 42 refers to node 34, which the file does not define");
}

TEST_F(MeshReasons, NameWhatCannotBeRead)
{
    const std::string binary = Contents(Meshes + "plate-41-bin.msh");
    const std::string vtk = Contents(Meshes + "plate-meshio-bin.vtk");
    EXPECT_EQ(ReasonFor(file("cut.msh", binary.substr(0, binary.size() / 2))),
              "cut.msh, the file ends inside $Elements");
    EXPECT_EQ(ReasonFor(file("cut.vtk", vtk.substr(0, vtk.find("CONNECTIVITY") + 40))),
              "cut.vtk, the file ends inside a cell's points");
    EXPECT_EQ(ReasonFor(Meshes + "quads.msh"), "quads.msh, points, lines and quadrangles only: nothing to draw");
    EXPECT_EQ(ReasonFor(file("old.msh", "$MeshFormat\n4 0 8\n$EndMeshFormat\n")),
              "old.msh, line 2: MSH version 4 is not read (Gmsh writes 4.1 or 2.2: -format msh41 or msh22)");
    // The other file of Triangle's pair is named where its fault is.
    file("pair.node", Contents(Meshes + "plate.node"));
    const std::string ele = Contents(Meshes + "plate.ele");
    EXPECT_EQ(ReasonFor(file("pair.ele", replacedLine(ele, "   1    34  11  61", "   1    34  11  610"))),
              "pair.ele, line 2: element 1 refers to node 610, which the file does not define");
    file("other.ele", ele);
    const std::string node = Contents(Meshes + "plate.node");
    std::size_t tenth = 0;
    for (int i = 0; i < 10; ++i)
        tenth = node.find('\n', tenth) + 1;
    EXPECT_EQ(ReasonFor(file("other.node", node.substr(0, tenth))), "other.node, line 10: the file ends before its 67 vertices");
    // The classic format keeps its own rules and refusals.
    EXPECT_EQ(ReasonFor(file("big.dat", "40000\n")), "big.dat, the number of nodes: overflow");
    EXPECT_EQ(ReasonFor(file("short.dat", "2\n1 0 0\n2 1 0\n1\n1 1 2\n")), "short.dat, element 1 of 1: input past end of file");
}

// ---- The same mesh in every format, by its pixels --------------------------

class SameMeshDrawn : public ::testing::Test {
protected:
    FreshProgram program{"trinel", 193};
    ScriptedUi ui;
    FakeHost host;

    void SetUp() override
    {
        FillPaperSizes();
        platform::RegisterFontSubstitutes();
        WriteIni("Tool", "Pause", "0", SettingsFileName());
        // 85 twips a millimetre of the plate: 100 mm fill most of the page.
        WriteIni("Obj", "ZoomFactorX", "85", SettingsFileName());
        WriteIni("Obj", "ZoomFactorY", "85", SettingsFileName());
    }

    QImage drawn(const std::string& file)
    {
        trinel::ReadMeshFile(Meshes + file, trinel::MeshStorage());
        DrawFigure(host.picture);
        EXPECT_TRUE(ui.messages.empty()) << file;
        return host.picture.image().copy();
    }

    // Picture pixels of a plate point, in millimetres: 15 twips a pixel,
    // the origin 1701 twips from the left and bottom edges, y up.
    QPointF at(double x, double y, const QImage& image) const
    {
        return {(1701 + 85 * x) / 15, (image.height() * 15.0 - 1701 - 85 * y) / 15};
    }
    static bool ink(const QImage& image, int x, int y)
    {
        const QRgb p = image.pixel(x, y);
        const int lo = std::min({qRed(p), qGreen(p), qBlue(p)});
        const int hi = std::max({qRed(p), qGreen(p), qBlue(p)});
        return hi - lo < 16 && hi < 192;
    }
    static bool inkNear(const QImage& image, QPointF p)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (ink(image, int(std::floor(p.x())) + dx, int(std::floor(p.y())) + dy))
                    return true;
        return false;
    }

    // The corners of each triangle as meshio reads them.
    static std::vector<std::array<QPointF, 3>> reference()
    {
        std::vector<std::array<QPointF, 3>> triangles;
        std::istringstream in(Contents(Meshes + "plate-triangles.txt"));
        double v[6];
        while (in >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5])
            triangles.push_back({QPointF(v[0], v[1]), QPointF(v[2], v[3]), QPointF(v[4], v[5])});
        return triangles;
    }
};

// Above the note at the bottom of the page (10 mm, 38 pixels, from the edge).
constexpr int NoteStrip = 70;
QImage Figure(const QImage& image) { return image.copy(0, 0, image.width(), image.height() - NoteStrip); }

TEST_F(SameMeshDrawn, FilesWithTheSameTagsDrawTheSamePicture)
{
    const QImage picture = Figure(drawn("plate-41.msh"));
    for (const char* file : {"plate-41-bin.msh", "plate-22.msh", "plate-22-bin.msh", "plate-gmsh.inp"})
        EXPECT_TRUE(Figure(drawn(file)) == picture) << file;
    EXPECT_TRUE(Figure(drawn("plate-order2.msh")) == Figure(drawn("plate-order2-22-bin.msh")));
    // meshio's and Triangle's files number alike among themselves.
    EXPECT_TRUE(Figure(drawn("plate-meshio.vtk")) == Figure(drawn("plate-meshio-bin.vtk")));
    EXPECT_TRUE(Figure(drawn("plate-gmsh.vtk")) == Figure(drawn("plate-meshio-bin.vtk")));
    EXPECT_TRUE(Figure(drawn("plate.node")) == Figure(drawn("plate.ele")));
}

TEST_F(SameMeshDrawn, EveryFormatDrawsTheSameEdges)
{
    const auto triangles = reference();
    ASSERT_EQ(triangles.size(), 98u);
    const QImage gmsh = drawn("plate-41.msh");
    for (const char* file : {"plate-41.msh", "plate-meshio-bin.vtk", "plate-gmsh.vtk", "plate-meshio.inp",
                             "plate.ele", "plate-order2-meshio.inp", "plate-order2.ele"}) {
        const QImage image = drawn(file);
        int missing = 0;
        for (const auto& t : triangles) {
            for (int e = 0; e < 3; ++e) {
                const QPointF from = at(t[e].x(), t[e].y(), image);
                const QPointF to = at(t[(e + 1) % 3].x(), t[(e + 1) % 3].y(), image);
                for (int i = 0; i <= 20; ++i)
                    missing += !inkNear(image, from + (to - from) * (i / 20.0));
            }
        }
        EXPECT_EQ(missing, 0) << file;
        // Where the picture differs from Gmsh's, only a label can: right of
        // and below a node or a centroid.
        auto nearLabel = [&](int x, int y) {
            for (const auto& t : triangles) {
                const QPointF c = (t[0] + t[1] + t[2]) / 3;
                for (const QPointF& p : {t[0], t[1], t[2], c}) {
                    const QPointF q = at(p.x(), p.y(), image);
                    if (x >= q.x() - 2 && x <= q.x() + 40 && y >= q.y() - 2 && y <= q.y() + 18)
                        return true;
                }
            }
            return false;
        };
        int elsewhere = 0;
        for (int y = 0; y < image.height() - NoteStrip; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != gmsh.pixel(x, y) && !nearLabel(x, y))
                    ++elsewhere;
        EXPECT_EQ(elsewhere, 0) << file;
    }
}

TEST_F(SameMeshDrawn, TheFigureSaysWhatIsNotDrawn)
{
    // The note's words stand at the page's bottom left, below the axis; a
    // Triangle pair, which holds triangles only, leaves that corner empty.
    auto inkAtBottom = [](const QImage& image) {
        int count = 0;
        for (int y = image.height() - 60; y < image.height() - 30; ++y)
            for (int x = 30; x < 300; ++x)
                count += ink(image, x, y);
        return count;
    };
    EXPECT_GT(inkAtBottom(drawn("plate-41.msh")), 50);
    EXPECT_EQ(inkAtBottom(drawn("plate.node")), 0);
}

// ---- Files as Gmsh makes them now, and at any size -------------------------

TEST(MeshFormats, AFineMeshFromGmshBeyondSixteenBits)
{
    const QString gmsh = QStandardPaths::findExecutable("gmsh");
    if (gmsh.isEmpty())
        GTEST_SKIP() << "gmsh is not installed (Debian package gmsh)";
    QTemporaryDir dir;
    const std::string out = dir.filePath("fine.msh").toStdString();
    const std::string command = gmsh.toStdString() + " -2 -format msh41 -bin -clscale 0.04 " + Meshes
                                + "plate.geo -o " + out + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    trinel::MeshData mesh;
    trinel::ReadMeshFile(out, mesh);
    EXPECT_GT(mesh.ElementCount, 32767);
    EXPECT_GT(mesh.NodeCount, mesh.ElementCount / 3);
}

// A grid of 500 x 1000 squares, each two triangles, in Gmsh's binary 4.1.
void WriteMillionTriangles(const std::string& path)
{
    constexpr std::uint64_t columns = 500, rows = 1000;
    constexpr std::uint64_t nodes = (columns + 1) * (rows + 1), triangles = 2 * columns * rows;
    std::ofstream out(path, std::ios::binary);
    auto size = [&](std::uint64_t v) { out.write(reinterpret_cast<const char*>(&v), 8); };
    auto int32 = [&](std::int32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    out << "$MeshFormat\n4.1 1 8\n";
    int32(1);
    out << "\n$EndMeshFormat\n$Nodes\n";
    size(1), size(nodes), size(1), size(nodes);
    int32(2), int32(1), int32(0), size(nodes);
    for (std::uint64_t t = 1; t <= nodes; ++t)
        size(t);
    for (std::uint64_t r = 0; r <= rows; ++r)
        for (std::uint64_t c = 0; c <= columns; ++c) {
            const double xyz[3] = {double(c), double(r), 0};
            out.write(reinterpret_cast<const char*>(xyz), sizeof xyz);
        }
    out << "\n$EndNodes\n$Elements\n";
    size(1), size(triangles), size(1), size(triangles);
    int32(2), int32(1), int32(2), size(triangles);
    std::uint64_t tag = 1;
    for (std::uint64_t r = 0; r < rows; ++r)
        for (std::uint64_t c = 0; c < columns; ++c) {
            const std::uint64_t a = r * (columns + 1) + c + 1, b = a + 1, d = a + columns + 1, e = d + 1;
            size(tag++), size(a), size(b), size(e);
            size(tag++), size(a), size(e), size(d);
        }
    out << "\n$EndElements\n";
}

TEST(MeshFormats, AMillionTriangles)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("million.msh").toStdString();
    WriteMillionTriangles(path);
    trinel::MeshData mesh;
    trinel::ReadMeshFile(path, mesh);
    ASSERT_EQ(mesh.ElementCount, 1000000);
    EXPECT_EQ(mesh.NodeCount, 501 * 1001);
    // The last triangle: the grid's top right corner.
    const auto [a, b, c] = mesh.Elements[1000000];
    EXPECT_EQ(trinel::NodeNumber(mesh, c), 501 * 1000 + 500);
    EXPECT_EQ(mesh.Nodes[std::size_t(b)].x, 500);
    EXPECT_EQ(mesh.Nodes[std::size_t(b)].y, 1000);
}

}
