#pragma once
// Window placement memory: a window's state and rectangle, kept in the
// settings file in a section named after the window's form name ("mdiMain",
// "frmFigure"). The rules here know windows only through PlacedWindow, so
// they run without a window toolkit.
#include <optional>
#include <string>
#include <vector>

// Left, top, width and height in twips.
struct TwipsRect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    bool operator==(const TwipsRect&) const = default;
};

struct TwipsSize {
    float width = 0;
    float height = 0;
    bool operator==(const TwipsSize&) const = default;
};

// Window states as stored in "State".
namespace window_state {
inline constexpr int Normal = 0;
inline constexpr int Minimised = 1;
inline constexpr int Maximised = 2;
}

class PlacedWindow {
public:
    virtual ~PlacedWindow();
    virtual std::string formName() const = 0;
    // A child of the main window, whose position the main window manages.
    virtual bool isChildWindow() const = 0;
    virtual int state() const = 0;          // window_state::Normal, Minimised, Maximised
    virtual void setState(int state) = 0;
    virtual TwipsRect rect() const = 0;     // outer rectangle
    // Sets left, top, width and height, in this order.
    virtual void setRect(const TwipsRect& rect) = 0;
    // The rectangle a maximised window returns to.
    virtual void setNormalRect(const TwipsRect& rect) = 0;
    virtual TwipsSize screenSize() const = 0;
    // Lets pending window events run, so that a new state takes effect.
    virtual void letEventsRun() = 0;
    // The part of each screen that windows may take (the desktop less its
    // panels), in the coordinates of rect().
    virtual std::vector<TwipsRect> screenAreas() const = 0;
    // A window shown elsewhere than at its stored rectangle keeps that one
    // until the user moves or resizes it: then it reads back as none.
    virtual void keepStoredRect(std::optional<TwipsRect> stored) = 0;
    virtual std::optional<TwipsRect> keptStoredRect() const = 0;
};

// 70 % of the screen in each direction, centred.
TwipsRect DefaultPlacementRect(TwipsSize screen);

// The rectangle itself when at least half of it lies on the screens' areas;
// otherwise moved, and shrunk where it is larger, into the area nearest to
// its centre. No areas: the rectangle itself.
TwipsRect KeepOnScreen(const TwipsRect& rect, const std::vector<TwipsRect>& areas);

// A child window stores "State" only; any other window "State", "Left",
// "Top", "Width" and "Height", in this order, as the window reports them,
// or the rectangle it keeps while the user has not moved it.
void SaveFormPlacement(PlacedWindow& window, const std::string& settingsFile);

// A child window becomes normal or maximised (never minimised) and lets
// events run; its position is the main window's business. Any other window:
// state 0 opens normal at the stored rectangle (missing keys from the
// default rectangle), state 1 opens normal at the default rectangle, state 2
// opens maximised with the default rectangle as its normal one.
// A stored rectangle mostly off the screens is shown kept on screen, and the
// window keeps the stored one. A stored state other than 0, 1 or 2 counts as 0. A stored rectangle that
// is not a number, or whose width or height is not positive, gives the whole
// default rectangle: the window must still open where the user can see it.
void RestoreFormPlacement(PlacedWindow& window, const std::string& settingsFile);
