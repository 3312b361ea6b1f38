// limits_bench: makes the hostile files the program must survive in a
// private folder and measures how it answers each, every case in a process
// of its own: the time until the program has answered (a message or a
// figure) and the peak memory of that process.
//
//   limits_bench [--keep FOLDER]
//
// The data files are opened as a file dropped on the main window is; the
// settings files are the program's own while its main window starts.
#include "BenchHost.h"

#include "settings/Settings.h"
#include "shell/MainWindow.h"
#include "util/Application.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// The corners of a 1000 by 1000 square, numbered from 1, and two triangles that share the diagonal
// from node 1 to node 3.
const char* const Square = "4\n1 0 0\n2 1000 0\n3 1000 1000\n4 0 1000\n2\n1 1 2 3\n2 1 3 4\n";

// make runs in the parent and run in the forked child, so the two share only the files in the
// folder, and run's string is all that comes back.
struct Case {
    std::string name;
    std::function<void(const std::string& folder)> make;   // before the clock starts
    std::function<std::string(const std::string& folder)> run;   // the program's answer
};

// Writes whole blocks until at least the asked bytes are out, so the file may end a little over. A
// piece of 10 bytes gives blocks of 1048580, and 100 MB takes 100 of them, 104858000 bytes. The
// piece must not be empty, or the block would never fill.
void writeRepeated(std::ofstream& out, const std::string& piece, std::uint64_t bytes)
{
    std::string block;
    while (block.size() < (1u << 20))
        block += piece;
    for (std::uint64_t done = 0; done < bytes; done += block.size())
        out << block;
}

std::string dataPath(const std::string& folder) { return folder + "/data.dat"; }
// The config folder here must stay the one main puts in XDG_CONFIG_HOME.
std::string settingsPath(const std::string& folder) { return folder + "/config/limits.ini"; }

// The answer to a dropped file: the messages shown, or the figure drawn.
std::string openData(const std::string& folder)
{
    // Made before the window, so that it takes the messages of loading too and outlives the
    // window.
    bench::BenchUi ui;
    MainWindow window;
    window.load();
    window.openDroppedFiles({QString::fromStdString(dataPath(folder))});
    // A message outranks a figure: one message is the answer even when a figure is active.
    return ui.messages ? "a message" : window.activeFigure() ? "the figure" : "nothing";
}

// The folder goes unused because the settings are found through the environment and application
// name set in main.
std::string startUp(const std::string&)
{
    bench::BenchUi ui;
    MainWindow window;
    window.load();
    std::vector<std::string> sections;
    const int count = ReadIniSectionNames(sections, SettingsFileName());
    return "started, " + std::to_string(count) + " section names listed";
}

// Replaces the small settings file main wrote. The real sections come last, behind all the junk.
void settingsFile(const std::string& folder, const std::string& junk, std::uint64_t bytes)
{
    QDir().mkpath(QString::fromStdString(folder + "/config"));
    std::ofstream out(settingsPath(folder), std::ios::binary);
    writeRepeated(out, junk, bytes);
    out << "[Tool]\nPause=0\n[Obj]\nGridX=5\n";
}

std::vector<Case> cases()
{
    return {
        {"data file of 2 GB (a mesh, then nothing)",
         [](const std::string& f) {
             std::ofstream(dataPath(f), std::ios::binary) << Square;
             // Lengthens the file without writing the rest, which reads as zero bytes. The stream
             // above is a temporary, closed at the end of its statement, so the mesh is already on
             // disk here.
             truncate(dataPath(f).c_str(), 2ll << 30);
         },
         openData},
        {"data file of 255 MB (notes, then a mesh)",
         [](const std::string& f) {
             std::ofstream out(dataPath(f), std::ios::binary);
             writeRepeated(out, "# a note that only makes the file long\n", 255ull << 20);
             out << Square;
         },
         openData},
        {"data file with a line of 100 MB (blanks, then a mesh)",
         [](const std::string& f) {
             std::ofstream out(dataPath(f), std::ios::binary);
             writeRepeated(out, "        ", 100ull << 20);
             // The same mesh as Square with commas for line breaks, so that blanks and numbers
             // stay on one line.
             out << "4,1,0,0,2,1000,0,3,1000,1000,4,0,1000,2,1,1,2,3,2,1,3,4\n";
         },
         openData},
        {"data file of a 100 MB number",
         [](const std::string& f) {
             std::ofstream out(dataPath(f), std::ios::binary);
             // No separator or line break is written, so the whole file is one run of digits.
             writeRepeated(out, "1111111111", 100ull << 20);
         },
         openData},
        {"settings file of 50 MB", [](const std::string& f) { settingsFile(f, "[Junk]\nKey=a value of no use\n", 50ull << 20); },
         startUp},
        {"settings file of 61 MB, 5.8 million empty sections",
         [](const std::string& f) {
             QDir().mkpath(QString::fromStdString(f + "/config"));
             std::ofstream out(settingsPath(f), std::ios::binary);
             std::string text;
             // Every section has its own name and no keys.
             for (int i = 0; i < 5800000; ++i)
                 text += "[S" + std::to_string(i) + "]\n";
             out << text << "[Tool]\nPause=0\n";
         },
         startUp},
        {"settings file of 100 000 sections",
         [](const std::string& f) {
             QDir().mkpath(QString::fromStdString(f + "/config"));
             std::ofstream out(settingsPath(f), std::ios::binary);
             for (int i = 0; i < 100000; ++i)
                 out << "[Section" << i << "]\nKey=1\n";
             out << "[Tool]\nPause=0\n";
         },
         startUp},
    };
}

}

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir temporary;
    std::string folder = temporary.path().toStdString();
    if (argc == 3 && std::string(argv[1]) == "--keep") {
        folder = argv[2];
        QDir().mkpath(QString::fromStdString(folder));
    }
    // Set before any fork, so that each child inherits it.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder + "/config"));
    SetApplication({"limits", 3, 1, 0, {}, {}});

    std::printf("%-52s %9s %9s  %s\n", "case", "time", "peak", "answer");
    for (const Case& c : cases()) {
        // Leaves nothing of the case before, such as its large data file.
        QDir(QString::fromStdString(folder)).removeRecursively();
        QDir().mkpath(QString::fromStdString(folder + "/config"));
        // No pause between the drawing's steps, as in a settings file of the user's.
        std::ofstream(settingsPath(folder), std::ios::binary) << "[Tool]\nPause=0\n";
        c.make(folder);
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return 1;
        const auto start = std::chrono::steady_clock::now();
        // The QApplication is made only in the child, after the fork, so each case starts with a
        // new one and the parent never holds any.
        const pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            QApplication app(argc, argv);
            const std::string answer = c.run(folder);
            if (write(pipeEnds[1], answer.data(), answer.size()) < 0)
                _exit(2);
            // Ends without flushing stdio, so a table heading still buffered at the fork is not
            // printed a second time by the child.
            _exit(0);
        }
        // With the parent's writing end closed, the read below returns 0 if the child dies without
        // an answer, instead of waiting forever.
        close(pipeEnds[1]);
        char answer[256] = {};
        // Leaves the last byte zero, so the answer is a terminated string, cut at 255 characters.
        const auto got = read(pipeEnds[0], answer, sizeof answer - 1);
        close(pipeEnds[0]);
        int status = 0;
        rusage usage {};
        // Gives the usage of this one child, where RUSAGE_CHILDREN would give the largest peak of
        // all cases so far. The clock is read after it, so the time also covers the child's start
        // and end.
        wait4(child, &status, 0, &usage);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-52s %7.2f s %6ld MB  %s\n", c.name.c_str(), seconds, usage.ru_maxrss / 1024,
                    got > 0 ? answer : "(no answer)");
        std::fflush(stdout);
    }
    QDir(QString::fromStdString(folder)).removeRecursively();
    return 0;
}
