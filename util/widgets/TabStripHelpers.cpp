/*
 * Shows the page that belongs to the selected tab and moves the selection on Ctrl+Tab.
 */
#include "util/widgets/TabStripHelpers.h"

#include <QTabBar>
#include <QWidget>

void ShowTabPage(QTabBar* tabStrip, const std::vector<QWidget*>& pages)
{
    if (!tabStrip)
        return;
    // With no current tab the index is -1 and selected is 0, which matches no page, so the pages
    // visited are all hidden.
    const int selected = tabStrip->currentIndex() + 1;
    for (int i = 0; i < tabStrip->count() && i < static_cast<int>(pages.size()); ++i) {
        if (pages[i])
            pages[i]->setVisible(selected == i + 1);
    }
}

void TabStripKeyDown(QTabBar* tabStrip, int keyCode, int shift)
{
    if (!tabStrip || shift != key_down::CtrlMask || keyCode != key_down::Tab)
        return;
    const int count = tabStrip->count();
    if (count == 0)
        return;
    const int selected = tabStrip->currentIndex() + 1;
    // Of three tabs, 3 wraps to 1; with none selected, 0 leads to tab 1.
    const int next = selected == count ? 1 : selected + 1;
    tabStrip->setCurrentIndex(next - 1);
}
