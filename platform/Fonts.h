#pragma once

class QFont;

namespace platform {

// The figures' default face "ＭＳ Ｐゴシック" and its fixed-pitch sibling do not
// exist on Linux; Debian's IPA gothic fonts take their place.
void RegisterFontSubstitutes();

// The font of the template's forms: their design assumes "ＭＳ Ｐゴシック" at 9
// points, in which "●" measures 180 twips square; here its IPA substitute,
// at the size of the desktop's font, so that ScaleFormToFont stretches the
// design by as much as the user's font is larger.
QFont FormFont(const QFont& desktopFont);

}
