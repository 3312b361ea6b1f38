#pragma once
// The program's command-line text and its splitting.
//
// On Linux the command-line text is the program's arguments (without its own
// name) joined with single blanks. Each program's main calls
// SetCommandLine(JoinArguments(argc, argv)) once at start; tests set it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

const std::string& CommandLine();
void SetCommandLine(const std::string& text);

// argv[1] .. argv[argc - 1] joined with single blanks ("" without arguments).
std::string JoinArguments(int argc, const char* const* argv);
std::string JoinArguments(int argc, char** argv);

// count = 0, then SplitTokens(CommandLine(), " ", count, tokens); returns
// count. Runs of blanks separate, blanks inside double quotes do not, empty
// tokens are never produced, quote characters stay in the tokens.
std::int16_t SplitCommandLine(std::int16_t& count, std::vector<std::string>& tokens);

// count = 0; while the remaining command line is not empty: count + 1, the
// vector regrown to count + 1 elements, tokens[count - 1] =
// CutToken(remaining, blank and tab). Returns count. Two tabs in a row give an
// empty token between them; a leading blank or tab gives an empty first token.
std::int16_t SplitArguments(std::int16_t& count, std::vector<std::string>& tokens);

// The data files a command line names: with "--" first (the desktop entry's
// form, for several files at once), each argument after it is one path;
// every other command line is one path, all its arguments joined with
// single blanks. None when it names none.
inline constexpr const char* FilesOption = "--";
std::vector<std::string> DataFilePaths(int argc, const char* const* argv);

// A command line that starts with "--export" draws a figure into a picture
// file without a window: "--export PICTURE DATAFILE", the data path being
// every argument after the picture's joined with single blanks, as a whole
// command line is one path. Every other command line is one data path.
inline constexpr const char* ExportOption = "--export";

bool IsExportCommand(int argc, const char* const* argv);

// "--export --fit PICTURE DATAFILE" draws the figure fitted to the page.
inline constexpr const char* FitOption = "--fit";

// "--help" or "--version" as the whole command line: the program prints its
// text and ends, without a window and without a display.
inline constexpr const char* HelpOption = "--help";
inline constexpr const char* VersionOption = "--version";
bool IsOnlyOption(int argc, const char* const* argv, const char* option);

struct ExportArguments {
    std::string picture;
    std::string data;
    bool fit = false;
};

// The picture and data paths; none when either is missing or empty.
std::optional<ExportArguments> ParseExportArguments(int argc, const char* const* argv);
