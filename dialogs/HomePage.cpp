/*
 * Fetches the home page address through ReadSetting on each call, keeping no copy.
 */
#include "dialogs/HomePage.h"

#include "settings/SettingAccess.h"

std::string HomePageAddress() { return ReadSetting(keys::HomePageAddress); }
