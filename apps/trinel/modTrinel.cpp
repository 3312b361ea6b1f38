#include "engine/AppHooks.h"

void AppOpenFile(const std::string&) {}
void AppSaveFile(const std::string&) {}
void AppDrawFigure(platform::Surface&) {}
