// million_bench: trinel's open and first drawing of a mesh of a million
// triangles (a binary Gmsh 4.1 file) against the floor, a plain program that
// reads the same file with the fastest reader it can have (mapped, its
// blocks copied out) and draws the same picture with one QPainter on one
// thread (bench/BareDrawing.h).
//
//   build/bench/meshes/million_bench [--runs N] [--keep FOLDER] [--bands N] [--callgrind]
//
// Every measurement is a process of its own, so that each is a true first
// drawing (fonts, glyph caches and the heap as a fresh program has them) and
// its peak memory its own: the floor and the template take turns, run after
// run, in the two views of the mesh, as it opens (zoom 1, a speck 50 x 100
// twips big) and fitted to the page (as Fit and --fit show it). Each gives
// the wall time of the open and the draw, the instructions of the whole
// process (when perf can count them; --callgrind adds one run of each under
// callgrind, slow but blind to the neighbours), and its peak memory; the same for
// the worked square of two triangles, whose difference from the large mesh
// is what the million triangles cost beyond the picture and the program.
// The first run's pictures are compared pixel for pixel.
#include "BareGmsh.h"
#include "GridFiles.h"

#include "bench/BareDrawing.h"
#include "bench/BenchHost.h"
#include "engine/DrawFigure.h"
#include "engine/ZoomView.h"
#include "platform/BandedDrawing.h"
#include "platform/Fonts.h"
#include "shell/FigureFiles.h"
#include "util/Application.h"
#include "util/PaperSizes.h"

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// One measurement in this process: open and draw, then the picture saved
// when asked (outside the timing). Prints "seconds peak-MB".
int Child(const std::string& who, const std::string& mesh, const ZoomView& view, const std::string& picture, int argc,
          char** argv)
{
    QApplication app(argc, argv);
    SetApplication({"trinel", 3, 1, 193, QCoreApplication::applicationDirPath().toStdString(), {}});
    platform::RegisterFontSubstitutes();
    if (const char* bands = std::getenv("MILLION_BENCH_BANDS"))
        platform::SetDrawingBands(std::atoi(bands));
    QImage image;
    double seconds = 0;
    if (who == "floor") {
        const auto start = Clock::now();
        const bench::BareMesh bare = bench::ReadBareGmsh(mesh);
        image = bench::DrawBareMesh(bare, 1, {view.zoomX, view.zoomY, view.originX, view.originY});
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    } else {
        FillPaperSizes();
        bench::BenchUi ui;
        bench::BenchHost host;
        host.view = view;
        platform::PictureBox fresh;
        const auto start = Clock::now();
        ReadDataFile(mesh);
        DrawFigure(fresh);
        image = fresh.image();   // the drawing's last batch finished
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (ui.messages > 0)
            return 1;
    }
    if (!picture.empty() && !image.save(QString::fromStdString(picture), "PNG"))
        return 1;
    std::printf("%.6f %.3f\n", seconds, PeakMegabytes());
    return 0;
}

struct Result {
    double seconds = 0;
    double peakMegabytes = 0;
    double instructions = 0;   // 0: not counted
    double load = 0;           // one-minute load average as it started
};

double LoadAverage()
{
    double load = 0;
    return getloadavg(&load, 1) == 1 ? load : -1;
}

// Whether perf can count this machine's instructions (a virtual machine
// may have no counters).
bool PerfCounts()
{
    const std::string out = "/tmp/million_bench-perf-probe";
    if (std::system(("perf stat -x, -e instructions:u -o " + out + " true >/dev/null 2>&1").c_str()) != 0)
        return false;
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(out);
    return text.find("instructions") != std::string::npos && text.find("<not") == std::string::npos;
}

enum class Count { None, Perf, Callgrind };

// Runs this program as one measurement, its instructions counted by perf or
// callgrind when asked.
std::optional<Result> Measure(const std::string& self, const std::string& folder, Count count, const std::string& who,
                              const std::string& mesh, const ZoomView& view, const std::string& picture)
{
    const std::string out = folder + "/child.out", counts = folder + "/child.counts";
    std::ostringstream command;
    if (count == Count::Perf)
        command << "perf stat -x, -e instructions:u -o " << counts << " ";
    else if (count == Count::Callgrind)
        command << "valgrind -q --tool=callgrind --callgrind-out-file=" << counts << " ";
    command << self << " --child " << who << " " << mesh << " " << view.zoomX << " " << view.zoomY << " "
            << view.originX << " " << view.originY << " " << (picture.empty() ? "-" : picture) << " > " << out;
    Result r;
    r.load = LoadAverage();
    if (std::system(command.str().c_str()) != 0)
        return std::nullopt;
    std::ifstream(out) >> r.seconds >> r.peakMegabytes;
    std::ifstream in(counts);
    std::string line;
    while (count != Count::None && std::getline(in, line)) {
        if (count == Count::Perf && line.find("instructions") != std::string::npos)
            r.instructions = std::strtod(line.c_str(), nullptr);
        else if (count == Count::Callgrind && line.rfind("totals:", 0) == 0)
            r.instructions = std::strtod(line.c_str() + 7, nullptr);
    }
    fs::remove(counts);
    return r;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

long DifferingPixels(const std::string& a, const std::string& b)
{
    const QImage x = QImage(QString::fromStdString(a)).convertToFormat(QImage::Format_RGB32);
    const QImage y = QImage(QString::fromStdString(b)).convertToFormat(QImage::Format_RGB32);
    if (x.isNull() || x.size() != y.size())
        return -1;
    long n = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            n += (p[col] & 0xFFFFFF) != (q[col] & 0xFFFFFF);
    }
    return n;
}

}

int main(int argc, char** argv)
{
    if (argc >= 9 && std::strcmp(argv[1], "--child") == 0) {
        const ZoomView view{std::strtof(argv[4], nullptr), std::strtof(argv[5], nullptr),
                            std::strtof(argv[6], nullptr), std::strtof(argv[7], nullptr)};
        const std::string picture = std::strcmp(argv[8], "-") == 0 ? "" : argv[8];
        try {
            return Child(argv[2], argv[3], view, picture, argc, argv);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    int runs = 5;
    std::string keep, bands;
    bool callgrind = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--callgrind") == 0) {
            callgrind = true;
            continue;
        }
        if (i + 1 >= argc)
            break;
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--keep") == 0)
            keep = argv[i + 1];
        else if (std::strcmp(argv[i], "--bands") == 0)
            bands = argv[i + 1];
        ++i;
    }
    char name[] = "/tmp/million_bench-XXXXXX";
    const std::string folder = keep.empty() ? std::string(::mkdtemp(name)) : keep;
    fs::create_directories(folder + "/config");
    // Every child draws with the defaults, offscreen, and with no printers.
    ::setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    ::setenv("CUPS_SERVER", (folder + "/no-cups.sock").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    fs::create_directories(folder + "/runtime");
    fs::permissions(folder + "/runtime", fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (folder + "/runtime").c_str(), 1);
    if (!bands.empty())
        ::setenv("MILLION_BENCH_BANDS", bands.c_str(), 1);
    const std::string self = fs::canonical("/proc/self/exe").string();

    const std::string large = folder + "/grid-41-bin.msh", square = folder + "/square.msh";
    if (!fs::exists(large))
        bench::WriteGmsh41(large, true);
    bench::WriteSquareGmsh41(square);
    // The grid spans 50 x 100 units; Fit's view of it on the A4 page.
    const ZoomView opened = ActualSizeView();
    const std::optional<ZoomView> fitted = FitView(DrawingExtent{0, 0, 50, 100}, 210, 297, opened);
    if (!fitted)
        return 1;
    const Count count = PerfCounts() ? Count::Perf : Count::None;
    const bool perf = count == Count::Perf;
    std::printf("million_bench: %llu triangles (binary Gmsh 4.1, %.0f MB), %d runs of each, each a process of its own,\n"
                "floor and template in turn; instructions %s; load average of the machine's %u processors\n"
                "at each start in [brackets]\n\n",
                (unsigned long long)bench::Triangles, double(fs::file_size(large)) / 1e6, runs,
                perf ? "of the whole process (perf stat, user space)" : "not counted (no perf here)",
                std::thread::hardware_concurrency());

    struct View {
        const char* name;
        ZoomView view;
    };
    for (const View& v : {View{"as opened (zoom 1)", opened}, View{"fitted", *fitted}}) {
        std::printf("%s: zoom %g x %g, origin %g, %g mm\n", v.name, v.view.zoomX, v.view.zoomY, v.view.originX,
                    v.view.originY);
        struct Series {
            const char* who;
            std::vector<double> seconds, peak, instructions, load;
            Result small;
        };
        Series floor{"floor", {}, {}, {}, {}, {}}, templ{"template", {}, {}, {}, {}, {}};
        for (Series* s : {&floor, &templ}) {
            const auto r = Measure(self, folder, count, s->who, square, v.view, "");
            if (!r) {
                std::fprintf(stderr, "%s could not draw the square\n", s->who);
                return 1;
            }
            s->small = *r;
        }
        for (int run = 0; run < runs; ++run) {
            // Which goes first alternates, so that neither always meets the
            // machine as the other left it.
            Series* order[2] = {&floor, &templ};
            if (run % 2)
                std::swap(order[0], order[1]);
            for (Series* s : order) {
                const std::string picture = run == 0 ? folder + "/" + s->who + ".png" : "";
                const auto r = Measure(self, folder, count, s->who, large, v.view, picture);
                if (!r) {
                    std::fprintf(stderr, "%s could not draw the mesh\n", s->who);
                    return 1;
                }
                s->seconds.push_back(r->seconds);
                s->peak.push_back(r->peakMegabytes);
                s->instructions.push_back(r->instructions);
                s->load.push_back(r->load);
            }
        }
        std::vector<double> ratios;
        for (int run = 0; run < runs; ++run)
            ratios.push_back(templ.seconds[std::size_t(run)] / floor.seconds[std::size_t(run)]);
        std::printf("  %-9s %9s %9s %14s %14s %9s %12s %11s\n", "", "min s", "median s", "instructions",
                    "beyond square", "peak MB", "B/triangle", "load");
        for (const Series* s : {&floor, &templ}) {
            const double peak = Median(s->peak);
            const double instructions = Median(s->instructions);
            char counted[2][32] = {"-", "-"};
            if (perf) {
                std::snprintf(counted[0], sizeof counted[0], "%.0fM", instructions / 1e6);
                std::snprintf(counted[1], sizeof counted[1], "%.0fM", (instructions - s->small.instructions) / 1e6);
            }
            std::printf("  %-9s %9.3f %9.3f %14s %14s %9.1f %12.1f %5.1f-%-5.1f\n", s->who, Min(s->seconds),
                        Median(s->seconds), counted[0], counted[1], peak,
                        (peak - s->small.peakMegabytes) * 1024 * 1024 / double(bench::Triangles), Min(s->load),
                        *std::max_element(s->load.begin(), s->load.end()));
        }
        std::printf("  square:   floor %.3f s, %.1f MB; template %.3f s, %.1f MB\n", floor.small.seconds,
                    floor.small.peakMegabytes, templ.small.seconds, templ.small.peakMegabytes);
        std::printf("  template / floor, median of the run-by-run ratios: %.2f (min %.2f)", Median(ratios),
                    Min(ratios));
        if (perf)
            std::printf(", instructions %.2f", Median(templ.instructions) / Median(floor.instructions));
        std::printf("\n  pixels differing between the two pictures: %ld of %d\n",
                    DifferingPixels(folder + "/floor.png", folder + "/template.png"), 794 * 1123);
        if (callgrind) {
            // One more run of each under callgrind, whose count no neighbour
            // on the machine disturbs; the square's count is taken off.
            double counted[2] = {};
            for (int i = 0; i < 2; ++i) {
                const char* who = i == 0 ? "floor" : "template";
                const auto big = Measure(self, folder, Count::Callgrind, who, large, v.view, "");
                const auto small = Measure(self, folder, Count::Callgrind, who, square, v.view, "");
                if (!big || !small)
                    return 1;
                counted[i] = big->instructions - small->instructions;
                std::printf("  callgrind, %-8s %9.0fM instructions (%.0fM beyond the square's)\n", who,
                            big->instructions / 1e6, counted[i] / 1e6);
            }
            std::printf("  template / floor by instructions beyond the square's: %.2f\n", counted[1] / counted[0]);
        }
        std::printf("\n");
    }
    if (keep.empty())
        fs::remove_all(folder);
    return 0;
}
