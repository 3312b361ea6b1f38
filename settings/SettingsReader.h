#pragma once
// Reads for a drawing or a dialog's load, where one damaged value must not
// stop the rest: a numeric key whose stored text cannot be read as a number
// of its kind reads as the catalogue's default and is noted, so that one
// message can name every such key. The file is left as it is.
#include "settings/SettingKeys.h"
#include "settings/Settings.h"

#include <cstdint>
#include <string>
#include <vector>

struct DamagedSetting {
    std::string section;
    std::string key;
    std::string stored;   // the text in the file
    std::string used;     // the default read in its place
};

class SettingsReader {
public:
    explicit SettingsReader(std::string file = SettingsFileName());

    std::int32_t read(const IntSetting& setting);
    std::int32_t read(const LongSetting& setting);
    float read(const SingleSetting& setting);
    std::string read(const StringSetting& setting);
    float read(const NumberSetting& setting);
    std::int32_t readWhole(const NumberSetting& setting);

    const std::vector<DamagedSetting>& damaged() const { return damaged_; }
    // One line for each damaged key, naming it and the file; empty when
    // every read was sound.
    std::string message() const;

private:
    template <class Key, class Read>
    auto tolerant(const Key& setting, Read read);

    std::string file_;
    std::vector<DamagedSetting> damaged_;
};

// The figure paper of section "Obj", in whole millimetres. A side of no
// length (older versions stored 0 x 0 for the C, D and E sheets) or less
// leaves no page: both sides then take the default page's.
struct PaperMillimetres {
    std::int32_t width;
    std::int32_t height;
};
PaperMillimetres SoundPaper(std::int32_t width, std::int32_t height);
