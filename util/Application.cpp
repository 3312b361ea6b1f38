/*
 * Keeps the program's identity in one record shared by the whole process, and builds title and
 * version texts. Application returns a reference to that record, so later changes show through it.
 */
#include "util/Application.h"

namespace {
ApplicationInfo& info()
{
    // Built on the first call; until SetApplication runs, readers get "plot" and version 0.0.0.
    static ApplicationInfo app{"plot", 0, 0, 0, ".", {}};
    return app;
}
}

const ApplicationInfo& Application() { return info(); }

void SetApplication(const ApplicationInfo& app) { info() = app; }

void SetHelpFile(const std::string& path) { info().helpFile = path; }

std::string ProductLine(const ApplicationInfo& app) { return app.title + " - " + app.product; }

std::string VersionLine(const ApplicationInfo& app)
{
    return "Version " + std::to_string(app.major) + "." + std::to_string(app.minor) + " Rev."
        + std::to_string(app.revision);
}

std::string VersionTitle()
{
    const auto& app = info();
    return app.title + " Ver." + std::to_string(app.major) + "." + std::to_string(app.minor)
        + " Rev." + std::to_string(app.revision);
}
