#include "util/SystemFolders.h"

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace {

constexpr std::size_t MaximumPathLength = 144;   // the classic buffer of 145 with its NUL

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string limited(std::string path)
{
    return path.size() > MaximumPathLength ? std::string() : path;
}

bool isDirectory(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The settings folder's rule (settings/Settings.cpp, SettingsFolder): an
// absolute $XDG_CONFIG_HOME (a relative one is ignored, as the XDG base
// directory rules say), else $HOME/.config, else ./.config.
std::string configHome()
{
    const std::string config = environment("XDG_CONFIG_HOME");
    if (!config.empty() && config[0] == '/')
        return withoutTrailingSlash(config);
    const std::string home = environment("HOME");
    return (home.empty() ? std::string(".") : home) + "/.config";
}

const char* multiarchTriplet()
{
#if defined(__x86_64__) && defined(__ILP32__)
    return "x86_64-linux-gnux32";
#elif defined(__x86_64__)
    return "x86_64-linux-gnu";
#elif defined(__aarch64__)
    return "aarch64-linux-gnu";
#elif defined(__i386__)
    return "i386-linux-gnu";
#elif defined(__arm__) && defined(__ARM_PCS_VFP)
    return "arm-linux-gnueabihf";
#elif defined(__arm__)
    return "arm-linux-gnueabi";
#elif defined(__powerpc64__) && defined(__LITTLE_ENDIAN__)
    return "powerpc64le-linux-gnu";
#elif defined(__s390x__)
    return "s390x-linux-gnu";
#elif defined(__riscv) && __riscv_xlen == 64
    return "riscv64-linux-gnu";
#else
    return nullptr;
#endif
}

// The value of a line KEY="value" of user-dirs.dirs, "$HOME" expanded and
// backslash escapes resolved; empty when the line is not of that form.
std::string userDirValue(const std::string& line, const std::string& key)
{
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line.compare(i, key.size(), key) != 0)
        return {};
    i = line.find_first_not_of(" \t", i + key.size());
    if (i == std::string::npos || line[i] != '=')
        return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line[i] != '"')
        return {};
    std::string value;
    for (++i; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size())
            ++i;
        value += line[i];
    }
    if (i >= line.size())
        return {};   // no closing quote
    if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
        value = environment("HOME") + value.substr(5);
    else if (value.empty() || value[0] != '/')
        return {};   // only "$HOME/..." and absolute paths are valid
    return withoutTrailingSlash(value);
}

}

std::string WindowsDirectory()
{
    return limited(configHome());
}

std::string SystemDirectory()
{
    if (const char* triplet = multiarchTriplet()) {
        const std::string path = std::string("/usr/lib/") + triplet;
        if (isDirectory(path))
            return limited(path);
    }
    return "/usr/lib";
}

std::string DesktopFolder(const void* /*owner*/)
{
    std::ifstream file(configHome() + "/user-dirs.dirs");
    std::string line;
    std::string desktop;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string value = userDirValue(line, "XDG_DESKTOP_DIR");
        if (!value.empty())
            desktop = value;   // the last valid line wins, as with the shell's sourcing
    }
    if (desktop.empty())
        desktop = withoutTrailingSlash(environment("HOME")) + "/Desktop";
    return desktop;
}
