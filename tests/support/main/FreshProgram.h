#pragma once
// Each test runs as a program of its own: its title, no command line, and no
// settings file before or after it.
#include "settings/Settings.h"
#include "util/Application.h"
#include "util/CommandLine.h"

#include <cstdio>

class FreshProgram {
public:
    explicit FreshProgram(const char* title, int revision = 1)
    {
        SetApplication({title, 3, 1, revision, ".", {}});
        SetCommandLine("");
        removeSettings();
    }
    ~FreshProgram() { removeSettings(); }
    FreshProgram(const FreshProgram&) = delete;
    FreshProgram& operator=(const FreshProgram&) = delete;

    static void removeSettings() { std::remove(ProfilePath(SettingsFileName()).c_str()); }
};
