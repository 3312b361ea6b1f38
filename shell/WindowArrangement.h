#pragma once
// The Window menu's tilings and cascade, and where a new figure window goes,
// in place of QMdiArea's own (its cascade shrinks windows to their size
// hint, and it may place a new one outside the visible area).
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

class QMdiArea;
class QMdiSubWindow;

enum class Arrangement {
    Stacked,      // one above another, each as wide as the client area
    SideBySide,   // side by side, each as high as the client area
    Icons,        // the minimised windows lined up along the bottom edge
};

// Rectangles for count windows in a client area of that size.
std::vector<QRect> TileRects(Arrangement arrangement, QSize area, int count, QSize iconSize = {});

void ArrangeSubWindows(QMdiArea& area, Arrangement arrangement);

// The size of a new figure window: two thirds of the client area, at least
// 320 x 240.
QSize NewWindowSize(QSize area);

// Where a window of that size goes after one at `previous`: a step (a title
// bar's height) right and down, or the area's top-left corner when there is
// no previous window or the window would not fit there.
QPoint StaggeredPosition(std::optional<QPoint> previous, QSize size, QSize area, int step);

// The cascade: count windows of the new-window size, each staggered from the
// one before.
std::vector<QRect> CascadeRects(QSize area, int count, int step);

// The height of a child window's title bar, the cascade's step.
int TitleBarHeight(const QMdiSubWindow& window);

// Cascades the shown, not minimised windows; the active one ends on top.
void CascadeSubWindows(QMdiArea& area);
