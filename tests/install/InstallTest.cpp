// cmake --install into a private prefix, and the Debian packages: the files
// where the freedesktop specifications look for them, desktop entries that
// validate, the mesh files' MIME type, the help page found where it lies,
// and packages that declare what they need.
#include "shell/Main.h"
#include "util/Application.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct Output {
    int exitCode = -1;
    QString text;   // standard output and error
};

Output run(const QString& program, const QStringList& arguments, const QString& folder = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(240000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAll())};
}

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        prefix = std::make_unique<QTemporaryDir>();
        const Output install = run(CMAKE_COMMAND, {"--install", BUILD_DIR, "--prefix", prefix->path()});
        ASSERT_EQ(install.exitCode, 0) << install.text.toStdString();
    }
    static void TearDownTestSuite() { prefix.reset(); }

    static QString at(const QString& path) { return prefix->filePath(path); }

    static inline std::unique_ptr<QTemporaryDir> prefix;
};

TEST_F(Installed, EachFileLiesWhereTheDesktopLooksForIt)
{
    QStringList expected{"bin/trinel", "bin/plot", "share/trinel/trinel.html", "share/plot/plot.html",
                         "share/applications/trinel.desktop", "share/applications/plot.desktop",
                         "share/mime/packages/trinel.xml", "share/icons/hicolor/scalable/apps/trinel.svg",
                         "share/icons/hicolor/scalable/apps/plot.svg",
                         "share/man/man1/trinel.1.gz", "share/man/man1/plot.1.gz",
                         "share/doc/trinel/copyright", "share/doc/trinel/changelog.gz",
                         "share/doc/plot/copyright", "share/doc/plot/changelog.gz"};
    for (const char* size : {"16x16", "22x22", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256"})
        for (const char* program : {"trinel", "plot"})
            expected << QString("share/icons/hicolor/%1/apps/%2.png").arg(size, program);
    for (const QString& path : expected)
        EXPECT_TRUE(QFileInfo(at(path)).isFile()) << path.toStdString();
    EXPECT_TRUE(QFileInfo(at("bin/trinel")).isExecutable());
    // Each PNG is of its size, and the two programs' icons differ.
    const QImage trinel(at("share/icons/hicolor/48x48/apps/trinel.png"));
    const QImage plot(at("share/icons/hicolor/48x48/apps/plot.png"));
    EXPECT_EQ(trinel.size(), QSize(48, 48));
    EXPECT_EQ(QImage(at("share/icons/hicolor/256x256/apps/plot.png")).size(), QSize(256, 256));
    EXPECT_NE(trinel, plot);
    // Nothing else: no tests, no benchmark, no build helper; beside them only
    // the databases the install rebuilt.
    int files = 0;
    QStringList folders{prefix->path()};
    while (!folders.isEmpty()) {
        const QDir dir(folders.takeLast());
        if (dir.path() == at("share/mime")) {
            folders << dir.filePath("packages");
            continue;
        }
        files += dir.entryList(QDir::Files).size();
        for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            folders << dir.filePath(sub);
    }
    EXPECT_EQ(files, expected.size() + 1);
    EXPECT_TRUE(QFileInfo(at("share/applications/mimeinfo.cache")).isFile());
}

TEST_F(Installed, DesktopEntriesValidateAndOpenTheirFiles)
{
    for (const char* program : {"trinel", "plot"}) {
        const QString entry = at(QString("share/applications/%1.desktop").arg(program));
        const Output check = run("desktop-file-validate", {entry});
        EXPECT_EQ(check.exitCode, 0) << program;
        EXPECT_EQ(check.text, "") << check.text.toStdString();
        const QString text = readAll(entry);
        // Several files a start: after "--" each argument is one path.
        EXPECT_TRUE(text.contains(QString("\nExec=%1 -- %F\n").arg(program))) << program;
        EXPECT_TRUE(text.contains(QString("\nIcon=%1\n").arg(program))) << program;
    }
    EXPECT_TRUE(readAll(at("share/applications/trinel.desktop"))
                    .contains("\nMimeType=application/x-trinel-mesh;application/x-gmsh-mesh;application/x-vtk-legacy;"
                              "application/x-abaqus-input;application/x-triangle-mesh;\n"));
}

// Gmsh's and VTK's files are known by their first bytes, whatever their
// names; the others by their extensions. trinel opens each kind.
TEST_F(Installed, TheOtherMeshFilesAreTrinelsToo)
{
    const QString cache = readAll(at("share/applications/mimeinfo.cache"));
    for (const char* type : {"application/x-gmsh-mesh", "application/x-vtk-legacy", "application/x-abaqus-input",
                             "application/x-triangle-mesh"})
        EXPECT_TRUE(cache.contains(QString("%1=trinel.desktop;").arg(type))) << type;

    qputenv("XDG_DATA_DIRS", at("share").toLocal8Bit() + ":/usr/share");
    const QMimeDatabase types;
    const QString meshes = PT_SOURCE_DIR "/tests/trinel/meshes/";
    struct Case {
        const char* file;
        const char* type;
    };
    for (const Case& c : {Case{"plate-41.msh", "application/x-gmsh-mesh"}, Case{"plate-22-bin.msh", "application/x-gmsh-mesh"},
                          Case{"plate-gmsh.vtk", "application/x-vtk-legacy"},
                          Case{"plate-meshio-bin.vtk", "application/x-vtk-legacy"},
                          Case{"plate-meshio.inp", "application/x-abaqus-input"},
                          Case{"plate.node", "application/x-triangle-mesh"}, Case{"plate.ele", "application/x-triangle-mesh"}}) {
        EXPECT_EQ(types.mimeTypeForFile(meshes + c.file).name(), c.type) << c.file;
        // By content alone, a Gmsh or VTK file under another name.
        QFile file(meshes + c.file);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file;
        const QByteArray start = file.read(512);
        if (QString(c.type) != "application/x-abaqus-input" && QString(c.type) != "application/x-triangle-mesh")
            EXPECT_EQ(types.mimeTypeForData(start).name(), c.type) << c.file;
    }
}

TEST_F(Installed, MeshFilesHaveATypeOfTheirOwnThatOtherDatFilesCanTakeBack)
{
    // The install itself updated the prefix's MIME and desktop databases,
    // so the type is active and trinel is its program without another step.
    EXPECT_TRUE(readAll(at("share/applications/mimeinfo.cache")).contains("application/x-trinel-mesh=trinel.desktop;"));
    // A weight below the usual 50: a type that claims .dat as well wins.
    EXPECT_TRUE(readAll(at("share/mime/globs2")).contains("\n10:application/x-trinel-mesh:*.dat\n"));

    qputenv("XDG_DATA_DIRS", at("share").toLocal8Bit() + ":/usr/share");
    const QMimeDatabase types;
    const QMimeType mesh = types.mimeTypeForFile("plate.dat", QMimeDatabase::MatchExtension);
    EXPECT_EQ(mesh.name(), "application/x-trinel-mesh");
    EXPECT_EQ(mesh.comment(), "Triangle mesh");
    EXPECT_TRUE(mesh.inherits("text/plain"));
    EXPECT_NE(types.mimeTypeForFile("plate.txt", QMimeDatabase::MatchExtension).name(), mesh.name());
}

TEST_F(Installed, TheHelpPageIsFoundWhereItIsInstalled)
{
    const ApplicationInfo kept = Application();
    SetApplication({"trinel", 3, 1, 193, at("bin").toStdString(), {}});
    EXPECT_EQ(HelpFilePath(), QFileInfo(at("share/trinel/trinel.html")).absoluteFilePath().toStdString());
    SetApplication(kept);
}

class Package : public ::testing::Test {
protected:
    // cpack's package of one program; its control fields and its files, and
    // what lintian says of it (nothing where lintian is missing).
    static void pack(const QString& program, QString& info, QString& contents, QString* lint = nullptr)
    {
        QTemporaryDir out;
        const Output cpack = run(CPACK_COMMAND, {"-G", "DEB", "-D", "CPACK_COMPONENTS_ALL=" + program, "-B", out.path()},
                                 BUILD_DIR);
        ASSERT_EQ(cpack.exitCode, 0) << cpack.text.toStdString();
        const QStringList debs = QDir(out.path()).entryList({"*.deb"});
        ASSERT_EQ(debs.size(), 1);
        const QString deb = out.filePath(debs.first());
        info = run("dpkg-deb", {"-I", deb}).text;
        contents = run("dpkg-deb", {"-c", deb}).text;
        if (lint) {
            const Output lintian = run("lintian", {"--fail-on", "error,warning", deb});
            if (lintian.exitCode == -1)
                return;
            // Root is warned against; the package is what is checked.
            *lint = lintian.text;
            lint->remove("running with root privileges is not recommended!\n");
            if (lintian.exitCode != 0 && lint->isEmpty())
                *lint = "lintian failed";
        }
    }
};

TEST_F(Package, TrinelDeclaresWhatItNeedsAndHoldsItsDesktopFiles)
{
    QString info, contents, lint;
    pack("trinel", info, contents, &lint);
    EXPECT_EQ(lint, "");
    EXPECT_TRUE(info.contains(" Package: trinel\n")) << info.toStdString();
    EXPECT_TRUE(info.contains(" Description: Draws triangle meshes with element and node numbers\n"
                              "  trinel opens triangle-mesh files")) << info.toStdString();
    EXPECT_TRUE(info.contains("xdg-utils"));
    EXPECT_TRUE(info.contains(" Version: 3.1.193\n"));
    const QString depends = QRegularExpression(" Depends: ([^\n]*)\n").match(info).captured(1);
    for (const char* needed : {"libqt6widgets6", "libqt6svg6", "libcups2", "libx11-6", "zlib1g", "qt6-qpa-plugins"})
        EXPECT_TRUE(depends.contains(needed)) << needed << " in " << depends.toStdString();
    // The program writes its PDFs itself: Qt's print support is not loaded.
    EXPECT_FALSE(depends.contains("libqt6printsupport6")) << depends.toStdString();
    EXPECT_TRUE(info.contains("fonts-ipafont-gothic"));
    for (const char* file : {"./usr/bin/trinel", "./usr/share/trinel/trinel.html",
                             "./usr/share/applications/trinel.desktop", "./usr/share/mime/packages/trinel.xml",
                             "./usr/share/icons/hicolor/scalable/apps/trinel.svg",
                             "./usr/share/icons/hicolor/48x48/apps/trinel.png",
                             "./usr/share/man/man1/trinel.1.gz", "./usr/share/doc/trinel/copyright",
                             "./usr/share/doc/trinel/changelog.gz"})
        EXPECT_TRUE(contents.contains(file)) << file;
    EXPECT_FALSE(contents.contains("plot")) << "the other program's files";
    // The system's triggers build the databases; the package brings none.
    EXPECT_FALSE(contents.contains("mime.cache")) << contents.toStdString();
    EXPECT_FALSE(contents.contains("mimeinfo.cache")) << contents.toStdString();
}

TEST_F(Package, PlotIsAPackageOfItsOwn)
{
    QString info, contents, lint;
    pack("plot", info, contents, &lint);
    EXPECT_EQ(lint, "");
    EXPECT_TRUE(info.contains(" Package: plot\n")) << info.toStdString();
    EXPECT_TRUE(info.contains(" Version: 3.1.113\n"));
    EXPECT_TRUE(info.contains(" Conflicts: plotutils\n"));   // it has a program named plot too
    EXPECT_TRUE(info.contains(" Description: Bare plotting template: grid and axes on paper\n")) << info.toStdString();
    EXPECT_TRUE(contents.contains("./usr/bin/plot"));
    EXPECT_TRUE(contents.contains("./usr/share/man/man1/plot.1.gz"));
    EXPECT_TRUE(contents.contains("./usr/share/applications/plot.desktop"));
    EXPECT_FALSE(contents.contains("mime")) << contents.toStdString();
    EXPECT_FALSE(contents.contains("trinel"));
}

}
