#pragma once
// Type-ahead completion in an editable combo box.
#include <cstdint>

class QComboBox;

// Completes the typed text from the list; meant to be called from the combo
// box's editTextChanged signal (its change event):
// 1. caret = the line edit's selection start (its cursor when nothing is
//    selected); when the pending caret position is not 0, the cursor is set
//    to it and it is the caret.
// 2. prefix = the first caret characters of the text.
// 3. The first entry that begins with the prefix, without regard to letter
//    case, becomes the current index (its text becomes the edit text); -1 when
//    none does or the prefix is empty (as CB_FINDSTRING answers). An index
//    that already is -1 is left alone.
// 4. When the index is -1: pending caret = the prefix's length, and the text
//    is set back to the prefix (the nested change event runs this routine
//    again, taking its caret from the pending position).
// 5. The text from the caret to its end is selected, so typing replaces the
//    completed tail.
// 6. The pending caret position goes back to 0.
// Entries Apple, Apricot: typing "apr" gives the text "Apricot" with "icot"
// selected; typing "Ax" leaves "Ax", the caret after it, index -1.
// A combo box without an editable text is left alone.
void AutoCompleteCombo(QComboBox* combo);

// The module-level pending caret position; 0 except while AutoCompleteCombo
// re-enters itself.
std::int16_t AutoCompletePendingCaret();
