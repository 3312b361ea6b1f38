/*
 * Gives the defaults of catalogue entries as text and picks the section that holds a device's
 * papers. A device name serves as its own section name unless the file form could not hold it or
 * the program uses that section itself; then an escaped name under "Papers/" takes its place.
 */
#include "settings/SettingKeys.h"

#include "util/NumberText.h"

#include <algorithm>

namespace {

std::string text(std::string_view view) { return std::string(view); }

}

std::string DefaultText(const IntSetting& setting) { return std::to_string(setting.def); }
std::string DefaultText(const LongSetting& setting) { return std::to_string(setting.def); }
std::string DefaultText(const SingleSetting& setting) { return SingleText(setting.def); }
std::string DefaultText(const StringSetting& setting) { return text(setting.def); }
std::string DefaultText(const NumberSetting& setting) { return SingleText(setting.def); }

namespace {

bool sameAsciiName(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The sizes are compared first, as std::equal would otherwise read past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
        return lower(x) == lower(y);
    });
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Refuses the same names as storableName in settings/ProfileText.cpp, and the program's own
// sections in any ASCII case; keep the two in step.
bool sectionNameAsItStands(std::string_view name)
{
    if (name.empty() || isBlank(name.front()) || isBlank(name.back()))
        return false;
    for (const char c : name) {
        if (c == ']' || c == '=' || c == '\r' || c == '\n' || c == '\0')
            return false;
    }
    return std::none_of(sections::All.begin(), sections::All.end(),
                        [&](std::string_view own) { return sameAsciiName(own, name); });
}

}

std::string PaperCacheSection(std::string_view deviceName)
{
    if (sectionNameAsItStands(deviceName))
        return std::string(deviceName);
    std::string section = "Papers/";
    for (const char c : deviceName) {
        const auto byte = static_cast<unsigned char>(c);
        // The percent sign is escaped too, so that different escaped names stay different. "A]1"
        // becomes "Papers/A%5D1"; bytes from 0x80 up pass unchanged.
        if (c == '%' || c == ']' || c == '=' || byte <= 0x20 || byte == 0x7F) {
            static constexpr char hex[] = "0123456789ABCDEF";
            section += '%';
            section += hex[byte >> 4];
            section += hex[byte & 0xF];
        } else {
            section += c;
        }
    }
    return section;
}
