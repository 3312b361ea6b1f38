// trinel_bench: opens and draws meshes of about 1 000 and 32 000 elements
// through the real pipeline on offscreen picture boxes, and draws the same
// figure with the floor, a plain QPainter program (BareDrawing.h), at device
// pixel ratios 1 and 2.
//
//   trinel_bench [--runs N] [--bands N] [--export-only] [--keep DIR] [--save DIR] [mesh.dat ...]
//
// It then exports each mesh to PNG, SVG and PDF beside the floor's PNG.
// --export-only measures only those; --keep DIR writes the generated meshes
// to DIR (to draw them with other tools); --save DIR writes the pictures of
// each mesh as PNG files; mesh files named on the command line are measured
// instead of the generated ones.
#include "BareDrawing.h"
#include "BenchHost.h"
#include "MeshFiles.h"

#include "apps/trinel/MeshData.h"
#include "engine/AppHooks.h"
#include "engine/DrawFigure.h"
#include "figure/PictureSource.h"
#include "platform/BandedDrawing.h"
#include "platform/Fonts.h"
#include "platform/PictureExport.h"
#include "shell/InputCleaning.h"
#include "util/AppError.h"
#include "util/Application.h"
#include "util/PaperSizes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;   // kilobytes on Linux
}

// Pixels that differ between the two pictures, a check that both draw the
// same figure.
long DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    long n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            n += (ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF);
    }
    return n;
}

struct Options {
    int runs = 7;
    bool exportOnly = false;
    QString keep;
    QString save;
    QStringList files;
};

Options ParseOptions(const QStringList& args)
{
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--runs" && i + 1 < args.size())
            o.runs = std::max(1, args[++i].toInt());
        else if (a == "--bands" && i + 1 < args.size())
            platform::SetDrawingBands(args[++i].toInt());
        else if (a == "--export-only")
            o.exportOnly = true;
        else if (a == "--keep" && i + 1 < args.size())
            o.keep = args[++i];
        else if (a == "--save" && i + 1 < args.size())
            o.save = args[++i];
        else if (a == "--help" || a == "-h") {
            std::printf("usage: trinel_bench [--runs N] [--bands N] [--export-only] [--keep DIR] [--save DIR] [mesh.dat ...]\n");
            std::exit(0);
        } else
            o.files << a;
    }
    return o;
}

// The template's open: the file cleaned into its private copy, which the
// module reads.
void OpenAsTheProgramDoes(const std::string& path)
{
    const CleanedCopy copy(path);
    AppOpenFile(copy.path());
}

// A copy of a file of the user's, cleaned of comments and indentation as
// the program cleans it, for the floor's plain parser.
struct CleanedFile {
    explicit CleanedFile(const std::string& source) : path(folder.filePath("clean.dat").toStdString())
    {
        std::ifstream in(source, std::ios::binary);
        if (!in)
            throw AppError(err::FileNotFound, "cannot open " + source);
        std::ostringstream text;
        text << in.rdbuf();
        std::ofstream(path, std::ios::binary) << CleanInputText(text.str());
    }
    QTemporaryDir folder;
    std::string path;
};

// Bytes the heap holds, small blocks and mapped ones.
double HeapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

// Times of one way of opening and drawing the mesh, one entry a run.
struct Series {
    std::vector<double> open, draw;
    double total(std::size_t run) const { return open[run] + draw[run]; }
    void add(const std::function<void()>& opening, const std::function<void()>& drawing)
    {
        open.push_back(Seconds(opening));
        draw.push_back(Seconds(drawing));
    }
};

// The median of the run-by-run ratios: each pair ran side by side.
double RatioOf(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> r;
    for (std::size_t i = 0; i < a.size(); ++i)
        r.push_back(a[i] / b[i]);
    return Median(r);
}

std::vector<double> Totals(const Series& s)
{
    std::vector<double> t;
    for (std::size_t i = 0; i < s.open.size(); ++i)
        t.push_back(s.total(i));
    return t;
}

void PrintRow(const char* name, const Series& s, const Series& floor, int elements)
{
    const double o = Median(s.open), d = Median(s.draw), t = Median(Totals(s));
    std::printf("  %-22s %9.2f %9.2f %9.2f %11.3f %9.2f %9.2f\n", name, o * 1e3, d * 1e3, t * 1e3,
                elements ? t * 1e6 / elements : 0.0, RatioOf(s.draw, floor.draw), RatioOf(Totals(s), Totals(floor)));
}

void SavePicture(const Options& options, const std::string& name, const char* suffix, const QImage& image)
{
    if (options.save.isEmpty())
        return;
    const QString base = QDir(options.save).filePath(QFileInfo(QString::fromStdString(name)).baseName());
    image.save(base + "-" + suffix + ".png");
}

void PrintHeader(const std::string& name, const QImage& picture, double ratio, int runs)
{
    std::printf("%s at device pixel ratio %g: %d nodes, %d elements, picture %dx%d pixels, %d runs\n", name.c_str(),
                ratio, int(trinel::Mesh().NodeCount), int(trinel::Mesh().ElementCount), picture.width(),
                picture.height(), runs);
    std::printf("  %-24s %9s %9s %9s %11s %9s %9s\n", "medians", "open ms", "draw ms", "total ms", "us/element",
                "draw/fl", "total/fl");
}

// The template's first drawing on a new picture box and its redrawing on a
// kept one, each with its open, side by side with the floor.
bool Measure(const std::string& path, const std::string& name, const Options& options,
             bench::BenchHost& host, bench::BenchUi& ui)
{
    platform::PictureBox& kept = host.picture;
    Series first, redraw, floor;
    std::vector<double> unchanged;
    bench::BareMesh bare;
    QImage image;
    double heapKept = 0;
    for (int run = 0; run < options.runs; ++run) {
        {
            platform::PictureBox fresh;
            const double before = HeapBytes();   // a new box has no image until drawn on
            first.add([&] { OpenAsTheProgramDoes(path); }, [&] { DrawFigure(fresh); });
            // What the drawing left behind besides the picture itself.
            const double picture = double(fresh.image().sizeInBytes());
            heapKept = HeapBytes() - picture - before;
        }
        redraw.add([&] { OpenAsTheProgramDoes(path); }, [&] { DrawFigure(kept); });
        image = QImage();   // freed outside the timing
        floor.add([&] { bare = bench::ReadBareMesh(path); }, [&] { image = bench::DrawBareMesh(bare, 1); });
        // Reopen of a figure whose file and settings are as drawn: the check
        // of both, after which the picture is kept.
        const std::optional<PictureSource> drawnFrom = CurrentPictureSource(path, &kept, host.printer());
        bool same = false;
        unchanged.push_back(Seconds([&] { same = CurrentPictureSource(path, &kept, host.printer()) == drawnFrom; }));
        if (ui.messages > 0 || !same)
            return false;
    }
    const int elements = trinel::Mesh().ElementCount;
    const QImage& picture = kept.image();
    PrintHeader(name, picture, 1, options.runs);
    PrintRow("floor", floor, floor, elements);
    PrintRow("template, first draw", first, floor, elements);
    PrintRow("template, redraw", redraw, floor, elements);
    std::printf("  %-22s %9s %9.2f %9.2f %11.3f %9.2f\n", "unchanged, kept", "", Median(unchanged) * 1e3,
                Median(unchanged) * 1e3, Median(unchanged) * 1e6 / std::max(elements, 1),
                RatioOf(unchanged, floor.draw));
    std::printf("  pixels differing from the floor's picture: %ld of %lld\n", DifferingPixels(picture, image),
                static_cast<long long>(picture.width()) * picture.height());
    std::printf("  heap a first drawing kept beside its picture: %.1f KB (%.0f bytes per element)\n",
                heapKept / 1024, elements ? heapKept / elements : 0.0);
    std::printf("  peak memory of the process so far: %.1f MB\n\n", PeakMegabytes());
    SavePicture(options, name, "template", picture);
    SavePicture(options, name, "floor", image);
    return true;
}

// The template's redrawing at ratio 2 beside its redrawing at ratio 1, and
// the floor at ratio 2.
bool MeasureRatio2(const std::string& path, const std::string& name, const Options& options,
                   platform::PictureBox& kept, platform::PictureBox& kept2, bench::BenchUi& ui)
{
    Series redraw1, redraw2, floor2;
    bench::BareMesh bare;
    QImage image;
    for (int run = 0; run < options.runs; ++run) {
        redraw1.add([&] { OpenAsTheProgramDoes(path); }, [&] { DrawFigure(kept); });
        redraw2.add([&] { OpenAsTheProgramDoes(path); }, [&] { DrawFigure(kept2); });
        image = QImage();
        floor2.add([&] { bare = bench::ReadBareMesh(path); }, [&] { image = bench::DrawBareMesh(bare, 2); });
        if (ui.messages > 0)
            return false;
    }
    const int elements = trinel::Mesh().ElementCount;
    const QImage& picture = kept2.image();
    PrintHeader(name, picture, 2, options.runs);
    PrintRow("floor", floor2, floor2, elements);
    PrintRow("template, redraw", redraw2, floor2, elements);
    std::printf("  template's draw at ratio 2 against ratio 1: %.2f\n", RatioOf(redraw2.draw, redraw1.draw));
    std::printf("  pixels differing from the floor's picture: %ld of %lld\n", DifferingPixels(picture, image),
                static_cast<long long>(picture.width()) * picture.height());
    std::printf("  peak memory of the process so far: %.1f MB\n\n", PeakMegabytes());
    SavePicture(options, name, "template-ratio2", picture);
    SavePicture(options, name, "floor-ratio2", image);
    return true;
}

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// The picture files: the template's export of each type (open, draw on the
// export's A4 page, write) beside the floor's PNG, its picture saved to a
// file, run after run.
bool MeasureExport(const std::string& path, const std::string& name, const Options& options, bench::BenchUi& ui)
{
    QTemporaryDir folder;
    const std::string floorFile = folder.filePath("floor.png").toStdString();
    struct Type {
        const char* name;
        platform::PictureType type;
        std::string file;
        std::vector<double> seconds;
    };
    std::vector<Type> types{{"PNG", platform::PictureType::Png, folder.filePath("a.png").toStdString(), {}},
                            {"SVG", platform::PictureType::Svg, folder.filePath("a.svg").toStdString(), {}},
                            {"PDF", platform::PictureType::Pdf, folder.filePath("a.pdf").toStdString(), {}}};
    std::vector<double> floor;
    for (int run = 0; run < options.runs; ++run) {
        floor.push_back(Seconds([&] {
            const bench::BareMesh bare = bench::ReadBareMesh(path);
            bench::DrawBareMesh(bare, 1).save(QString::fromStdString(floorFile), "PNG");
        }));
        for (Type& t : types) {
            t.seconds.push_back(Seconds([&] {
                OpenAsTheProgramDoes(path);
                platform::PictureExport picture(t.file, t.type, 9, 1);
                DrawFigure(picture);
                if (!picture.written())
                    ui.messages++;
            }));
        }
        if (ui.messages > 0)
            return false;
    }
    std::printf("%s exported to A4 at 96 dpi, %d runs: open, draw and write the file\n", name.c_str(), options.runs);
    std::printf("  %-22s %9s %9s %9s %12s\n", "", "min ms", "median ms", "/floor", "file bytes");
    std::printf("  %-22s %9.2f %9.2f %9.2f %12lld\n", "floor, PNG", Min(floor) * 1e3, Median(floor) * 1e3, 1.0,
                static_cast<long long>(QFileInfo(QString::fromStdString(floorFile)).size()));
    for (const Type& t : types) {
        std::printf("  %-22s %9.2f %9.2f %9.2f %12lld\n", (std::string("template, ") + t.name).c_str(),
                    Min(t.seconds) * 1e3, Median(t.seconds) * 1e3, RatioOf(t.seconds, floor),
                    static_cast<long long>(QFileInfo(QString::fromStdString(t.file)).size()));
    }
    const QImage exported(QString::fromStdString(types[0].file));
    const QImage floorPicture(QString::fromStdString(floorFile));
    std::printf("  pixels of the PNG export differing from the floor's: %ld of %lld\n",
                DifferingPixels(exported.convertToFormat(QImage::Format_RGB32),
                                floorPicture.convertToFormat(QImage::Format_RGB32)),
                static_cast<long long>(exported.width()) * exported.height());
    std::printf("  peak memory of the process so far: %.1f MB\n\n", PeakMegabytes());
    return true;
}

// Two offscreen screens, of device pixel ratios 1 and 2, so that one run
// draws at both.
QString WriteScreens(const QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("screens.json"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(R"({"screens": [
  {"name": "ratio1", "x": 0, "y": 0, "width": 1600, "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
  {"name": "ratio2", "x": 1600, "y": 0, "width": 3200, "height": 2400, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 2}
]})");
    }
    return path;
}

QScreen* ScreenOfRatio(double ratio)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() == ratio)
            return screen;
    }
    return nullptr;
}
}

int main(int argc, char** argv)
{
    // A private, empty settings folder: every drawing takes the defaults.
    QTemporaryDir config;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + WriteScreens(config)).toUtf8());
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", config.path().toUtf8());
    QApplication app(argc, argv);
    const Options options = ParseOptions(app.arguments());

    SetApplication({"trinel", 3, 1, 193, QCoreApplication::applicationDirPath().toStdString(), {}});
    platform::RegisterFontSubstitutes();
    FillPaperSizes();
    bench::BenchUi ui;
    bench::BenchHost host;
    host.picture.setScreen(ScreenOfRatio(1));

    std::vector<std::string> paths;
    QTemporaryDir scratch;
    if (options.files.isEmpty()) {
        const QString folder = options.keep.isEmpty() ? scratch.path() : options.keep;
        QDir().mkpath(folder);
        // About 1 000 elements, and the largest grid whose counts fit 16 bits.
        for (const bench::GridMesh mesh : {bench::GridMesh{23, 22}, bench::GridMesh{127, 127}}) {
            const std::string path = QDir(folder)
                                         .filePath(QString("grid-%1.dat").arg(mesh.elements()))
                                         .toStdString();
            bench::WriteGridMesh(mesh, path);
            paths.push_back(path);
        }
    } else {
        for (const QString& f : options.files)
            paths.push_back(f.toStdString());
    }

    std::printf("trinel_bench: medians of the template (AppOpenFile, then DrawFigure on an offscreen\n"
                "picture box, \"&Pause\" off) and of the floor, a plain QPainter program drawing the\n"
                "same figure; draw/fl and total/fl are medians of the run-by-run ratios to the floor\n"
                "bands the template draws its labels on (--bands, else one per idle processor): %d now\n\n",
                platform::DrawingBands());
    try {
        // Files of the user's may carry comments and indentation: they are
        // cleaned once, outside the timings, as the program would.
        std::vector<std::unique_ptr<CleanedFile>> clean;
        for (const std::string& path : paths)
            clean.push_back(std::make_unique<CleanedFile>(path));
        auto nameOf = [&](std::size_t i) { return QFileInfo(QString::fromStdString(paths[i])).fileName().toStdString(); };
        for (std::size_t i = 0; i < paths.size() && !options.exportOnly; ++i) {
            if (!Measure(clean[i]->path, nameOf(i), options, host, ui)) {
                std::fprintf(stderr, "%s could not be drawn\n", paths[i].c_str());
                return 1;
            }
        }
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (!MeasureExport(clean[i]->path, nameOf(i), options, ui)) {
                std::fprintf(stderr, "%s could not be exported\n", paths[i].c_str());
                return 1;
            }
        }
        QScreen* ratio2 = ScreenOfRatio(2);
        if (options.exportOnly)
            return 0;
        if (!ratio2) {
            std::printf("no screen of device pixel ratio 2 here: set no QT_QPA_PLATFORM to draw at both ratios\n");
            return 0;
        }
        platform::PictureBox kept2;
        kept2.setScreen(ratio2);
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (!MeasureRatio2(clean[i]->path, nameOf(i), options, host.picture, kept2, ui)) {
                std::fprintf(stderr, "%s could not be drawn\n", paths[i].c_str());
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
