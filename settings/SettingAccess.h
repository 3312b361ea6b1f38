#pragma once
// Reads and writes of a key of the catalogue (SettingKeys.h) through the
// settings file's readers and writer (Settings.h).
#include "settings/SettingKeys.h"
#include "settings/Settings.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Reads through Settings.h with the catalogue's default, from the program's
// settings file unless another is named. Long and Single raise the
// conversion errors of their readers on a value that is not a number.
std::int32_t ReadSetting(const IntSetting& setting, const std::string& file = SettingsFileName());
std::int32_t ReadSetting(const LongSetting& setting, const std::string& file = SettingsFileName());
float ReadSetting(const SingleSetting& setting, const std::string& file = SettingsFileName());
std::string ReadSetting(const StringSetting& setting, const std::string& file = SettingsFileName());
// A paper length as the drawing reads it: whole millimetres.
std::int32_t ReadWholeSetting(const NumberSetting& setting, const std::string& file = SettingsFileName());
// A paper length as the options dialog reads it.
float ReadSetting(const NumberSetting& setting, const std::string& file = SettingsFileName());
std::string ReadSetting(const ComputedSetting<SettingKind::String>& setting, const std::string& def,
                        const std::string& file = SettingsFileName());
float ReadSetting(const ComputedSetting<SettingKind::Single>& setting, float def,
                  const std::string& file = SettingsFileName());
std::string ReadSetting(const NumberedSetting& setting, int index, const std::string& file = SettingsFileName());

// WriteIni of the text under the key: non-zero on success, 0 on failure.
template <class Key>
int WriteSetting(const Key& setting, const std::string& value, const std::string& file = SettingsFileName())
{
    return WriteIni(std::string(setting.section), std::string(setting.key), value, file);
}
int WriteSetting(const NumberedSetting& setting, int index, const std::string& value,
                 const std::string& file = SettingsFileName());
// Keys "0".. of the numbered setting with the values, and further keys of its
// section, in one write of the file: all of them or none.
int WriteSettings(const NumberedSetting& setting, const std::vector<std::string>& values,
                  const std::vector<std::pair<std::string, std::string>>& more = {},
                  const std::string& file = SettingsFileName());
