/*
 * Reads settings so that a number that cannot be parsed does not stop a load. The Long, Single and
 * Number reads go through tolerant, which catches the parsing error, adds a record to damaged_ and
 * returns the default; the other reads go straight to the file and record nothing. Records add up
 * over the reader's life, so message is to be called after the last read.
 */
#include "settings/SettingsReader.h"

#include "settings/SettingAccess.h"
#include "util/AppError.h"

SettingsReader::SettingsReader(std::string file) : file_(std::move(file)) {}

template <class Key, class Read>
auto SettingsReader::tolerant(const Key& setting, Read read)
{
    try {
        return read();
    } catch (const AppError& error) {
        // Errors of other kinds are passed on to the caller.
        if (error.number() != err::TypeMismatch && error.number() != err::Overflow)
            throw;
        const std::string section(setting.section);
        const std::string key(setting.key);
        // The text is fetched again as a plain string, which involves no number parsing.
        damaged_.push_back({section, key, ReadIniString(section, key, "", file_), DefaultText(setting)});
        // The cast gives both returns one type, as the deduced return type requires.
        return decltype(read())(setting.def);
    }
}

std::int32_t SettingsReader::read(const IntSetting& setting) { return ReadSetting(setting, file_); }

std::int32_t SettingsReader::read(const LongSetting& setting)
{
    return tolerant(setting, [&] { return ReadSetting(setting, file_); });
}

float SettingsReader::read(const SingleSetting& setting)
{
    return tolerant(setting, [&] { return ReadSetting(setting, file_); });
}

std::string SettingsReader::read(const StringSetting& setting) { return ReadSetting(setting, file_); }

float SettingsReader::read(const NumberSetting& setting)
{
    return tolerant(setting, [&] { return ReadSetting(setting, file_); });
}

std::int32_t SettingsReader::readWhole(const NumberSetting& setting) { return ReadWholeSetting(setting, file_); }

std::string SettingsReader::message() const
{
    std::string text;
    for (const auto& damage : damaged_) {
        if (!text.empty())
            text += "\n";
        text += "The setting \"" + damage.key + "\" in section [" + damage.section + "] of "
            + ProfilePath(file_) + " holds \"" + damage.stored
            + "\", which cannot be read as a number; " + damage.used + " is used in its place.";
    }
    return text;
}

PaperMillimetres SoundPaper(std::int32_t width, std::int32_t height)
{
    // One bad side replaces both, so that a stored side is not paired with a default one: 200 x 0
    // gives 210 x 297.
    if (width <= 0 || height <= 0)
        return {static_cast<std::int32_t>(keys::Width.def), static_cast<std::int32_t>(keys::Height.def)};
    return {width, height};
}
