#include "shell/ToolSwitches.h"

#include "settings/Settings.h"

bool ReadToolSwitch(const char* key) { return ReadIniInt("Tool", key, -1, SettingsFileName()) != 0; }

void WriteToolSwitch(const char* key, bool on) { WriteIni("Tool", key, on ? "-1" : "0", SettingsFileName()); }
