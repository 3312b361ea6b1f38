#pragma once
// Fitting a form's design layout to the font in use, and centring a form on
// the screen.
class QWidget;

// The screen's twips per pixel: 1440 over its logical dots per inch (15 at
// 96 dpi). Qt keeps the logical dpi at 96 and scales a high-density screen
// through its device pixel ratio, so a design in twips keeps its size in
// logical pixels there.
double TwipsPerPixel(const QWidget* widget);

// Places the widget at a design rectangle given in twips, in its parent's
// coordinates (a window: its client area), through the screen's twips per
// pixel.
void SetTwipsGeometry(QWidget* widget, int left, int top, int width, int height);

// The forms are laid out for a font in which "●" measures 180 x 180 twips.
struct ScaleFactors {
    float x = 1;
    float y = 1;
    bool operator==(const ScaleFactors&) const = default;
};

// glyphWidthTwips / 180 and lineHeightTwips / 180, as singles.
ScaleFactors FontScaleFactors(double glyphWidthTwips, double lineHeightTwips);

// Multiplies the left and width of every widget on the form by fx and the top
// and height by fy, containers and the widgets inside them alike (each in
// its own parent's coordinates), then the form's own. A size that cannot be
// set (a fixed width or height, such as a drop-down's) is left as it is.
// Windows owned by the form (dialogs) are not part of its layout.
void ScaleWidgetTree(QWidget* form, float fx, float fy);

// Stretches the form to its own font: the width of "●" and the height of a
// line of that font, in twips, against the design's 180. Runs once per form,
// first thing at its load, before anything reads or sets its positions. A
// measurement that gives no usable factor leaves that direction unscaled.
void ScaleFormToFont(QWidget* form);

// Moves the form so that it is centred on its screen (the whole screen, not
// only its free area); the size is unchanged. A form larger than the screen
// gets a negative left or top edge.
void CenterForm(QWidget* form);
