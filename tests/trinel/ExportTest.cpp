// Pictures of figures: the real program's --export of the worked square,
// checked by its pixels, its page and its text, the failures that must leave
// no file, and the export surface under the drawing engine.
#include "FakeHost.h"
#include "PdfImage.h"
#include "PngHeader.h"
#include "ScriptedUi.h"

#include "apps/trinel/MeshReader.h"
#include "engine/DrawFigure.h"
#include "engine/Pause.h"
#include "figure/FigureWindow.h"
#include "platform/Fonts.h"
#include "platform/PictureExport.h"
#include "settings/Settings.h"
#include "shell/MainWindow.h"
#include "util/PaperSizes.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FreshProgram.h"
#include "ProgramEnvironment.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <cmath>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString errors;
};

// The real program, without a printer queue, so that its page is the
// built-in printer's A4.
ProgramRun runTrinel(const QTemporaryDir& home, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = ProgramEnvironment(home);
    env.insert("CUPS_SERVER", home.filePath("no-cups.sock"));
    env.remove("QT_QPA_PLATFORM");   // the export needs no display
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    process.setProcessEnvironment(env);
    process.start(TRINEL_BINARY, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

QString squareFile(const QTemporaryDir& dir, const QString& name = "square.dat")
{
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::copy(QStringLiteral(EXAMPLES_DIR "/square.dat"), path);
    return path;
}

// Lines and labels are black; the axes have a colour of their own.
bool ink(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    const int lo = std::min({qRed(p), qGreen(p), qBlue(p)});
    const int hi = std::max({qRed(p), qGreen(p), qBlue(p)});
    return hi - lo < 16 && hi < 192;
}

bool inkNear(const QImage& image, QPointF p)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (ink(image, int(std::floor(p.x())) + dx, int(std::floor(p.y())) + dy))
                return true;
    return false;
}

bool edgeDrawn(const QImage& image, QPointF from, QPointF to)
{
    for (int i = 0; i <= 40; ++i)
        if (!inkNear(image, from + (to - from) * (i / 40.0)))
            return false;
    return true;
}

int countInk(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += ink(image, x, y);
    return n;
}

QString toolOutput(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// An SVG drawing as a viewer renders it at 96 dots per inch: its view box,
// whose units are the page's pixels. (Qt's renderer takes millimetres at
// 90 to the inch for its default size, so that size is not used.)
QImage renderSvg(const QString& svg)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    QImage image(renderer.viewBox().size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

// The axes of a drawing at the default origin, 30 mm (113.4 pixels at 96
// dots per inch) from the left and bottom edges, crossing the whole page.
void expectAxesAtTheOrigin(const QImage& image)
{
    const int column = int(1701 / 15.0);
    const int row = image.height() - 1 - int(1701 / 15.0);
    // Some pixel within two of (x, y) along a row (across) or a column is not white.
    auto inkWithin = [&](int x, int y, bool across) {
        for (int d = -2; d <= 2; ++d) {
            const int px = std::clamp(across ? x + d : x, 0, image.width() - 1);
            const int py = std::clamp(across ? y : y + d, 0, image.height() - 1);
            if ((image.pixel(px, py) & 0xFFFFFF) != 0xFFFFFF)
                return true;
        }
        return false;
    };
    for (const double along : {0.05, 0.5, 0.95}) {
        EXPECT_TRUE(inkWithin(column, int(image.height() * along), true)) << "the vertical axis at " << along;
        EXPECT_TRUE(inkWithin(int(image.width() * along), row, false)) << "the horizontal axis at " << along;
    }
    EXPECT_EQ(image.pixel(column + 20, 20) & 0xFFFFFF, 0xFFFFFFu);
}

}

TEST(ExportCommand, PngOfTheWorkedSquareShowsItsEdgesOnTheA4Page)
{
    QTemporaryDir home;
    const QString png = home.filePath("square.png");
    const ProgramRun run = runTrinel(home, {"--export", png, squareFile(home)});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();

    QImage image(png);
    ASSERT_FALSE(image.isNull());
    image = image.convertToFormat(QImage::Format_RGB32);
    // A4 at 96 dots per inch along both axes, which the file states.
    EXPECT_EQ(image.size(), QSize(794, 1123));
    const PngHeader header = ReadPngHeader(png);
    ASSERT_TRUE(header.valid);
    EXPECT_EQ(header.width, 794u);
    EXPECT_EQ(header.height, 1123u);
    EXPECT_NEAR(header.dpiX(), 96, 0.1);
    EXPECT_NEAR(header.dpiY(), 96, 0.1);
    // A point in user units, at the default zoom (one twip a unit) and the
    // origin 30 mm from the left and bottom edges: 15 twips a pixel.
    const double pageTwips = 297 * 1440 / 25.4;
    auto at = [&](double x, double y) { return QPointF((1701 + x) / 15, (pageTwips - 1701 - y) / 15); };
    EXPECT_TRUE(edgeDrawn(image, at(1000, 0), at(1000, 1000)));   // the sides off the axes
    EXPECT_TRUE(edgeDrawn(image, at(1000, 1000), at(0, 1000)));
    EXPECT_TRUE(edgeDrawn(image, at(100, 100), at(900, 900)));    // the diagonal of both triangles
    // The element numbers inside, at the triangles' centroids.
    EXPECT_GT(countInk(image, QRectF(at(600, 400), at(900, 150)).toRect()), 10);
    EXPECT_GT(countInk(image, QRectF(at(200, 800), at(500, 550)).toRect()), 10);
    // Nothing else in black ink: the rest of the page holds only the axes.
    const QRect figure = QRectF(at(-150, 1200), at(1200, -250)).toRect();
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            outside += !figure.contains(x, y) && ink(image, x, y);
    EXPECT_EQ(outside, 0);
    // The axes run across the whole page through the origin.
    const QPointF origin = at(0, 0);
    EXPECT_NE(image.pixel(int(origin.x()), 5), qRgb(255, 255, 255));
    EXPECT_NE(image.pixel(image.width() - 5, int(origin.y())), qRgb(255, 255, 255));
}

TEST(ExportCommand, FitDrawsAMeshInMetresAcrossThePageAndLeavesTheSettingsFile)
{
    QTemporaryDir home;
    // The worked square scaled to 0.1 metre, written from the example itself.
    QFile square(QStringLiteral(EXAMPLES_DIR "/square.dat"));
    ASSERT_TRUE(square.open(QIODevice::ReadOnly));
    const QString metres = home.filePath("metres.dat");
    QFile out(metres);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QString::fromLatin1(square.readAll()).replace("1000", "0.1").toLatin1());
    out.close();
    // A settings file of the user's, in a form the program would not write.
    QDir().mkpath(home.filePath("config"));
    const QByteArray settings = "; mine\r\n[Obj]\r\nZoomFactorX = 2\r\nOriginX=50\r\n\r\n[Other]\nKey=\xe2\x80\x94\n";
    QFile ini(home.filePath("config/trinel.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(settings);
    ini.close();

    const QString png = home.filePath("fit.png");
    const ProgramRun run = runTrinel(home, {"--export", "--fit", png, metres});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), settings);

    QImage image(png);
    ASSERT_FALSE(image.isNull());
    image = image.convertToFormat(QImage::Format_RGB32);
    // The square's 0.1 units fill A4's width within 10 mm margins: from
    // 37.8 to 756 pixels, and as high, centred on the page's height.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ink(image, x, y))
                box |= QRect(x, y, 1, 1);
    EXPECT_NEAR(box.left(), 37.8, 2);
    EXPECT_NEAR(box.right(), 756, 8);   // the node number beside the right edge
    EXPECT_NEAR(box.top(), 1123 / 2.0 - 359, 8);
    EXPECT_NEAR(box.bottom(), 1123 / 2.0 + 359, 16);   // and below the bottom one
    EXPECT_TRUE(edgeDrawn(image, QPointF(40, 1123 / 2.0 + 357), QPointF(754, 1123 / 2.0 - 357)));

    // Without --fit the same file is a dot at the stored origin, 50 mm in.
    const ProgramRun plain = runTrinel(home, {"--export", png, metres});
    ASSERT_EQ(plain.exitCode, 0);
    image = QImage(png).convertToFormat(QImage::Format_RGB32);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 300; x < image.width(); ++x)
            inked += ink(image, x, y);
    EXPECT_EQ(inked, 0);
}

TEST(ExportCommand, PdfOfTheWorkedSquareIsAnA4PageWithItsNumbersAsText)
{
    QTemporaryDir home;
    // A data path with blanks: the arguments after the picture are one path.
    const QString data = squareFile(home, "my meshes/square one.dat");
    const QString pdf = home.filePath("square.pdf");
    const ProgramRun run = runTrinel(home, {"--export", pdf, home.filePath("my"), "meshes/square", "one.dat"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    const QString info = toolOutput("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    const QSizeF page = ShownPdfPage(pdf);   // upright, whatever rotation the page carries
    EXPECT_NEAR(page.width(), 595.3, 0.5) << info.toStdString();
    EXPECT_NEAR(page.height(), 841.9, 0.5) << info.toStdString();
    const QImage shown = RenderPdfPage(pdf, 96);
    ASSERT_FALSE(shown.isNull());
    EXPECT_NEAR(shown.width(), 794, 1);
    EXPECT_NEAR(shown.height(), 1123, 1);
    expectAxesAtTheOrigin(shown);

    // The labels are text: the four node numbers and the two element numbers.
    QStringList words = toolOutput("pdftotext", {pdf, "-"}).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    words.sort();
    EXPECT_EQ(words, (QStringList{"(1)", "(2)", "1", "2", "3", "4"}));
}

TEST(ExportCommand, SvgIsADrawingOfLinesAndTexts)
{
    QTemporaryDir home;
    const QString svg = home.filePath("square.svg");
    ASSERT_EQ(runTrinel(home, {"--export", svg, squareFile(home)}).exitCode, 0);
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("viewBox=\"0 0 794 1123\""));
    EXPECT_TRUE(text.contains("width=\"210.")) << "the page in millimetres";
    // The axes and the triangles' edges, each a segment of a path: the
    // lines of one pen share one path.
    EXPECT_GE(text.count(QRegularExpression("M[-0-9.]+,[-0-9.]+L[-0-9.]+,[-0-9.]+")), 2 + 6);
    EXPECT_EQ(text.count("<path"), 2) << "one path for the axes' pen, one for the edges'";
    EXPECT_TRUE(text.contains(">(1)</text>"));
    EXPECT_TRUE(text.contains(">(2)</text>"));
    EXPECT_FALSE(text.contains("<image"));
    // The labels name the family that draws them, IPA's substitute of the
    // default "ＭＳ Ｐゴシック", which the PDF embeds too; a viewer that knew only
    // the asked-for name would draw them in a wider font of its own.
    EXPECT_TRUE(text.contains("font-family=\"IPAPGothic\""));
    EXPECT_FALSE(text.contains(QStringLiteral(u"ＭＳ"))) << "a family no renderer has";

    // As a viewer draws it: the A4 page with the square's edges where the
    // PNG has them, and the axes through the origin.
    const QImage shown = renderSvg(svg);
    ASSERT_EQ(shown.size(), QSize(794, 1123));
    const double pageTwips = 297 * 1440 / 25.4;
    auto at = [&](double x, double y) { return QPointF((1701 + x) / 15, (pageTwips - 1701 - y) / 15); };
    // (Smoothed: the edges' ends, blended with the axes, are left out.)
    EXPECT_TRUE(edgeDrawn(shown, at(1000, 100), at(1000, 900)));
    EXPECT_TRUE(edgeDrawn(shown, at(900, 1000), at(100, 1000)));
    EXPECT_TRUE(edgeDrawn(shown, at(100, 100), at(900, 900)));
    EXPECT_FALSE(inkNear(shown, at(500, 1300)));
    expectAxesAtTheOrigin(shown);
}

TEST(ExportCommand, BadInputEndsWithAMessageAndNoFile)
{
    QTemporaryDir home;
    const QString square = squareFile(home);
    const QString broken = home.filePath("broken.dat");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("4\n1 0 0\n2 1000 0\n");   // two nodes of four
    }
    QDir().mkpath(home.filePath("taken.pdf"));   // a folder where the picture would go
    QDir().mkpath(home.filePath("locked"));
    QFile::setPermissions(home.filePath("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool rootWritesAnyway = QFileInfo(home.filePath("locked")).isWritable();

    struct Case {
        const char* what;
        QStringList arguments;
        int exitCode;
        const char* message;
        QString picture;
    };
    const QString out = home.filePath("out.png");
    const std::vector<Case> cases = {
        {"no data file", {"--export", out, home.filePath("missing.dat")}, 1, "Can't open ", out},
        {"a folder", {"--export", out, home.path()}, 1, "Can't open ", out},
        {"a broken mesh", {"--export", out, broken}, 1, "trinel: Error occured. Error 62: broken.dat, node 3 of 4: input past end of file\n", out},
        {"no arguments", {"--export"}, 2, "usage: trinel --export [--fit] PICTURE DATAFILE", {}},
        {"fit and no data path", {"--export", "--fit", out}, 2, "usage:", out},
        {"no data path", {"--export", out}, 2, "usage:", out},
        {"an empty picture name", {"--export", "", square}, 2, "usage:", {}},
        {"a type not offered", {"--export", home.filePath("out.jpg"), square}, 2, ".png, .svg or .pdf", home.filePath("out.jpg")},
        // Nothing can be written, for root too.
        {"a missing folder", {"--export", home.filePath("missing/out.pdf"), square}, 1, "was not written", home.filePath("missing")},
        {"a folder as the picture", {"--export", home.filePath("taken.pdf"), square}, 1, "was not written", {}},
        {"a PNG in a missing folder", {"--export", home.filePath("missing/out.png"), square}, 1, "was not written", home.filePath("missing")},
        // Only for a user that folder permissions bind.
        {"an unwritable folder", {"--export", home.filePath("locked/out.pdf"), square}, 1, "was not written", home.filePath("locked/out.pdf")},
    };
    for (const Case& c : cases) {
        if (rootWritesAnyway && c.picture.contains("locked"))
            continue;
        const ProgramRun run = runTrinel(home, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
        EXPECT_TRUE(run.errors.contains(c.message)) << c.what << ": " << run.errors.toStdString();
        if (!c.picture.isEmpty()) {
            EXPECT_FALSE(QFile::exists(c.picture)) << c.what;
        }
        EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{"broken.dat", "config", "locked", "run", "square.dat", "taken.pdf"}))
            << c.what << ": a leftover";
        EXPECT_TRUE(QFileInfo(home.filePath("taken.pdf")).isDir()) << c.what;
        EXPECT_EQ(QDir(home.filePath("taken.pdf")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList()) << c.what;
        EXPECT_EQ(QDir(home.filePath("locked")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList()) << c.what;
    }
    // The program's settings file is the user's; an export only reads it.
    EXPECT_FALSE(QFile::exists(home.filePath("config/trinel.ini")));
}

// What stands at a picture's path and must stay as it was: the export
// takes the place of a regular file the user may write, or of nothing in a
// folder that exists, and never writes through a link.
struct Obstacle {
    const char* what;
    const char* reason;   // a part of the message
    std::function<bool(const QString& path, const QString& folder)> make;   // false: cannot be made here
};

std::string describe(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return "missing";
    QFile file(path);
    QByteArray bytes;
    if (S_ISREG(info.st_mode) && file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    return std::to_string(info.st_mode) + " " + std::to_string(info.st_ino) + " " + std::to_string(info.st_rdev)
        + " " + bytes.toStdString();
}

const std::vector<Obstacle>& obstacles()
{
    static const std::vector<Obstacle> all = {
        {"a FIFO", "no regular file",
         [](const QString& path, const QString&) { return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0; }},
        {"a device node", "no regular file",
         [](const QString& path, const QString&) {   // the null device's numbers, in the test's folder
             return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
         }},
        {"a link to a device node", "symbolic link",
         [](const QString& path, const QString& folder) {
             const QString node = folder + "/node";
             return ::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0
                 && QFile::link(node, path);
         }},
        {"a link to a regular file", "symbolic link",
         [](const QString& path, const QString& folder) {
             QFile target(folder + "/kept.txt");
             return target.open(QIODevice::WriteOnly) && target.write("kept") == 4 && (target.close(), true)
                 && QFile::link(folder + "/kept.txt", path);
         }},
        {"a dangling link", "symbolic link",
         [](const QString& path, const QString& folder) { return QFile::link(folder + "/nowhere.pdf", path); }},
        {"a folder", "folder", [](const QString& path, const QString&) { return QDir().mkpath(path); }},
        {"a write-protected file", "write-protected",
         [](const QString& path, const QString&) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.write("old") == 3 && (file.close(), true)
                 && QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
         }},
    };
    return all;
}

// From the command line, for every type and every obstacle (as root too:
// a device and a write-protected file are refused like any other user's).
TEST(ExportCommand, NoSpecialFileLinkOrProtectedFileIsReplaced)
{
    QTemporaryDir home;
    const QString square = squareFile(home);
    for (const char* type : {"png", "svg", "pdf"}) {
        for (const Obstacle& obstacle : obstacles()) {
            SCOPED_TRACE(std::string(obstacle.what) + " as ." + type);
            QTemporaryDir place;
            const QString target = place.filePath(QString("x.") + type);
            if (!obstacle.make(target, place.path())) {
                std::printf("skipped %s: it cannot be made here (not root?)\n", obstacle.what);
                continue;
            }
            const std::string before = describe(target);
            const QStringList entries = QDir(place.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            const ProgramRun run = runTrinel(home, {"--export", target, square});
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.errors.contains(obstacle.reason)) << run.errors.toStdString();
            EXPECT_TRUE(run.errors.contains("was not written")) << run.errors.toStdString();
            EXPECT_EQ(describe(target), before);
            EXPECT_EQ(QDir(place.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), entries);
        }
        const QString missing = home.filePath(QString("no such folder/x.") + type);
        const ProgramRun run = runTrinel(home, {"--export", missing, square});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains("does not exist")) << run.errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(home.filePath("no such folder")));
    }
}

// The export surface under the drawing engine, as printing uses it.
class ExportSurfaceTest : public ::testing::Test {
protected:
    FreshProgram program{"trinel", 193};
    void SetUp() override
    {
        FillPaperSizes();
        platform::RegisterFontSubstitutes();
        trinel::ReadMesh("4\n1 0 0\n2 1000 0\n3 1000 1000\n4 0 1000\n2\n1 1 2 3\n2 1 3 4\n",
                         trinel::MeshStorage());
    }
    QTemporaryDir dir;
    ScriptedUi ui;
    FakeHost host;
};

TEST_F(ExportSurfaceTest, AStoppedDrawingWritesNothingAndAFullOneWritesEachType)
{
    for (const char* name : {"a.png", "a.svg", "a.pdf"}) {
        const std::string path = dir.filePath(name).toStdString();
        {
            platform::PictureExport stopped(path, *platform::PictureTypeOf(path), 9, 1);
            host.pauseMenu = true;
            host.onWait = [] { StopDrawing(); };
            DrawFigure(stopped);
            EXPECT_FALSE(stopped.written());
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << name;

        platform::PictureExport full(path, *platform::PictureTypeOf(path), 9, 2);
        host.pauseMenu = false;
        DrawFigure(full);
        EXPECT_TRUE(full.written()) << name;
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_GT(QFileInfo(dir.filePath(name)).size(), 500) << name;
        // Landscape turns the page, as the file's reader sees it: A4 lying,
        // 297 x 210 mm, the origin 30 mm from its left and bottom edges.
        const QString file = dir.filePath(name);
        switch (*platform::PictureTypeOf(path)) {
        case platform::PictureType::Png: {
            const PngHeader header = ReadPngHeader(file);
            ASSERT_TRUE(header.valid);
            EXPECT_EQ(header.width, 1123u);
            EXPECT_EQ(header.height, 794u);
            EXPECT_NEAR(header.dpiX(), 96, 0.1);
            EXPECT_NEAR(header.dpiY(), 96, 0.1);
            expectAxesAtTheOrigin(QImage(file).convertToFormat(QImage::Format_RGB32));
            break;
        }
        case platform::PictureType::Svg: {
            QFile svg(file);
            ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(svg.readAll());
            EXPECT_TRUE(text.contains("viewBox=\"0 0 1123 794\"")) << text.left(600).toStdString();
            EXPECT_TRUE(text.contains("width=\"297.")) << text.left(600).toStdString();
            EXPECT_TRUE(text.contains("height=\"210.")) << text.left(600).toStdString();
            const QImage shown = renderSvg(file);
            EXPECT_EQ(shown.size(), QSize(1123, 794));
            expectAxesAtTheOrigin(shown);
            break;
        }
        case platform::PictureType::Pdf: {
            const QSizeF page = ShownPdfPage(file);
            EXPECT_NEAR(page.width(), 841.9, 0.5);
            EXPECT_NEAR(page.height(), 595.3, 0.5);
            const QImage shown = RenderPdfPage(file, 96);
            ASSERT_FALSE(shown.isNull());
            EXPECT_NEAR(shown.width(), 1123, 1);
            EXPECT_NEAR(shown.height(), 794, 1);
            expectAxesAtTheOrigin(shown);
            break;
        }
        }
        EXPECT_TRUE(QFile::remove(dir.filePath(name)));
    }
}

// Ink (a pixel darker than light grey) in one picture that the other has
// nowhere within two pixels: smoothing moves an edge by a pixel, a missing
// or misplaced shape leaves whole strokes.
long InkMissingFrom(const QImage& has, const QImage& lacks)
{
    auto ink = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 160; };
    long missing = 0;
    for (int y = 0; y < has.height(); ++y) {
        for (int x = 0; x < has.width(); ++x) {
            if (!ink(has, x, y))
                continue;
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx)
                    near = x + dx >= 0 && y + dy >= 0 && x + dx < lacks.width() && y + dy < lacks.height()
                        && ink(lacks, x + dx, y + dy);
            missing += !near;
        }
    }
    return missing;
}

// Each kind the vector writers have a form for: batched lines, pens wide
// and dashed, filled and hatched shapes, labels served by the glyph table
// (digits) and labels only Qt's layout draws (letters the table finds
// kerned in this font, underlined, on a box).
void DrawEveryKindOfShape(platform::Surface& s)
{
    s.setScaleMode(platform::scale_mode::Pixels);
    s.setFontSize(12);
    for (int i = 0; i < 40; ++i)
        s.line(50 + 10 * i, 50, 60 + 10 * i, 120);
    s.setDrawWidth(4);
    s.line(50, 150, 450, 160);
    s.setDrawWidth(1);
    s.setDrawStyle(1);
    s.line(50, 180, 450, 180);
    s.setDrawStyle(0);
    s.setFillStyle(0);
    s.setFillColor(0x0000FF);
    s.setCurrentX(120);
    s.setCurrentY(260);
    s.circle(50);
    s.setFillStyle(6);   // cross hatch
    s.setFillColor(0x000000);
    s.polygon({{250, 210}, {450, 210}, {450, 310}, {250, 310}});
    s.setCurrentX(50);
    s.setCurrentY(350);
    s.print("(12) 345 served");
    s.setCurrentX(300);
    s.setCurrentY(350);
    s.print("(67) 890");
    s.setFontUnderline(true);
    s.setCurrentX(50);
    s.setCurrentY(380);
    s.print("underlined");
    s.setFontUnderline(false);
    s.setFontTransparent(false);
    s.setBackColor(0x00FFFF);
    s.setCurrentX(50);
    s.setCurrentY(410);
    s.print("on a box");
    s.endDoc();
}

TEST_F(ExportSurfaceTest, AnSvgShowsEveryKindOfShapeWhereThePngHasIt)
{
    const std::string png = dir.filePath("shapes.png").toStdString();
    const std::string svg = dir.filePath("shapes.svg").toStdString();
    platform::PictureExport pngPicture(png, platform::PictureType::Png, 9, 1);
    platform::PictureExport svgPicture(svg, platform::PictureType::Svg, 9, 1);
    DrawEveryKindOfShape(pngPicture);
    DrawEveryKindOfShape(svgPicture);
    ASSERT_TRUE(pngPicture.written());
    ASSERT_TRUE(svgPicture.written());
    const QImage drawn = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    const QImage shown = renderSvg(QString::fromStdString(svg));
    ASSERT_EQ(shown.size(), drawn.size());
    EXPECT_LT(InkMissingFrom(drawn, shown), 20);
    EXPECT_LT(InkMissingFrom(shown, drawn), 20);
    // The fill, the hatch and the box behind the text are there.
    EXPECT_EQ(shown.pixel(120, 260) & 0xFFFFFF, 0xFF0000u);   // red, colours being BGR
    EXPECT_EQ(shown.pixel(52, 412) & 0xFFFFFF, 0xFFFF00u);   // yellow
    QImage blank(180, 80, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_GT(InkMissingFrom(shown.copy(260, 220, 180, 80), blank), 500);

    QFile file(QString::fromStdString(svg));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_EQ(text.count("stroke-width=\"1\" stroke-linecap=\"square\""), 3)
        << "one path of the forty thin lines, the circle and the square";
    EXPECT_TRUE(text.contains(">(12) 345 served</text>"));
    EXPECT_TRUE(text.contains(">underlined</text>"));
    EXPECT_TRUE(text.contains(">on a box</text>"));
}

// Pixels of has whose colour lacks has neither there nor within two pixels
// (in each channel within 96 of 255): an edge drawn a pixel aside finds its
// colour next to it, a missing, misplaced or wrongly coloured shape does not.
long ColoursMissingFrom(const QImage& has, const QImage& lacks)
{
    const auto near = [](QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                         std::abs(qBlue(a) - qBlue(b))}) <= 96;
    };
    long missing = 0;
    for (int y = 0; y < has.height(); ++y) {
        for (int x = 0; x < has.width(); ++x) {
            const QRgb c = has.pixel(x, y);
            bool found = false;
            for (int dy = -2; dy <= 2 && !found; ++dy)
                for (int dx = -2; dx <= 2 && !found; ++dx)
                    found = lacks.rect().contains(x + dx, y + dy) && near(c, lacks.pixel(x + dx, y + dy));
            missing += !found;
        }
    }
    return missing;
}

// The ink (a pixel darker than light grey) of an area of a picture, counted
// along its columns and along its rows.
struct InkProfile {
    std::vector<int> columns, rows;
};

InkProfile InkProfileOf(const QImage& image, const QRect& area)
{
    InkProfile profile{std::vector<int>(std::size_t(area.width())), std::vector<int>(std::size_t(area.height()))};
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const bool ink = qGray(image.pixel(area.left() + x, area.top() + y)) < 160;
            profile.columns[std::size_t(x)] += ink;
            profile.rows[std::size_t(y)] += ink;
        }
    }
    return profile;
}

// The shift of b, within three pixels either way, that matches a best.
int BestShift(const std::vector<int>& a, const std::vector<int>& b)
{
    int best = 0;
    long bestCost = -1;
    for (int shift = -3; shift <= 3; ++shift) {
        long cost = 0;
        for (int i = 0; i < int(a.size()); ++i) {
            const int j = i + shift;
            cost += std::abs(a[std::size_t(i)] - (j >= 0 && j < int(b.size()) ? b[std::size_t(j)] : 0));
        }
        if (bestCost < 0 || cost < bestCost || (cost == bestCost && std::abs(shift) < std::abs(best))) {
            best = shift;
            bestCost = cost;
        }
    }
    return best;
}

// The PDF as poppler draws it (unsmoothed, as the printing tests see it)
// beside the PNG of the same figure, pixel by pixel. Poppler draws a slanted
// line of one pixel up to two wide, where Qt's raster painter covers one,
// and glyphs unsmoothed from their outlines, where Qt smooths hinted ones:
// so ink may differ at an edge, but none lies farther than two pixels from
// ink in the other picture, every colour poppler draws is within two pixels
// of where the PNG has it, and at most half as many pixels as the PNG inks
// are ink in one picture only. Every label is text that a reader finds.
TEST_F(ExportSurfaceTest, APdfShowsEveryKindOfShapeWhereThePngHasIt)
{
    const std::string png = dir.filePath("shapes.png").toStdString();
    const std::string pdf = dir.filePath("shapes.pdf").toStdString();
    platform::PictureExport pngPicture(png, platform::PictureType::Png, 9, 1);
    platform::PictureExport pdfPicture(pdf, platform::PictureType::Pdf, 9, 1);
    DrawEveryKindOfShape(pngPicture);
    DrawEveryKindOfShape(pdfPicture);
    ASSERT_TRUE(pngPicture.written());
    ASSERT_TRUE(pdfPicture.written());
    const QImage drawn = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    const QImage shown = RenderPdfPage(QString::fromStdString(pdf), 96);
    ASSERT_EQ(shown.size(), drawn.size());
    EXPECT_LT(InkMissingFrom(drawn, shown), 20);
    EXPECT_LT(InkMissingFrom(shown, drawn), 20);
    EXPECT_LT(ColoursMissingFrom(shown, drawn), 20);
    long inked = 0, inkedInOne = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const bool a = qGray(drawn.pixel(x, y)) < 160, b = qGray(shown.pixel(x, y)) < 160;
            inked += a;
            inkedInOne += a != b;
        }
    }
    EXPECT_GT(inked, 10000);
    EXPECT_LT(inkedInOne, inked / 2);
    // Each shape and label where the PNG has it: its ink along the rows and
    // along the columns matches best unmoved, a label's within a pixel (Qt's
    // raster painter puts each glyph on whole pixels and hints it, poppler
    // draws the outlines where they are). Labels as poppler smooths them,
    // since Qt smooths the PNG's glyphs.
    const QImage smoothed = RenderPdfPage(QString::fromStdString(pdf), 96, PdfSmoothing::Glyphs);
    ASSERT_EQ(smoothed.size(), drawn.size());
    struct Part {
        const char* what;
        QRect area;
        bool label;
    };
    const Part parts[] = {
        {"thin lines", {45, 45, 420, 80}, false},        {"the wide line", {45, 145, 410, 20}, false},
        {"the dashed line", {45, 175, 410, 10}, false},  {"the circle", {65, 205, 110, 110}, false},
        {"the hatch", {245, 205, 210, 110}, false},      {"a label laid out", {45, 345, 200, 22}, true},
        {"a label the glyph table serves", {295, 345, 100, 22}, true},
        {"the underlined label", {45, 375, 120, 25}, true}, {"the label on a box", {45, 405, 120, 25}, true},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.what);
        const InkProfile a = InkProfileOf(drawn, part.area);
        const InkProfile b = InkProfileOf(part.label ? smoothed : shown, part.area);
        const int slack = part.label ? 1 : 0;
        EXPECT_LE(std::abs(BestShift(a.columns, b.columns)), slack);
        EXPECT_LE(std::abs(BestShift(a.rows, b.rows)), slack);
    }

    QStringList words = toolOutput("pdftotext", {QString::fromStdString(pdf), "-"})
                            .split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    words.sort();
    EXPECT_EQ(words, (QStringList{"(12)", "(67)", "345", "890", "a", "box", "on", "served", "underlined"}));
}

TEST_F(ExportSurfaceTest, APictureAtTwiceTheRatioHasTwiceThePixelsAndTheSameInch)
{
    const std::string path = dir.filePath("a.png").toStdString();
    platform::PictureExport picture(path, platform::PictureType::Png, 9, 1, 2);
    DrawFigure(picture);
    ASSERT_TRUE(picture.written());
    const QImage image(QString::fromStdString(path));
    EXPECT_EQ(image.size(), QSize(1588, 2246));
    const PngHeader header = ReadPngHeader(QString::fromStdString(path));
    ASSERT_TRUE(header.valid);
    EXPECT_EQ(header.width, 1588u);
    EXPECT_EQ(header.height, 2246u);
    EXPECT_NEAR(header.dpiX(), 192, 0.1);
    EXPECT_NEAR(header.dpiY(), 192, 0.1);
}

TEST(PictureType, FollowsTheExtensionInAnyCase)
{
    using platform::PictureType;
    EXPECT_EQ(platform::PictureTypeOf("/a/b.png"), PictureType::Png);
    EXPECT_EQ(platform::PictureTypeOf("b.SVG"), PictureType::Svg);
    EXPECT_EQ(platform::PictureTypeOf("/x.y/b.Pdf"), PictureType::Pdf);
    EXPECT_EQ(platform::PictureTypeOf("/a/png"), std::nullopt);
    EXPECT_EQ(platform::PictureTypeOf("/a/b.pdf.txt"), std::nullopt);
    EXPECT_EQ(platform::PictureTypeOf(""), std::nullopt);
}

// File > Export Picture in the main window, on the active figure.
class ExportPictureCommand : public ::testing::Test {
protected:
    FreshProgram program{"trinel", 193};
    void SetUp() override { WriteIni("Tool", "Pause", "0", SettingsFileName()); }

    QTemporaryDir dir;
    ScriptedUi ui;
};

TEST_F(ExportPictureCommand, WritesTheActiveFigureByTheChosenType)
{
    MainWindow window;
    window.load();
    QAction* command = window.actions().fileExport;
    EXPECT_FALSE(command->isEnabled());   // no figure yet
    const QString data = squareFile(dir);
    window.openDroppedFiles({data});
    ASSERT_NE(window.activeFigure(), nullptr);
    EXPECT_TRUE(command->isEnabled());
    ASSERT_TRUE(ui.messages.empty());

    ui.fileNames = {dir.filePath("figure.pdf").toStdString()};
    command->trigger();
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    const platform::FileDialogRequest& asked = ui.fileDialogs[0];
    EXPECT_EQ(asked.title, "Export Picture");
    EXPECT_EQ(asked.fileName, dir.filePath("square.png").toStdString());   // beside the data file
    EXPECT_EQ(asked.filter, "PNG Image (*.png)|*.png|SVG Drawing (*.svg)|*.svg|PDF Document (*.pdf)|*.pdf|");
    EXPECT_TRUE(asked.promptOverwrite);
    EXPECT_TRUE(ui.messages.empty()) << ui.texts().front();
    const QString info = toolOutput("pdfinfo", {dir.filePath("figure.pdf")});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    // The caption is back on its file line.
    EXPECT_TRUE(window.activeFigure()->windowTitle().endsWith(" Portrait X (1, 1)"))
        << window.activeFigure()->windowTitle().toStdString();
    EXPECT_TRUE(command->isEnabled());

    // Cancelled, or a type not offered: nothing is written.
    command->trigger();
    ui.fileNames = {dir.filePath("figure.bmp").toStdString()};
    command->trigger();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "A picture is exported as PNG, SVG or PDF: give the file name the extension .png, .svg or .pdf.");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"figure.pdf", "square.dat"}));
}

namespace {

// File > Export Picture refuses the same targets, with the reason, and
// leaves them as they were.
TEST_F(ExportPictureCommand, RefusesSpecialFilesLinksAndProtectedFiles)
{
    MainWindow window;
    window.load();
    window.openDroppedFiles({squareFile(dir)});
    ASSERT_NE(window.activeFigure(), nullptr);
    for (const Obstacle& obstacle : obstacles()) {
        SCOPED_TRACE(obstacle.what);
        QTemporaryDir place;
        const QString target = place.filePath("x.png");
        if (!obstacle.make(target, place.path()))
            continue;
        const std::string before = describe(target);
        ui.messages.clear();
        ui.fileNames = {target.toStdString()};
        window.actions().fileExport->trigger();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.starts_with("Cannot write the picture " + target.toStdString() + ": "))
            << ui.messages[0].text;
        EXPECT_NE(ui.messages[0].text.find(obstacle.reason), std::string::npos) << ui.messages[0].text;
        EXPECT_EQ(describe(target), before);
    }
}

}
// The same command on a landscape printer, each file as its reader sees it.
TEST_F(ExportPictureCommand, WritesTheLandscapePageOfALandscapePrinter)
{
    MainWindow window;
    window.currentPrinter().setOrientation(2);
    window.load();
    window.openDroppedFiles({squareFile(dir)});
    ASSERT_NE(window.activeFigure(), nullptr);
    for (const char* name : {"lying.pdf", "lying.png", "lying.svg"}) {
        SCOPED_TRACE(name);
        const QString file = dir.filePath(name);
        ui.fileNames = {file.toStdString()};
        window.actions().fileExport->trigger();
        ASSERT_TRUE(ui.messages.empty()) << ui.texts().front();
        ASSERT_TRUE(QFile::exists(file));
        if (file.endsWith(".pdf")) {
            const QSizeF page = ShownPdfPage(file);
            EXPECT_NEAR(page.width(), 841.9, 0.5);
            EXPECT_NEAR(page.height(), 595.3, 0.5);
            const QImage shown = RenderPdfPage(file, 96);
            ASSERT_FALSE(shown.isNull());
            EXPECT_NEAR(shown.width(), 1123, 1);
            EXPECT_NEAR(shown.height(), 794, 1);
            expectAxesAtTheOrigin(shown);
        } else if (file.endsWith(".png")) {
            const PngHeader header = ReadPngHeader(file);
            ASSERT_TRUE(header.valid);
            EXPECT_EQ(header.width, 1123u);
            EXPECT_EQ(header.height, 794u);
            EXPECT_NEAR(header.dpiX(), 96, 0.1);
            EXPECT_NEAR(header.dpiY(), 96, 0.1);
            expectAxesAtTheOrigin(QImage(file).convertToFormat(QImage::Format_RGB32));
        } else {
            QFile svg(file);
            ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(svg.readAll());
            EXPECT_TRUE(text.contains("viewBox=\"0 0 1123 794\"")) << text.left(600).toStdString();
        }
    }
    EXPECT_TRUE(window.activeFigure()->windowTitle().contains(" Landscape X (1, 1)"));
}

// A picture that cannot be written is said so, for root too, and leaves nothing.
TEST_F(ExportPictureCommand, APictureThatCannotBeWrittenIsSaidAndLeavesNothing)
{
    MainWindow window;
    window.load();
    const QString data = squareFile(dir);
    window.openDroppedFiles({data});
    ASSERT_NE(window.activeFigure(), nullptr);
    QDir().mkpath(dir.filePath("taken.png"));
    for (const QString& target : {dir.filePath("missing/figure.pdf"), dir.filePath("missing/figure.png"),
                                  dir.filePath("taken.png")}) {
        SCOPED_TRACE(target.toStdString());
        ui.messages.clear();
        ui.fileNames = {target.toStdString()};
        window.actions().fileExport->trigger();
        EXPECT_FALSE(ui.messages.empty()) << "a picture not written is said so";
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{"square.dat", "taken.png"}));
        EXPECT_TRUE(QFileInfo(dir.filePath("taken.png")).isDir());
        EXPECT_TRUE(window.actions().fileExport->isEnabled());
        EXPECT_TRUE(window.activeFigure()->windowTitle().endsWith(" Portrait X (1, 1)"));
    }
}
