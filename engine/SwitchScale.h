#pragma once

namespace platform { class Surface; }

// mode not 0: remember the surface's scale and switch it to that ScaleMode
// (1 twips, 3 pixels, 6 mm); mode 0: give back the remembered scale. There is
// one remembered scale for the whole program: saves do not nest.
void SwitchScale(platform::Surface& surface, int mode);
