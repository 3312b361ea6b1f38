#pragma once
// The main window's check marks in section "Tool": "-1" on, "0" off, and any
// value but 0 reads as on.

// The switch, on when missing.
bool ReadToolSwitch(const char* key);
void WriteToolSwitch(const char* key, bool on);
