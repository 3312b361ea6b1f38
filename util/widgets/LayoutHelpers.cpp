/*
 * Resizes a control, without moving it, from its position within its window, so that opposite
 * margins match.
 */
#include "util/widgets/LayoutHelpers.h"

#include <QPoint>
#include <QWidget>

QSize FitToParentSize(int left, int top, int innerWidth, int innerHeight)
{
    // Margins that use up the space give a negative size: left 60 in width 100 gives -20.
    return QSize(innerWidth - 2 * left, innerHeight - 2 * top);
}

void FitToParent(QWidget* control)
{
    QWidget* form = control->window();
    const QPoint position = control->mapTo(form, QPoint(0, 0));
    control->resize(FitToParentSize(position.x(), position.y(), form->width(), form->height()));
}
