#include "TestHooks.h"

#include "engine/AppHooks.h"

#include <sstream>

TestHooks& Hooks()
{
    static TestHooks hooks;
    return hooks;
}

void ResetHooks() { Hooks() = TestHooks{}; }

void AppOpenFile(std::istream& input)
{
    auto& hooks = Hooks();
    ++hooks.opens;
    std::ostringstream text;
    text << input.rdbuf();
    hooks.lastOpened = text.str();
    if (hooks.open)
        hooks.open(hooks.lastOpened);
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
    ++hooks.draws;
    if (hooks.draw)
        hooks.draw(surface);
}
