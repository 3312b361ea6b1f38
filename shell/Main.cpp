#include "shell/Main.h"

#include "platform/Display.h"
#include "platform/Fonts.h"
#include "platform/Guard.h"
#include "platform/ExtensionIcons.h"
#include "platform/ProgramIcon.h"
#include "platform/SingleInstance.h"
#include "platform/Ui.h"
#include "settings/Settings.h"
#include "shell/CommandLineExport.h"
#include "shell/MainWindow.h"
#include "util/AppError.h"
#include "util/Application.h"
#include "util/CommandLine.h"
#include "util/NumberText.h"
#include "util/Versions.h"

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <optional>

bool CheckHostVersion()
{
    double version = 0;
    try {
        version = ParseNumber(WindowsVersion());
    } catch (const AppError&) {
        version = 0;
    }
    if (version >= 4)
        return true;
    platform::Notice("Use on Windows 95 or later.", VersionTitle());
    return false;
}

void AnswerLaterInstances(platform::SingleInstance& instance, MainWindow& window)
{
    QObject::connect(&instance, &platform::SingleInstance::activationRequested, &window,
                     &MainWindow::openHandedFiles);
}

QStringList AbsolutePaths(const std::vector<std::string>& paths)
{
    QStringList absolute;
    for (const std::string& path : paths)
        absolute << QFileInfo(QString::fromStdString(path)).absoluteFilePath();
    return absolute;
}

std::string HelpFilePath()
{
    const std::string& title = Application().title;
    const std::string page = title + ".html";
    const std::string beside = Application().directory + "/" + page;
    const std::string installed = Application().directory + "/" PT_DATA_FROM_BIN "/" + title + "/" + page;
    for (const std::string& path : {beside, installed}) {
        if (QFileInfo(QString::fromStdString(path)).isFile())
            return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
    }
    const QString shared = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                  QString::fromStdString(title + "/" + page));
    return shared.isEmpty() ? beside : shared.toStdString();
}

void PrintHelp(const ApplicationInfo& identity)
{
    const char* name = identity.title.c_str();
    std::printf("usage: %s [DATAFILE]\n"
                "       %s --export [--fit] PICTURE DATAFILE\n"
                "       %s --help | --version\n"
                "Opens DATAFILE in a figure window; the whole command line, blanks and all,\n"
                "is one path. --export draws its figure into PICTURE (.png, .svg or .pdf) as\n"
                "the current printer would print it, without a window or a display; --fit\n"
                "fills the page with it, as Tool > Fit does, and changes no setting.\n"
                "Exit codes: 0 done; 1 the data file or the picture failed, or no display;\n"
                "2 an --export argument missing or a picture type not offered.\n"
                "Settings: ~/.config/%s.ini ($XDG_CONFIG_HOME). See man %s.\n",
                name, name, name, name, name);
}

int Main(int argc, char** argv, const ApplicationInfo& identity)
{
    // Text only: no window, no display and no QApplication needed.
    if (IsOnlyOption(argc, argv, HelpOption)) {
        PrintHelp(identity);
        return 0;
    }
    if (IsOnlyOption(argc, argv, VersionOption)) {
        std::printf("%s\n%s\n", ProductLine(identity).c_str(), VersionLine(identity).c_str());
        return 0;
    }
    const bool exporting = IsExportCommand(argc, argv);
    // Qt aborts a program that finds no display; one line says why instead.
    if (!exporting) {
        if (const std::optional<std::string> missing = platform::MissingDisplay()) {
            std::fprintf(stderr, "%s: %s\n", identity.title.c_str(), missing->c_str());
            return 1;
        }
    }
    // An export opens no window, also where there is no display at all.
    if (exporting)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ApplicationInfo info = identity;
    info.directory = QCoreApplication::applicationDirPath().toStdString();
    SetApplication(info);
    SetCommandLine(JoinArguments(argc, argv));
    QApplication::setApplicationName(QString::fromStdString(info.title));
    QApplication::setApplicationVersion(QString::fromStdString(
        std::to_string(info.major) + "." + std::to_string(info.minor) + "." + std::to_string(info.revision)));
    // The desktop entry's name ties the windows to it (their icon in task
    // bars, the Wayland application id).
    QApplication::setDesktopFileName(QString::fromStdString(info.title));
    QApplication::setWindowIcon(platform::ProgramIcon());
    platform::UseExtensionIconStyle();

    if (exporting) {
        platform::RegisterFontSubstitutes();
        return ExportFromCommandLine(argc, argv);
    }

    // A later instance hands its files to the running one, which opens them;
    // they are made absolute here, where the relative ones were meant.
    const std::vector<std::string> files = DataFilePaths(argc, argv);
    const QStringList handed = AbsolutePaths(files);
    platform::SingleInstance instance(QString::fromStdString(VersionTitle()));
    if (instance.askRunningInstance(handed))
        return 0;
    if (!CheckHostVersion())
        return 0;
    SetHelpFile(HelpFilePath());
    platform::RegisterFontSubstitutes();
    // Another instance started at the same moment may have taken the name
    // since: it is asked to come to the front, given a moment to listen.
    if (!instance.listen()) {
        instance.askRunningInstance(handed, 3000);
        return 0;
    }
    RemoveSettingsLeftovers();   // this is the only instance now

    // A main window that cannot be made (a command-state table naming an
    // action that is not there) says why and ends the program.
    std::optional<MainWindow> window;
    if (!Guarded([&] { window.emplace(); }))
        return 1;
    window->setStartFiles(files);
    AnswerLaterInstances(instance, *window);
    return RunMainWindow(*window);
}

int RunMainWindow(MainWindow& window)
{
    window.load();
    // The figure named on the command line is drawn inside the load, and
    // its pauses let the user close the window before any event loop runs
    // that the close could end.
    if (window.unloaded())
        return 0;
    return QApplication::exec();
}
