/*
 * Computes window rectangles from plain sizes and applies them to the child windows of a QMdiArea.
 * The rectangle functions touch no widget, so they can be used without one; ArrangeSubWindows and
 * CascadeSubWindows pick the windows, call them with the viewport's size and set the geometries by
 * index. The cascade builds on the size and the staggering used for a single new window, with a
 * title bar's height as its step.
 */
#include "shell/WindowArrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <algorithm>

std::vector<QRect> TileRects(Arrangement arrangement, QSize area, int count, QSize iconSize)
{
    std::vector<QRect> rects;
    if (count <= 0)
        return rects;
    for (int i = 0; i < count; ++i) {
        switch (arrangement) {
        case Arrangement::Stacked: {
            // Both edges come from the full height, so the rounding leaves no gap: 100 pixels for
            // 3 windows give edges 0, 33, 66 and 100, the last window being one pixel higher.
            const int top = area.height() * i / count;
            const int bottom = area.height() * (i + 1) / count;
            rects.emplace_back(0, top, area.width(), bottom - top);
            break;
        }
        case Arrangement::SideBySide: {
            const int left = area.width() * i / count;
            const int right = area.width() * (i + 1) / count;
            rects.emplace_back(left, 0, right - left, area.height());
            break;
        }
        case Arrangement::Icons: {
            // The default iconSize is invalid, with width -1; the inner max avoids dividing by it.
            // The outer one keeps a column in an area narrower than an icon, so that i / perRow
            // stays defined.
            const int perRow = std::max(1, area.width() / std::max(1, iconSize.width()));
            const int row = i / perRow;
            const int column = i % perRow;
            // Rows fill from the bottom upwards, row 0 touching the lower edge.
            rects.emplace_back(column * iconSize.width(),
                               area.height() - (row + 1) * iconSize.height(), iconSize.width(),
                               iconSize.height());
            break;
        }
        }
    }
    return rects;
}

void ArrangeSubWindows(QMdiArea& area, Arrangement arrangement)
{
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area.subWindowList()) {
        if (!window->isVisible())
            continue;
        const bool minimised = window->isMinimized();
        // Icons takes the minimised windows alone, the two tilings the others alone.
        if ((arrangement == Arrangement::Icons) == minimised)
            windows.push_back(window);
    }
    if (windows.empty())
        return;
    // The first window's size stands for all icons; the tilings ignore it.
    const QSize iconSize = windows.front()->size();
    const auto rects = TileRects(arrangement, area.viewport()->size(), static_cast<int>(windows.size()),
                                 iconSize);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // A maximised window goes back to its normal state first, so that the rectangle is set on
        // a normal window.
        if (arrangement != Arrangement::Icons && windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(rects[i]);
    }
}

QSize NewWindowSize(QSize area)
{
    // An area of 900 x 600 gives 600 x 400; one of 300 x 300 gives the minimum, 320 x 240.
    return QSize(std::max(320, area.width() * 2 / 3), std::max(240, area.height() * 2 / 3));
}

QPoint StaggeredPosition(std::optional<QPoint> previous, QSize size, QSize area, int step)
{
    if (!previous)
        return QPoint(0, 0);
    // In an area of 900 x 600 with a 600 x 400 window and step 25, the positions run to (200,
    // 200), where the lower edge just touches 600; the next, (225, 225), starts again at the
    // corner.
    const QPoint next = *previous + QPoint(step, step);
    const bool fits = next.x() >= 0 && next.y() >= 0 && next.x() + size.width() <= area.width()
        && next.y() + size.height() <= area.height();
    return fits ? next : QPoint(0, 0);
}

std::vector<QRect> CascadeRects(QSize area, int count, int step)
{
    std::vector<QRect> rects;
    const QSize size = NewWindowSize(area);
    std::optional<QPoint> previous;
    for (int i = 0; i < count; ++i) {
        const QPoint at = StaggeredPosition(previous, size, area, step);
        rects.emplace_back(at, size);
        previous = at;
    }
    return rects;
}

int TitleBarHeight(const QMdiSubWindow& window)
{
    QStyleOptionTitleBar option;
    option.initFrom(&window);
    // A style may choose the height by the window's flags, which initFrom does not fill in.
    option.titleBarFlags = window.windowFlags();
    return window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &window);
}

void CascadeSubWindows(QMdiArea& area)
{
    std::vector<QMdiSubWindow*> windows;
    QMdiSubWindow* active = area.activeSubWindow();
    for (QMdiSubWindow* window : area.subWindowList()) {
        // The active window is left out here and appended after the loop, so that it takes the
        // last place and is raised last.
        if (window->isVisible() && !window->isMinimized() && window != active)
            windows.push_back(window);
    }
    if (active && active->isVisible() && !active->isMinimized())
        windows.push_back(active);
    if (windows.empty())
        return;
    const auto rects = CascadeRects(area.viewport()->size(), static_cast<int>(windows.size()),
                                    TitleBarHeight(*windows.front()));
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(rects[i]);
        windows[i]->raise();
    }
    // Restoring and raising can shift the activation, so the window active at the start gets it
    // back.
    if (active)
        area.setActiveSubWindow(active);
}
