#pragma once
// What the drawing engine needs of the windows around it. The main window
// implements it and registers itself for its lifetime.
#include "engine/ZoomView.h"

#include <optional>
#include <string>

namespace platform { class Surface; }
struct FigureSettingsRecord;
struct DrawingSettings;

enum class CommandState { Drawing, Idle, NoFigure };

// A scroll bar of a figure window. Lengths are twips.
struct ScrollBarState {
    bool shown = false;
    double thickness = 0;
    int min = 0;
    int max = 0;
    int value = 0;
};

// What a figure window shows of its picture.
struct FigureView {
    double innerWidth = 0;
    double innerHeight = 0;
    double pictureLeft = 0;   // the picture's place in the window
    double pictureTop = 0;
    ScrollBarState hBar;
    ScrollBarState vBar;
};

class FigureHost {
public:
    virtual ~FigureHost() = default;

    virtual void setCommandState(CommandState state) = 0;

    // A drawing onto the surface has begun, and has ended (also when it was
    // stopped or failed). drawn is the record the surface's picture now
    // shows; null when the drawing ended before it cleared the picture.
    virtual void drawingStarted(platform::Surface& /*surface*/) {}
    virtual void drawingEnded(platform::Surface& /*surface*/, const FigureSettingsRecord* /*drawn*/) {}
    // A drawing of a picture box ran to its end, neither stopped nor failed,
    // from these settings, every one of them sound; due before drawingEnded.
    virtual void drawingComplete(platform::Surface& /*surface*/, const DrawingSettings& /*settings*/) {}

    // The zoom factors and origin a drawing onto the surface uses in place
    // of the stored ones (a figure redrawn in its own view, an export fitted
    // to its page); none for the stored ones.
    virtual std::optional<ZoomView> drawingView(const platform::Surface& /*surface*/) const { return std::nullopt; }

    // The program's current printer.
    virtual platform::Surface& printer() = 0;

    // Whether a figure window is active: one may close while a drawing waits.
    virtual bool hasActiveFigure() const { return true; }
    // The active figure window; these raise an error when there is none.
    virtual std::string activeFigurePath() const = 0;
    virtual void setActiveFigureCaption(const std::string& caption) = 0;
    virtual platform::Surface& activePicture() = 0;

    // The view of the figure window whose picture the surface is; none for
    // any other surface. Setting a bar's value moves the picture.
    virtual std::optional<FigureView> figureView(const platform::Surface& /*picture*/) const { return std::nullopt; }
    virtual void setScrollValues(const platform::Surface& /*picture*/, int /*hValue*/, int /*vValue*/) {}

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
