#pragma once
// Every run of a program built on the template begins here.
#include <QStringList>

#include <string>
#include <vector>

struct ApplicationInfo;
class MainWindow;
namespace platform { class SingleInstance; }

// "--help" and "--version" print their text and return 0; a start that
// needs a window returns 1 after one line on the standard error stream when
// there is no display. Ends a second instance after bringing the first one's main window to the
// front, refuses hosts older than version 4, sets the help file and shows the
// main window. Returns the program's exit code.
int Main(int argc, char** argv, const ApplicationInfo& identity);

// From now on a later instance's request brings the window to the front and
// opens the files it hands over.
void AnswerLaterInstances(platform::SingleInstance& instance, MainWindow& window);

// The paths made absolute against the current folder.
QStringList AbsolutePaths(const std::vector<std::string>& paths);

// Loads the main window and runs the program until the window is closed,
// also when that happens during the load. Returns the exit code.
int RunMainWindow(MainWindow& window);

// The command line's summary on the standard output, for --help.
void PrintHelp(const ApplicationInfo& identity);

// The host's version as a number (major + minor / 100); the message and false
// when it is below 4.
bool CheckHostVersion();

// The help page: the application title and ".html" in the program's
// directory (a build), else in the title's folder of the data directory
// beside it (<prefix>/share/<title>/ for <prefix>/bin), else in that folder
// of any XDG data directory. The first when none exists.
std::string HelpFilePath();
