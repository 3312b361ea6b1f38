#pragma once
#include <QImage>

namespace platform {

void ClearClipboard();
// Puts the picture on the clipboard as a bitmap.
void PutClipboardImage(const QImage& image);

}
