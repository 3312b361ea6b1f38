#pragma once
// The program's settings: its private settings file (the application title
// followed by ".ini") and the stand-ins for the system profiles and the
// registry, all kept as classic initialisation files in the settings folder.
// Every read takes the default that a missing file or key gives.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

std::string SettingsFileName();   // Application().title + ".ini"
std::string SettingsFolder();     // $XDG_CONFIG_HOME, else $HOME/.config
// Removes what writes of the program's settings files (its own, "win.ini",
// "system.ini" and "registry.ini") left behind when a writer was killed
// during one; called at start. Safe while other programs write them.
void RemoveSettingsLeftovers();
// A bare file name lives in the settings folder; a name with a "/" is a path.
std::string ProfilePath(const std::string& fileName);

// The value's text, whole however long (a path is never cut); the default
// when the key is missing (a present empty value reads as empty).
std::string ReadIniString(const std::string& section, const std::string& key,
                          const std::string& def, const std::string& file);
// The value's leading integer ("215.9" gives 215); the default when the key is
// missing or its value is empty.
std::int32_t ReadIniInt(const std::string& section, const std::string& key, std::int32_t def,
                        const std::string& file);
// The value as a number, rounded halves to even for ReadIniLong. Text that is
// not a number (the empty text too) raises AppError TypeMismatch; a number
// beyond the type raises AppError Overflow.
std::int32_t ReadIniLong(const std::string& section, const std::string& key, std::int32_t def,
                         const std::string& file);
float ReadIniSingle(const std::string& section, const std::string& key, float def,
                    const std::string& file);
double ReadIniDouble(const std::string& section, const std::string& key, double def,
                     const std::string& file);
// The text read, unconverted, with a default of any of these types.
std::string ReadIniValue(const std::string& section, const std::string& key,
                         const std::string& def, const std::string& file);
std::string ReadIniValue(const std::string& section, const std::string& key, std::int32_t def,
                         const std::string& file);
std::string ReadIniValue(const std::string& section, const std::string& key, float def,
                         const std::string& file);
std::string ReadIniValue(const std::string& section, const std::string& key, double def,
                         const std::string& file);
// Non-zero on success, 0 on failure (the file then stays as it was).
int WriteIni(const std::string& section, const std::string& key, const std::string& value,
             const std::string& file);

// Several keys of one section in one replacement of the file: every value is
// written or none (non-zero on success).
int WriteIniValues(const std::string& section, const std::vector<std::pair<std::string, std::string>>& values,
                   const std::string& file);

// "system.ini" and the user's main profile ("win.ini") in the settings folder.
std::string ReadSystemIni(const std::string& section, const std::string& key, const std::string& def);
int WriteSystemIni(const std::string& section, const std::string& key, const std::string& value);
std::string ReadWinIni(const std::string& section, const std::string& key, const std::string& def);
int WriteWinIni(const std::string& section, const std::string& key, const std::string& value);

// Registry text values, kept in "registry.ini" in the settings folder: the
// section is the root's name, "\" and the key path, the key is the value name.
enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users };
std::string RegistryRootName(RegistryRoot root);   // "HKEY_LOCAL_MACHINE", ...
// Empty when the key or the value is missing.
std::string ReadRegistryString(RegistryRoot root, const std::string& keyPath,
                               const std::string& valueName);

// The section names of a file, and the key names of a section, from index 0
// of list, in file order. Returns the count; with none, returns 0 and leaves
// the list as it was. The whole list is limited to 32767 characters (each
// name with a terminating NUL, the list with one more): names beyond are left
// out.
int ReadIniSectionNames(std::vector<std::string>& list, const std::string& file);
int ReadIniKeyNames(const std::string& section, std::vector<std::string>& list,
                    const std::string& file);
