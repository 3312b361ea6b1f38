/*
 * Open, save and draw calls are counted in one shared record, then passed to the function a test
 * has set there, if any. The record outlives a test, so counts and functions carry over until
 * ResetHooks().
 */
#include "TestHooks.h"

#include "engine/AppHooks.h"
#include "engine/MeasuringSurface.h"

#include <fstream>
#include <sstream>

TestHooks& Hooks()
{
    static TestHooks hooks;
    return hooks;
}

void ResetHooks() { Hooks() = TestHooks{}; }

void AppOpenFile(const std::string& path)
{
    auto& hooks = Hooks();
    ++hooks.opens;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Stored before the open hook runs, so the hook can already use it.
    hooks.lastOpened = text.str();
    if (hooks.open)
        hooks.open(path);
}

void AppSaveFile(const std::string& path)
{
    auto& hooks = Hooks();
    ++hooks.saves;
    if (hooks.save)
        hooks.save(path);
}

void AppDrawFigure(platform::Surface& surface)
{
    auto& hooks = Hooks();
    if (dynamic_cast<MeasuringSurface*>(&surface)) {
        ++hooks.measures;
        if (hooks.measurable && hooks.draw)
            hooks.draw(surface);
        return;
    }
    ++hooks.draws;
    if (hooks.draw)
        hooks.draw(surface);
}

bool AppReadsFileAsIs(const std::string& path, std::string_view firstBytes)
{
    const auto& hooks = Hooks();
    // Calling an empty std::function throws, so an unset hook must give false first.
    return hooks.readsAsIs && hooks.readsAsIs(path, firstBytes);
}
