#include "dialogs/HomePage.h"

#include "settings/Settings.h"

std::string HomePageAddress() { return ReadIniString("Help", "HomePageAddress", "", SettingsFileName()); }
