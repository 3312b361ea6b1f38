// trinel_bench: opens and draws meshes of about 1 000 and 32 000 elements
// through the real pipeline on an offscreen picture box, and draws the same
// lines and texts with a bare QPainter loop, the lower bound any program
// drawing this figure with Qt has to pay.
//
//   trinel_bench [--runs N] [--keep DIR] [--save DIR] [mesh.dat ...]
//
// --keep DIR writes the generated meshes to DIR (to draw them with other
// tools); --save DIR writes both pictures of each mesh as PNG files; mesh
// files named on the command line are measured instead of the generated ones.
#include "BareDrawing.h"
#include "BenchHost.h"
#include "MeshFiles.h"

#include "apps/trinel/MeshData.h"
#include "util/PaperSizes.h"
#include "engine/AppHooks.h"
#include "engine/FigureSettings.h"
#include "platform/Fonts.h"
#include "shell/InputCleaning.h"
#include "util/AppError.h"
#include "util/Application.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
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
        else if (a == "--keep" && i + 1 < args.size())
            o.keep = args[++i];
        else if (a == "--save" && i + 1 < args.size())
            o.save = args[++i];
        else if (a == "--help" || a == "-h") {
            std::printf("usage: trinel_bench [--runs N] [--keep DIR] [--save DIR] [mesh.dat ...]\n");
            std::exit(0);
        } else
            o.files << a;
    }
    return o;
}

bool Measure(const std::string& path, const std::string& name, const Options& options,
             bench::BenchHost& host, bench::BenchUi& ui)
{
    std::vector<double> open, draw, bareOpen, bareDraw;
    bench::BareMesh bare;
    QImage image(794, 1123, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(96 / 0.0254));
    image.setDotsPerMeterY(qRound(96 / 0.0254));
    for (int run = 0; run < options.runs; ++run) {
        open.push_back(Seconds([&] {
            CleanedInput input(path);
            AppOpenFile(input.stream());
            input.check();
        }));
        draw.push_back(Seconds([&] { DrawFigure(host.picture); }));
        bareOpen.push_back(Seconds([&] { bare = bench::ReadBareMesh(path); }));
        bareDraw.push_back(Seconds([&] { bench::DrawBareMesh(bare, image); }));
        if (ui.messages > 0)
            return false;
    }
    const int elements = trinel::Mesh().ElementCount;
    const double o = Median(open), d = Median(draw), bo = Median(bareOpen), bd = Median(bareDraw);
    const QImage& picture = host.picture.image();

    std::printf("%s: %d nodes, %d elements, picture %dx%d, %d runs\n",
                name.c_str(),
                int(trinel::Mesh().NodeCount), elements, picture.width(), picture.height(), options.runs);
    std::printf("  %-10s %10s %10s %10s %12s\n", "", "open ms", "draw ms", "total ms", "us/element");
    auto row = [&](const char* name, double op, double dr) {
        std::printf("  %-10s %10.2f %10.2f %10.2f %12.3f\n", name, op * 1e3, dr * 1e3, (op + dr) * 1e3,
                    elements ? (op + dr) * 1e6 / elements : 0.0);
    };
    row("template", o, d);
    row("bare loop", bo, bd);
    std::printf("  ratio template/bare: open %.2f, draw %.2f, total %.2f\n", o / bo, d / bd, (o + d) / (bo + bd));
    std::printf("  pixels differing between the two pictures: %ld of %d\n", DifferingPixels(picture, image),
                picture.width() * picture.height());
    std::printf("  peak memory so far: %.1f MB\n\n", PeakMegabytes());

    if (!options.save.isEmpty()) {
        const QString base = QDir(options.save).filePath(QFileInfo(QString::fromStdString(name)).baseName());
        picture.save(base + "-template.png");
        image.save(base + "-bare.png");
    }
    return true;
}

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A private, empty settings folder: every drawing takes the defaults.
    QTemporaryDir config;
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
                "picture box, \"&Pause\" off) and of a bare QPainter loop drawing the same figure\n\n");
    for (const std::string& path : paths) {
        const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
        try {
            // Files of the user's may carry comments and indentation, which
            // the bare parser does not know: both read a copy cleaned once,
            // outside the timings, as the program would clean it.
            QTemporaryDir folder;
            const std::string clean = folder.filePath("clean.dat").toStdString();
            {
                std::ifstream in(path, std::ios::binary);
                std::ostringstream text;
                text << in.rdbuf();
                std::ofstream(clean, std::ios::binary) << CleanInputText(text.str());
            }
            if (!Measure(clean, name, options, host, ui)) {
                std::fprintf(stderr, "%s could not be drawn\n", path.c_str());
                return 1;
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), e.what());
            return 1;
        }
    }
    return 0;
}
