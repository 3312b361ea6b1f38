#pragma once
// What a figure window needs of the main window around it.
#include <QPoint>
#include <QPointF>

#include <string>

class FigureWindow;

class FigureWindowHost {
public:
    virtual ~FigureWindowHost() = default;
    // Select mode is on while the Tool menu offers "Mouse Scrol&l".
    virtual bool selectMode() const = 0;
    // The first panel of the status bar.
    virtual void setCoordinateText(const std::string& text) = 0;
    // "&Copy Region" while a band is shown, "&Copy All" otherwise.
    virtual void setCopyCaption(bool region) = 0;
    virtual void popupEditMenu(const QPoint& globalPosition) = 0;
    virtual FigureWindow* activeFigure() const = 0;
    // Zoom+ (in) or Zoom- once, where the command is available now,
    // keeping the point at (twips of the picture) where it is.
    virtual void zoomStep(bool in, const QPointF& at) = 0;
};
