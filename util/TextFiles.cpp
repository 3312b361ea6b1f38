#include "util/TextFiles.h"

#include "util/AppError.h"
#include "util/Tokens.h"
#include "util/Trimming.h"

#include <fstream>

namespace {

// Reads one line up to its end (LF, CR LF or CR); false at the end of the file
// (when not even an empty line is left) or on a read error.
bool readLine(std::ifstream& file, std::string& line)
{
    line.clear();
    if (!file.good() || file.peek() == std::ifstream::traits_type::eof())
        return false;
    for (;;) {
        const int c = file.get();
        if (c == std::ifstream::traits_type::eof())
            return !file.bad();
        if (c == '\n')
            return true;
        if (c == '\r') {
            if (file.peek() == '\n')
                file.get();
            return true;
        }
        line += static_cast<char>(c);
    }
}

std::string nextLine(std::ifstream& file)
{
    std::string line;
    if (!readLine(file, line))
        throw AppError(err::InputPastEnd, "input past end of file");
    return line;
}

}

int CountFirstLineFields(const std::string& path)
{
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file.is_open())
            return -1;
        std::string line = nextLine(file);
        int count = 0;
        while (GetToken(line) != " ")
            ++count;
        return count;
    } catch (...) {
        return -1;
    }
}

int CountDataLines(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        throw AppError(err::FileNotFound, "file not found: " + path);
    const std::string first = nextLine(file);
    if (TrimSpaces(first).empty() || first.find(',') != std::string::npos)
        return 0;
    int count = 0;
    while (nextLine(file).find(',') != std::string::npos)
        ++count;
    return count;
}
