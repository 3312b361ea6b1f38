#pragma once
// Sizing a control to its form.
#include <QSize>

class QWidget;

// The rule in any one unit: width = innerWidth - 2 x left, height =
// innerHeight - 2 x top (left 120, top 60 in 3000 x 2000 gives 2760 x 1880).
QSize FitToParentSize(int left, int top, int innerWidth, int innerHeight);

// Sizes the control so that it fills its form (control->window()) with the
// right and bottom margins equal to its left and top ones. Qt widgets are
// measured in pixels, so the rule is applied in pixels; the control's left and
// top are taken in the form's coordinates, also when it sits inside a frame
// or another container, and the form's inner size is its client area.
void FitToParent(QWidget* control);
