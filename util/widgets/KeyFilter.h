#pragma once
// The keystroke filter of numeric text boxes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QKeyEvent;

// True when the key code is one of the characters that accept allows. The
// kind names are compared exactly, letter case included:
//   "Single", "Double"    digits, backspace (8) and "."
//   "-Single", "-Double"  digits, backspace, "." and "-"
//   "Integer", "Long"     digits and backspace
//   "-Integer", "-Long"   digits, backspace and "-"
// Any other text is itself the set of accepted characters (backspace is not
// added; an empty set accepts nothing). Key codes are compared with the
// characters' Unicode code points.
bool KeyAccepted(int keyAscii, const std::string& accept);

// Judges one key press on its own (the text already in the box is not
// looked at). An accepted key comes back unchanged; a rejected one is set to
// 0 (swallowed), beep is sounded (the system beep when none is given) and 0
// is returned.
std::int16_t FilterKeyAscii(std::int16_t& keyAscii, const std::string& accept,
                            const std::function<void()>& beep = {});

// The character code of a key press as a key-press handler sees it:
// backspace 8, Enter 13, Esc 27, a control character for Ctrl with a letter,
// else the first character the key types. None for keys that type nothing
// (arrows, Delete, function keys, a modifier alone) and for Tab, which moves
// the focus instead.
std::optional<int> KeyAsciiOf(const QKeyEvent& event);
