#include "engine/Pause.h"

#include "engine/ErrorNumber.h"
#include "engine/FigureHost.h"
#include "engine/FigureSettings.h"
#include "engine/SwitchScale.h"
#include "platform/Surface.h"

namespace {

void waitForRelease(FigureHost& host)
{
    while (host.pauseButtonDown())
        host.waitForEvents();
}

}

void CheckPause()
{
    FigureHost& host = Host();
    // Window events run while the drawing waits, and activating another
    // figure makes that figure's record the program's; the drawing goes on
    // with its own.
    const FigureSettingsRecord drawing = FigureSettings;
    waitForRelease(host);
    FigureSettings = drawing;
    if (!host.pauseChecked())
        return;
    // The picture stays in twips during the pause, as scrolling and the
    // mouse expect; the scale goes back onto this same picture afterwards,
    // whichever window is active by then.
    platform::Surface& picture = host.activePicture();
    SwitchScale(picture, ScaleSwitch::ToTwips);
    picture.refresh();
    host.setPauseButtonDown(true);
    waitForRelease(host);
    SwitchScale(picture, ScaleSwitch::Back);
    FigureSettings = drawing;
}

void ReleasePause() { Host().setPauseButtonDown(false); }

void StopDrawing()
{
    ReleasePause();
    ErrorNumber = 1;
}
