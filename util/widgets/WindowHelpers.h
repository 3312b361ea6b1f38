#pragma once
// A window's size and close commands and its stacking order, by the
// window flags that Qt offers for the same effects. Each routine acts on the
// widget's window (window->window()); a visible window stays visible.
class QWidget;

// Makes the window not resizable by the user: fixed at its current size, with
// Qt::MSWindowsFixedSizeDialogHint (which also drops the Size command of the
// system menu on Windows). Returns non-zero on success, 0 without a window.
int RemoveSizeCommand(QWidget* window);

// Removes the window's close button (Qt::WindowCloseButtonHint, with
// Qt::CustomizeWindowHint so that the other title bar hints that the window
// had stay as they were). There is no routine that undoes it. Whether the
// keyboard shortcut for closing is blocked is up to the window manager.
void DisableCloseCommand(QWidget* window);

// Keeps the window above the others (Qt::WindowStaysOnTopHint) when on is
// true, or takes that away when false; then shows it at its current geometry
// without activating it (Qt::WA_ShowWithoutActivating for that show).
void SetTopMost(QWidget* window, bool on);
