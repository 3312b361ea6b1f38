/*
 * Turns on/off switches into integer settings and back; nonzero reads as on.
 */
#include "settings/SettingAccess.h"
#include "shell/ToolSwitches.h"

bool ReadToolSwitch(const IntSetting& setting) { return ReadSetting(setting) != 0; }

void WriteToolSwitch(const IntSetting& setting, bool on) { WriteSetting(setting, SwitchText(on)); }
