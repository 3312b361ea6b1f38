#pragma once
// Tab strips: one page container per tab, and Ctrl+Tab to the next tab. Tabs
// count from 1 here (tab i is the tab bar's index i - 1).
#include <vector>

class QTabBar;
class QWidget;

// Makes page i (from 0) visible exactly when the selected tab is i + 1, for
// each tab of the strip that has a page; meant for the strip's
// currentChanged handler.
void ShowTabPage(QTabBar* tabStrip, const std::vector<QWidget*>& pages);

// Shift states and key codes of a key-down handler.
namespace key_down {
inline constexpr int ShiftMask = 1;
inline constexpr int CtrlMask = 2;
inline constexpr int AltMask = 4;
inline constexpr int Tab = 9;
}

// Ctrl alone with Tab selects the next tab, the first after the last, which
// raises the strip's currentChanged. Any other key or modifier combination
// does nothing (Ctrl+Shift+Tab does not move backwards).
void TabStripKeyDown(QTabBar* tabStrip, int keyCode, int shift);
