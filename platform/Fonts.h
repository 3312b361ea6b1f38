#pragma once

namespace platform {

// The figures' default face "ＭＳ Ｐゴシック" and its fixed-pitch sibling do not
// exist on Linux; Debian's IPA gothic fonts take their place.
void RegisterFontSubstitutes();

}
