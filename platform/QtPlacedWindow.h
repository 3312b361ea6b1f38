#pragma once
// A Qt widget as a window whose placement the settings file keeps: the main
// window (a top-level QMainWindow) or a figure window, a widget inside a
// QMdiSubWindow. The form name is the widget's objectName(). Twips are
// pixels x 1440 / the screen's logical dots per inch (15 at 96 dpi).
#include "settings/WindowPlacement.h"

#include <QPointer>

class QMdiSubWindow;
class QWidget;

namespace platform {

class QtPlacedWindow : public PlacedWindow {
public:
    explicit QtPlacedWindow(QWidget* widget);

    std::string formName() const override;
    // True inside a QMdiSubWindow; state then acts on that sub-window.
    bool isChildWindow() const override;
    int state() const override;
    // Changes the state without showing a hidden window: it takes effect
    // when the window is shown.
    void setState(int state) override;
    // A top-level window's frame position and outer size; a child window's
    // sub-window geometry in the MDI area.
    TwipsRect rect() const override;
    void setRect(const TwipsRect& rect) override;
    // Places the window while normal, then gives back its state, so that a
    // maximised window returns to this rectangle.
    void setNormalRect(const TwipsRect& rect) override;
    TwipsSize screenSize() const override;
    void letEventsRun() override;
    // Every screen's available geometry.
    std::vector<TwipsRect> screenAreas() const override;
    // Kept on the widget, with the outer rectangle it was last placed at:
    // the stored one reads back while the window is still there.
    void keepStoredRect(std::optional<TwipsRect> stored) override;
    std::optional<TwipsRect> keptStoredRect() const override;

private:
    QMdiSubWindow* subWindow() const;
    // The widget whose state and geometry are placed.
    QWidget* placed() const;
    double twipsPerPixel() const;
    // The outer rectangle in pixels: a window's frame, a child's geometry.
    QRect outerPixels() const;

    QPointer<QWidget> widget_;
};

// The placement of a window in the settings file, kept or given back.
void SaveWindowPlacement(QWidget* window, const std::string& settingsFile);
void RestoreWindowPlacement(QWidget* window, const std::string& settingsFile);

}
