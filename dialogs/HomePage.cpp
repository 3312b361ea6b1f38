#include "dialogs/HomePage.h"

#include "settings/SettingKeys.h"

std::string HomePageAddress() { return ReadSetting(keys::HomePageAddress); }
