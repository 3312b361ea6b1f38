#pragma once
// The writes of one command, each through WriteSetting, in the order they
// are made; it counts those that fail, so that the command can say so.
#include "settings/SettingAccess.h"

#include <string>
#include <utility>
#include <vector>

class SettingsWriter {
public:
    template <class Key>
    void put(const Key& setting, const std::string& value)
    {
        if (WriteSetting(setting, value) == 0)
            ++failed_;
    }
    void put(const NumberedSetting& setting, int index, const std::string& value)
    {
        if (WriteSetting(setting, index, value) == 0)
            ++failed_;
    }
    // The numbered keys and further keys of their section, all or none.
    void put(const NumberedSetting& setting, const std::vector<std::string>& values,
             const std::vector<std::pair<std::string, std::string>>& more)
    {
        if (WriteSettings(setting, values, more) == 0)
            ++failed_;
    }
    int failed() const { return failed_; }
    // What to tell the user when a write failed.
    static std::string failureMessage(const std::string& file = SettingsFileName())
    {
        return "The settings could not be saved in " + ProfilePath(file)
            + ". Check that the file and its folder may be written.";
    }

private:
    int failed_ = 0;
};
