/*
 * Turns entries of the settings catalogue into calls of the settings file's readers and writers.
 * The overload chosen by the entry's type decides which reader converts the value and where the
 * default comes from: the entry itself, or the caller for a computed setting. Nothing is kept
 * between calls.
 */
#include "settings/SettingAccess.h"

namespace {

std::string text(std::string_view view) { return std::string(view); }

}

std::int32_t ReadSetting(const IntSetting& setting, const std::string& file)
{
    return ReadIniInt(text(setting.section), text(setting.key), setting.def, file);
}

std::int32_t ReadSetting(const LongSetting& setting, const std::string& file)
{
    return ReadIniLong(text(setting.section), text(setting.key), setting.def, file);
}

float ReadSetting(const SingleSetting& setting, const std::string& file)
{
    return ReadIniSingle(text(setting.section), text(setting.key), setting.def, file);
}

std::string ReadSetting(const StringSetting& setting, const std::string& file)
{
    return ReadIniString(text(setting.section), text(setting.key), text(setting.def), file);
}

// Has its own name because an overload cannot differ from the float reader below by its return
// type alone. The cast drops the default's fraction, so 209.9 would become 209.
std::int32_t ReadWholeSetting(const NumberSetting& setting, const std::string& file)
{
    return ReadIniInt(text(setting.section), text(setting.key), static_cast<std::int32_t>(setting.def), file);
}

float ReadSetting(const NumberSetting& setting, const std::string& file)
{
    return ReadIniSingle(text(setting.section), text(setting.key), setting.def, file);
}

// The entry carries no default to use here; the caller works it out and passes it in.
std::string ReadSetting(const ComputedSetting<SettingKind::String>& setting, const std::string& def,
                        const std::string& file)
{
    return ReadIniString(text(setting.section), text(setting.key), def, file);
}

float ReadSetting(const ComputedSetting<SettingKind::Single>& setting, float def, const std::string& file)
{
    return ReadIniSingle(text(setting.section), text(setting.key), def, file);
}

// The index in decimal is the key: index 3 reads key "3", with one default for all indexes.
std::string ReadSetting(const NumberedSetting& setting, int index, const std::string& file)
{
    return ReadIniString(text(setting.section), std::to_string(index), text(setting.def), file);
}

int WriteSetting(const NumberedSetting& setting, int index, const std::string& value, const std::string& file)
{
    return WriteIni(text(setting.section), std::to_string(index), value, file);
}

int WriteSettings(const NumberedSetting& setting, const std::vector<std::string>& values,
                  const std::vector<std::pair<std::string, std::string>>& more, const std::string& file)
{
    std::vector<std::pair<std::string, std::string>> all;
    // Keys count from 0 by position: values "a" and "b" give ("0", "a") and ("1", "b"), followed
    // by the further pairs in their order.
    for (std::size_t i = 0; i < values.size(); ++i)
        all.emplace_back(std::to_string(i), values[i]);
    all.insert(all.end(), more.begin(), more.end());
    return WriteIniValues(std::string(setting.section), all, file);
}
