#pragma once
// Clicks a button of a child window's title bar as the user does: the
// pointer moves onto it first, since the frame acts on the control under
// the pointer.
#include <QApplication>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>

inline QPoint TitleBarButton(QMdiSubWindow* window, QStyle::SubControl control)
{
    QStyleOptionTitleBar option;
    option.initFrom(window);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = window->windowFlags();
    option.titleBarState = window->windowState() | QStyle::State_Active;
    option.state |= QStyle::State_Active;
    const int border = 4;
    const int height = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, window);
    option.rect = QRect(border, border, window->width() - 2 * border, height - border);
    return window->style()->subControlRect(QStyle::CC_TitleBar, &option, control, window).center();
}

inline void ClickTitleBarButton(QMdiSubWindow* window, QStyle::SubControl control)
{
    const QPoint at = TitleBarButton(window, control);
    // From elsewhere, so that the window sees the pointer arrive.
    QTest::mouseMove(window, QPoint(window->width() / 2, window->height() / 2));
    QApplication::processEvents();
    QTest::mouseMove(window, at);
    QApplication::processEvents();
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    QApplication::processEvents();
}
