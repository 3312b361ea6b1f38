// settings_bench: what reading the settings costs where it matters, on an
// ordinary settings file (the keys a used program holds) and on a large one
// (the same keys behind a few megabytes of other sections, as a printer
// paper cache or a foreign tool could leave):
//
//   - the options dialog's load (made, filled and destroyed, never shown);
//   - a drawing of an empty figure, DrawFigure on an offscreen picture box;
//   - the reads alone: every key of section "Obj" once, as a drawing reads
//     them; a write of one key; the write and then the reads (the file has
//     just changed).
//
//   - a file of nothing but empty sections, M megabytes of them: the first
//     reads (the whole index made) and the peak memory of the run.
//
//   settings_bench [--runs N] [--megabytes M]
//
// Each line gives the median, minimum and maximum of N runs (default 21).
#include "BenchHost.h"

#include "dialogs/OptionDialog.h"
#include "dialogs/PrinterDialog.h"
#include "engine/DrawFigure.h"
#include "settings/SettingAccess.h"
#include "settings/SettingsReader.h"
#include "util/Application.h"
#include "util/PaperSizes.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Spread {
    double median, minimum, maximum;
};

Spread Measure(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    work();   // warm: fonts, the first parse
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

void Report(const char* what, const Spread& s)
{
    std::printf("  %-34s %9.3f ms  (min %8.3f, max %8.3f)\n", what, s.median, s.minimum, s.maximum);
}

// The file a program that has been used for a while holds.
const char* const Ordinary =
    "[mdiMain]\nState=0\nLeft=1200\nTop=900\nWidth=16800\nHeight=12600\n"
    "[RecentPath]\n0=/home/user/a.dat\n1=/home/user/b.dat\n2=\n3=\n4=\n"
    "[Tool]\nToolBar=-1\nStatusBar=-1\nPause=0\nResize=-1\nMouseOperation=0\nOption=1\n"
    "[frmFigure]\nState=0\n"
    "[Obj]\nWidth=210\nHeight=297\nZoomFactorSame=1\nZoomFactorX=2\nZoomFactorY=2\nZoomStepSame=1\n"
    "ZoomStepX=1\nZoomStepY=1\nDisplayOriginX=1\nDisplayOriginY=1\nOriginX=30\nOriginY=30\n"
    "DisplayGridX=1\nDisplayGridY=1\nGridX=100\nGridY=100\nSnapGridX=1\nSnapGridY=1\nDrawMode=13\n"
    "DrawStyle=0\nDrawWidth=1\nFillStyle=1\nFontName=IPAPGothic\nFontSize=9\nFontBold=0\nFontItalic=0\n"
    "FontStrikeThru=0\nFontUnderline=0\nFontTransparent=-1\nFontColor=0\nForeColor=0\nBackColor=16777215\n"
    "FillColor=0\n"
    "[Print]\n0=/home/user/a.dat\nPages=1\n"
    "[PDF File]\nA4、210 x 297 mm=True\nA5、148 x 210 mm=True\n";

void WriteFile(const std::string& path, std::size_t extraBytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The large sections come first: every read has to get past them.
    std::size_t written = 0;
    for (int section = 0; written < extraBytes; ++section) {
        const std::string header = "[Printer " + std::to_string(section) + "]\n";
        out << header;
        written += header.size();
        for (int key = 0; key < 200 && written < extraBytes; ++key) {
            const std::string line = "Paper size number " + std::to_string(key) + " of this printer=True\n";
            out << line;
            written += line.size();
        }
    }
    out << Ordinary;
}

void ReadObjKeys()
{
    SettingsReader settings;
    for (const IntSetting* key : {&keys::DrawMode, &keys::DrawStyle, &keys::DrawWidth})
        settings.read(*key);
    settings.read(keys::FontName);
    settings.read(keys::FontSize);
    for (const IntSetting* key : {&keys::FontBold, &keys::FontItalic, &keys::FontStrikeThru, &keys::FontUnderline,
                                  &keys::FontTransparent})
        settings.read(*key);
    for (const LongSetting* key : {&keys::ForeColor, &keys::BackColor, &keys::FillColor})
        settings.read(*key);
    settings.read(keys::FillStyle);
    for (const IntSetting* key : {&keys::ZoomFactorSame, &keys::ZoomStepSame, &keys::DisplayOriginX,
                                  &keys::DisplayOriginY, &keys::DisplayGridX, &keys::DisplayGridY,
                                  &keys::SnapGridX, &keys::SnapGridY})
        settings.read(*key);
    for (const SingleSetting* key : {&keys::ZoomFactorX, &keys::ZoomFactorY, &keys::ZoomStepX, &keys::ZoomStepY,
                                     &keys::OriginX, &keys::OriginY, &keys::GridX, &keys::GridY})
        settings.read(*key);
    settings.readWhole(keys::Width);
    settings.readWhole(keys::Height);
}

}

int main(int argc, char** argv)
{
    int runs = 21;
    std::size_t megabytes = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--megabytes") == 0)
            megabytes = std::size_t(std::max(0, std::atoi(argv[i + 1])));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    SetApplication({"settingsbench", 3, 1, 1, ".", {}});
    FillPaperSizes();
    bench::BenchUi ui;
    bench::BenchHost host;
    const auto printerDialog = MakePrinterDialog();
    platform::PrinterSurface printer(platform::BuiltInPdfPrinter());
    const std::string path = ProfilePath(SettingsFileName());

    for (std::size_t extra : {std::size_t(0), megabytes << 20}) {
        WriteFile(path, extra);
        std::printf("%s settings file, %.2f MB:\n", extra ? "Large" : "Ordinary",
                    double(std::ifstream(path, std::ios::ate | std::ios::binary).tellg()) / (1 << 20));
        Report("options dialog's load", Measure(runs, [&] { OptionDialog dialog(nullptr, *printerDialog, printer); }));
        Report("DrawFigure, empty figure", Measure(runs, [&] { DrawFigure(host.picture); }));
        Report("the drawing's 32 reads", Measure(runs, ReadObjKeys));
        int n = 0;
        Report("a write", Measure(runs, [&] { WriteSetting(keys::GridX, std::to_string(100 + (++n % 2))); }));
        Report("a write, then the 32 reads", Measure(runs, [&] {
                   WriteSetting(keys::GridX, std::to_string(100 + (++n % 2)));
                   ReadObjKeys();
               }));
    }
    // A hostile file: nothing but empty sections, as many as the size holds.
    // Its first read indexes them all; the peak memory shows what that takes.
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        std::string text;
        for (std::size_t section = 0; text.size() < (megabytes << 20); ++section)
            text += "[S" + std::to_string(section) + "]\n";
        out << text << Ordinary;
        std::printf("Empty sections only, %.2f MB:\n", double(text.size()) / (1 << 20));
    }
    Report("the drawing's 32 reads, the first", Measure(1, [&] {
               std::ofstream(path, std::ios::binary | std::ios::app) << "\n";   // changed: parsed again
               ReadObjKeys();
           }));
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("  peak memory of the whole run          %.1f MB\n", double(usage.ru_maxrss) / 1024);
    if (ui.messages > 0)
        std::fprintf(stderr, "%d messages: the measurements are not of the normal path\n", ui.messages);
    return ui.messages > 0 ? 1 : 0;
}
