/*
 * Reads and writes text values in classic initialisation files. Each read and write turns its file
 * name into a path through ProfilePath and hands the work to the functions of ProfileFile.h;
 * nothing is kept here between calls. The Long, Single and Double reads turn their default into
 * text, fetch the value through ReadIniString and parse whichever text comes back, so a default
 * and a stored value take the same way. The system, main profile and registry functions are the
 * same calls with a fixed file name.
 */
#include "settings/Settings.h"

#include "settings/ProfileFile.h"
#include "settings/SettingKeys.h"
#include "util/Application.h"
#include "util/NumberText.h"

#include <cstdlib>

namespace {

// Passed as the limit to both the section and the key listing.
constexpr std::size_t NameListBuffer = 32767;

// The classic list fills a buffer of NameListBuffer characters; with no
// names the caller's list stays as it was.
int fillList(std::vector<std::string> names, std::vector<std::string>& list)
{
    // Leaving before the move is what keeps the caller's list, so a caller must go by the count:
    // after a 0 the list may still hold the names of an earlier call.
    if (names.empty())
        return 0;
    list = std::move(names);
    return static_cast<int>(list.size());
}

// The classic reads drop the trailing blanks of a default.
std::string defaultText(std::string def)
{
    // Only blanks go, not tabs: "abc  " gives "abc" and a default of blanks alone gives "". The
    // empty test must come first, as back() on an empty string is undefined.
    while (!def.empty() && def.back() == ' ')
        def.pop_back();
    return def;
}

}

std::string SettingsFileName() { return Application().title + ".ini"; }

std::string SettingsFolder()
{
    // Relative values are to be ignored, as the XDG base directory rules say.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An empty value fails this test too, since its first character is the closing NUL.
    if (config && config[0] == '/')
        return config;
    const char* home = std::getenv("HOME");
    // With HOME unset or empty the result is "./.config", which depends on the working directory.
    return std::string(home && home[0] ? home : ".") + "/.config";
}

std::string ProfilePath(const std::string& fileName)
{
    // A slash anywhere counts: "sub/a.ini" is used as it stands, relative to the working
    // directory, while "a.ini" goes into the settings folder.
    if (fileName.find('/') != std::string::npos)
        return fileName;
    return SettingsFolder() + "/" + fileName;
}

void RemoveSettingsLeftovers()
{
    for (const std::string& file : {SettingsFileName(), std::string(keys::MainProfile),
                                    std::string(keys::SystemProfile), std::string(keys::RegistryProfile)})
        RemoveProfileLeftovers(ProfilePath(file));
}

std::string ReadIniString(const std::string& section, const std::string& key,
                          const std::string& def, const std::string& file)
{
    // Only the default is trimmed; a stored text is returned as ReadProfileValue gives it.
    return ReadProfileValue(ProfilePath(file), section, key).value_or(defaultText(def));
}

std::int32_t ReadIniInt(const std::string& section, const std::string& key, std::int32_t def,
                        const std::string& file)
{
    // Read directly and not through ReadIniString, so that a missing key can be told from a stored
    // text and the default needs no conversion.
    const auto value = ReadProfileValue(ProfilePath(file), section, key);
    // An empty value gives the default too: no writer stores one for a number.
    if (!value || value->empty())
        return def;
    return LeadingInteger(*value);
}

std::int32_t ReadIniLong(const std::string& section, const std::string& key, std::int32_t def,
                         const std::string& file)
{
    // The default stands in for a missing key only. A key that is present but empty hands
    // ParseLong the empty text, which raises an error.
    return ParseLong(ReadIniString(section, key, std::to_string(def), file));
}

float ReadIniSingle(const std::string& section, const std::string& key, float def,
                    const std::string& file)
{
    return ParseSingle(ReadIniString(section, key, SingleText(def), file));
}

double ReadIniDouble(const std::string& section, const std::string& key, double def,
                     const std::string& file)
{
    return ParseNumber(ReadIniString(section, key, DoubleText(def), file));
}

std::string ReadIniValue(const std::string& section, const std::string& key,
                         const std::string& def, const std::string& file)
{
    return ReadIniString(section, key, def, file);
}

std::string ReadIniValue(const std::string& section, const std::string& key, std::int32_t def,
                         const std::string& file)
{
    // The type of the default chooses only how it is written as text; a stored value comes back
    // unparsed.
    return ReadIniString(section, key, std::to_string(def), file);
}

std::string ReadIniValue(const std::string& section, const std::string& key, float def,
                         const std::string& file)
{
    return ReadIniString(section, key, SingleText(def), file);
}

std::string ReadIniValue(const std::string& section, const std::string& key, double def,
                         const std::string& file)
{
    return ReadIniString(section, key, DoubleText(def), file);
}

int WriteIni(const std::string& section, const std::string& key, const std::string& value,
             const std::string& file)
{
    return WriteProfileValue(ProfilePath(file), section, key, value) ? 1 : 0;
}

int WriteIniValues(const std::string& section, const std::vector<std::pair<std::string, std::string>>& values,
                   const std::string& file)
{
    // The edits are gathered first and handed over in one call. Calling WriteIni for each key
    // could leave the earlier keys written when a later one fails.
    std::vector<ProfileEdit> edits;
    for (const auto& [key, value] : values)
        edits.push_back({section, key, value});
    return WriteProfileValues(ProfilePath(file), edits) ? 1 : 0;
}

std::string ReadSystemIni(const std::string& section, const std::string& key, const std::string& def)
{
    return ReadIniString(section, key, def, keys::SystemProfile);
}

int WriteSystemIni(const std::string& section, const std::string& key, const std::string& value)
{
    return WriteIni(section, key, value, keys::SystemProfile);
}

std::string ReadWinIni(const std::string& section, const std::string& key, const std::string& def)
{
    return ReadIniString(section, key, def, keys::MainProfile);
}

int WriteWinIni(const std::string& section, const std::string& key, const std::string& value)
{
    return WriteIni(section, key, value, keys::MainProfile);
}

std::string RegistryRootName(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return "HKEY_CLASSES_ROOT";
    case RegistryRoot::CurrentUser:
        return "HKEY_CURRENT_USER";
    case RegistryRoot::LocalMachine:
        return "HKEY_LOCAL_MACHINE";
    case RegistryRoot::Users:
        return "HKEY_USERS";
    }
    // Reached only by a value outside the four enumerators; ReadRegistryString would then look in
    // a section whose name begins with the backslash.
    return {};
}

std::string ReadRegistryString(RegistryRoot root, const std::string& keyPath,
                               const std::string& valueName)
{
    // LocalMachine with the key path "Software\Demo" reads the section
    // "HKEY_LOCAL_MACHINE\Software\Demo". With an empty default, a missing value and an empty one
    // look alike to the caller.
    return ReadIniString(RegistryRootName(root) + "\\" + keyPath, valueName, "",
                         keys::RegistryProfile);
}

int ReadIniSectionNames(std::vector<std::string>& list, const std::string& file)
{
    return fillList(ProfileSectionNames(ProfilePath(file), NameListBuffer), list);
}

int ReadIniKeyNames(const std::string& section, std::vector<std::string>& list,
                    const std::string& file)
{
    return fillList(ProfileKeyNames(ProfilePath(file), section, NameListBuffer), list);
}
