/*
 * Holds the command line as one shared text and takes arguments apart in two ways. The Split
 * functions read the stored text, so SetCommandLine has to run before them, while the path and
 * export functions work directly on argc and argv and leave that text alone.
 */
#include "util/CommandLine.h"

#include "util/AppError.h"
#include "util/Tokens.h"

#include <limits>
#include <string_view>

namespace {
std::string& commandLineText()
{
    static std::string text;
    return text;
}
}

const std::string& CommandLine() { return commandLineText(); }

void SetCommandLine(const std::string& text) { commandLineText() = text; }

std::string JoinArguments(int argc, const char* const* argv)
{
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            text += ' ';
        if (argv[i])
            text += argv[i];
    }
    return text;
}

std::string JoinArguments(int argc, char** argv)
{
    return JoinArguments(argc, const_cast<const char* const*>(argv));
}

std::int16_t SplitCommandLine(std::int16_t& count, std::vector<std::string>& tokens)
{
    count = 0;
    SplitTokens(CommandLine(), " ", count, tokens);
    return count;
}

std::int16_t SplitArguments(std::int16_t& count, std::vector<std::string>& tokens)
{
    // With an empty command line the loop does not run, and tokens stays as the caller passed it.
    count = 0;
    std::string remaining = CommandLine();
    while (!remaining.empty()) {
        // Tested before the increment, since a 16-bit count cannot go past 32767.
        if (count == std::numeric_limits<std::int16_t>::max())
            throw AppError(err::Overflow, "too many arguments");
        ++count;
        tokens.resize(static_cast<std::size_t>(count) + 1);
        tokens[static_cast<std::size_t>(count) - 1] = CutToken(remaining, " \t");
    }
    return count;
}

std::vector<std::string> DataFilePaths(int argc, const char* const* argv)
{
    std::vector<std::string> paths;
    // "--" followed by a.txt and b.txt gives two paths; the arguments my and data.txt without it
    // give the single path "my data.txt".
    if (argc > 1 && argv[1] && std::string_view(argv[1]) == FilesOption) {
        for (int i = 2; i < argc; ++i) {
            if (argv[i] && argv[i][0])
                paths.emplace_back(argv[i]);
        }
    } else if (const std::string joined = JoinArguments(argc, argv); !joined.empty()) {
        paths.push_back(joined);
    }
    return paths;
}

bool IsExportCommand(int argc, const char* const* argv)
{
    return argc > 1 && argv[1] && std::string_view(argv[1]) == ExportOption;
}

bool IsOnlyOption(int argc, const char* const* argv, const char* option)
{
    return argc == 2 && argv[1] && std::string_view(argv[1]) == option;
}

std::optional<ExportArguments> ParseExportArguments(int argc, const char* const* argv)
{
    if (!IsExportCommand(argc, argv))
        return std::nullopt;
    const bool fit = argc > 2 && argv[2] && std::string_view(argv[2]) == FitOption;
    const int first = fit ? 3 : 2;   // the picture's argument
    // The picture and at least one data argument must follow the options: argc is at least 4
    // without "--fit" and 5 with it.
    if (argc < first + 2 || !argv[first])
        return std::nullopt;
    // JoinArguments skips element 0, so starting the array at the picture puts it in the program
    // name's place and joins only what follows it.
    ExportArguments arguments{argv[first], JoinArguments(argc - first, argv + first), fit};
    if (arguments.picture.empty() || arguments.data.empty())
        return std::nullopt;
    return arguments;
}
