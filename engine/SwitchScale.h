#pragma once

namespace platform { class Surface; }

// Where SwitchScale takes the surface: to one of its scale modes (the value
// is the ScaleMode), or back to the remembered scale.
enum class ScaleSwitch { Back = 0, ToTwips = 1, ToPixels = 3, ToMillimetres = 6 };

// To a scale mode: remember the surface's scale and switch it to that mode;
// Back: give back the remembered scale. There is one remembered scale for the
// whole program: saves do not nest.
void SwitchScale(platform::Surface& surface, ScaleSwitch to);
