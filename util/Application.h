#pragma once
// The running program's identity: each program's main fills it once at start.
#include <string>

struct ApplicationInfo {
    std::string title;        // the application title; names the settings and help files
    int major = 0;
    int minor = 0;
    int revision = 0;
    std::string directory;    // folder of the executable
    std::string helpFile;     // set at program start
    // The version information the About box shows.
    std::string product{};    // what the program is, after its title
    std::string comments{};
    std::string trademarks = "Copyright (C)";
    std::string rightsHolder = "The plot template authors";
    std::string company = "Plot template";
};

const ApplicationInfo& Application();
void SetApplication(const ApplicationInfo& info);
void SetHelpFile(const std::string& path);

// title + " Ver." + major + "." + minor + " Rev." + revision
std::string VersionTitle();

// The About box's two lines of the program: title + " - " + product, and
// "Version " + major + "." + minor + " Rev." + revision.
std::string ProductLine(const ApplicationInfo& app);
std::string VersionLine(const ApplicationInfo& app);
