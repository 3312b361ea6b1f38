#pragma once
// The dialogs' forms as designed: a client area and controls placed in
// twips (SetTwipsGeometry, DesignControls), in the design's face at the
// desktop's size, stretched to that font, fixed and centred. Each dialog
// builds its controls and then calls FitDesignForm once.
class QWidget;

// The form's font becomes the design's face at the size of the desktop's
// font; the whole layout is scaled to it (ScaleFormToFont), auto-size labels
// take their captions' size, and the form gets a fixed size, centred on its
// screen.
void FitDesignForm(QWidget* form);
