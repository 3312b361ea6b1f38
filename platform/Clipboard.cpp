/*
 * Thin calls onto Qt's clipboard, which needs a QGuiApplication to exist first.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {

void ClearClipboard() { QGuiApplication::clipboard()->clear(); }

void PutClipboardImage(const QImage& image) { QGuiApplication::clipboard()->setImage(image); }

}
