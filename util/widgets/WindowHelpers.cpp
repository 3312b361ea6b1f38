/*
 * Changes a window's resizing, close button and stacking by rewriting its Qt window flags. Each
 * public function climbs from the given widget to its top-level window, works out the new flags
 * and hands them to changeFlags, which applies them and restores visibility and geometry. A null
 * widget is ignored.
 */
#include "util/widgets/WindowHelpers.h"

#include <QWidget>

namespace {

// The title bar hints Qt gives a window of this type when none is set
// explicitly (QWidgetPrivate::adjustFlags), made explicit.
Qt::WindowFlags explicitHints(Qt::WindowFlags flags)
{
    const Qt::WindowFlags hints = Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint
        | Qt::WindowContextHelpButtonHint | Qt::WindowFullscreenButtonHint;
    // Flags that already carry a title bar choice stay untouched, so a repeated
    // DisableCloseCommand does not bring back the close button.
    if (flags & (hints | Qt::CustomizeWindowHint | Qt::FramelessWindowHint))
        return flags;
    flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    const auto type = flags & Qt::WindowType_Mask;
    if (type != Qt::Dialog && type != Qt::Sheet && type != Qt::Tool)
        flags |= Qt::WindowMinMaxButtonsHint | Qt::WindowFullscreenButtonHint;
    return flags;
}

// Sets the window flags; changing them hides a window, so a visible one is
// shown again at its geometry.
void changeFlags(QWidget* window, Qt::WindowFlags flags, bool showAlways = false)
{
    // Both values must be read before setWindowFlags, which hides the window.
    const bool visible = window->isVisible();
    const QRect geometry = window->geometry();
    if (window->windowFlags() != flags)
        window->setWindowFlags(flags);
    if (visible || showAlways) {
        window->setGeometry(geometry);
        // When the flags were already right the window was never hidden, and show is skipped.
        if (!window->isVisible())
            window->show();
    }
}

}

int RemoveSizeCommand(QWidget* window)
{
    if (!window)
        return 0;
    window = window->window();
    // Fixing the size sets minimum and maximum to the current size, so resizing is blocked even
    // where the platform ignores the hint below.
    window->setFixedSize(window->size());
    changeFlags(window, window->windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    return 1;
}

void DisableCloseCommand(QWidget* window)
{
    if (!window)
        return;
    window = window->window();
    // This must come before CustomizeWindowHint is added: explicitHints returns early once that
    // flag is present, and the window would lose its default title bar buttons.
    Qt::WindowFlags flags = explicitHints(window->windowFlags());
    flags |= Qt::CustomizeWindowHint;
    flags &= ~Qt::WindowCloseButtonHint;
    changeFlags(window, flags);
}

void SetTopMost(QWidget* window, bool on)
{
    if (!window)
        return;
    window = window->window();
    Qt::WindowFlags flags = window->windowFlags();
    if (on) {
        flags |= Qt::WindowStaysOnTopHint;
        // The two stacking hints contradict each other, so the bottom one is dropped; a later call
        // with on false does not put it back.
        flags &= ~Qt::WindowStaysOnBottomHint;
    } else {
        flags &= ~Qt::WindowStaysOnTopHint;
    }
    // The attribute has to be set before changeFlags shows the window; the caller's own setting is
    // saved here and put back afterwards.
    const bool withoutActivating = window->testAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    changeFlags(window, flags, true);
    window->setAttribute(Qt::WA_ShowWithoutActivating, withoutActivating);
}
