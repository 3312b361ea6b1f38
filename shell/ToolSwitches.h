#pragma once
// The main window's check marks in section "Tool": "-1" on, "0" off, and any
// value but 0 reads as on.
#include "settings/SettingKeys.h"

bool ReadToolSwitch(const IntSetting& setting);
void WriteToolSwitch(const IntSetting& setting, bool on);
