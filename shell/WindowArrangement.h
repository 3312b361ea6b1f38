#pragma once
// The Window menu's tilings, which QMdiArea does not offer itself.
#include <QRect>
#include <QSize>
#include <vector>

class QMdiArea;

enum class Arrangement {
    Stacked,      // one above another, each as wide as the client area
    SideBySide,   // side by side, each as high as the client area
    Icons,        // the minimised windows lined up along the bottom edge
};

// Rectangles for count windows in a client area of that size.
std::vector<QRect> TileRects(Arrangement arrangement, QSize area, int count, QSize iconSize = {});

void ArrangeSubWindows(QMdiArea& area, Arrangement arrangement);
