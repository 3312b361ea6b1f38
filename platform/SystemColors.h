#pragma once
// Colour values of the drawing surfaces: 0x00BBGGRR, or 0x800000nn for the
// system colour nn, which this desktop takes from a widget palette.
#include <QColor>
#include <QPalette>

#include "platform/Surface.h"

namespace platform {

QColor ResolveColor(Color c, const QPalette& palette);
Color ToColorValue(const QColor& color);

}
