#pragma once
// Pausing and stopping a drawing between its steps. A draw hook calls
// CheckPause() after each step and ends its drawing when ErrorNumber is then 1.

// Holds the drawing while the tool button "Pause" is down and, when the menu
// item "&Pause" is checked, presses the button itself and waits until the
// user releases it. Window events run meanwhile.
void CheckPause();

// Releases the "Pause" button, so that a waiting CheckPause returns.
void ReleasePause();

// Releases the pause and asks the drawing to end (ErrorNumber = 1).
void StopDrawing();
