#pragma once
// What the drawing engine needs of the windows around it. The main window
// implements it and registers itself for its lifetime.
#include <string>

namespace platform { class Surface; }
struct FigureSettingsRecord;

enum class CommandState { Drawing, Idle, NoFigure };

class FigureHost {
public:
    virtual ~FigureHost() = default;

    virtual void setCommandState(CommandState state) = 0;

    // A drawing onto the surface has begun, and has ended (also when it was
    // stopped or failed). drawn is the record the surface's picture now
    // shows; null when the drawing ended before it cleared the picture.
    virtual void drawingStarted(platform::Surface& /*surface*/) {}
    virtual void drawingEnded(platform::Surface& /*surface*/, const FigureSettingsRecord* /*drawn*/) {}

    // The program's current printer.
    virtual platform::Surface& printer() = 0;

    // The active figure window; these raise an error when there is none.
    virtual std::string activeFigurePath() const = 0;
    virtual void setActiveFigureCaption(const std::string& caption) = 0;
    virtual platform::Surface& activePicture() = 0;

    // The pause of a drawing: the tool button "Pause", the menu item
    // "&Pause", and a wait that lets window events run until something happens.
    virtual bool pauseButtonDown() const = 0;
    virtual void setPauseButtonDown(bool down) = 0;
    virtual bool pauseChecked() const = 0;
    virtual void waitForEvents() = 0;
};

// The registered host; raises an error when none is.
FigureHost& Host();
void SetFigureHost(FigureHost* host);
