// The bare template's application module: its hooks only say that the
// function is not available, and the draw hook shows how a real one honours
// pause and stop.
#include "engine/AppHooks.h"
#include "engine/ErrorNumber.h"
#include "engine/Pause.h"
#include "platform/Surface.h"
#include "platform/Ui.h"

void AppOpenFile(const std::string&)
{
    platform::Notice("Open function is not Available.", "Open");
}

void AppSaveFile(const std::string&)
{
    platform::Notice("Save function is not Available.", "Save");
}

void AppDrawFigure(platform::Surface& surface)
{
    platform::Notice("Draw/Print function is not Available.", "Draw/Print");
    CheckPause();
    if (ErrorNumber == 1 && surface.isPrinter())
        surface.killDoc();
}
