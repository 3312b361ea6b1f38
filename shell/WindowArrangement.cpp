#include "shell/WindowArrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

std::vector<QRect> TileRects(Arrangement arrangement, QSize area, int count, QSize iconSize)
{
    std::vector<QRect> rects;
    if (count <= 0)
        return rects;
    for (int i = 0; i < count; ++i) {
        switch (arrangement) {
        case Arrangement::Stacked: {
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
            const int perRow = std::max(1, area.width() / std::max(1, iconSize.width()));
            const int row = i / perRow;
            const int column = i % perRow;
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
        if ((arrangement == Arrangement::Icons) == minimised)
            windows.push_back(window);
    }
    if (windows.empty())
        return;
    const QSize iconSize = windows.front()->size();
    const auto rects = TileRects(arrangement, area.viewport()->size(), static_cast<int>(windows.size()),
                                 iconSize);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (arrangement != Arrangement::Icons && windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(rects[i]);
    }
}
