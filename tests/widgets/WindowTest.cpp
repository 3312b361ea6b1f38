// the window routines, by their window flags offscreen.
#include "util/widgets/WidgetHelpers.h"

#include <QDialog>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The three routines act on one window in turn, so later checks also prove that earlier flags
// survive: the fixed-size hint is tested again after the close button goes, and the missing close
// button again once the window is on top.
TEST(WindowRoutines, Table)
{
    struct Row {
        const char* kind;
        bool shown;
    };
    const Row rows[] = {{"widget", false}, {"widget", true}, {"dialog", true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.kind) + (r.shown ? " shown" : " hidden"));
        std::unique_ptr<QWidget> window(std::string(r.kind) == "dialog" ? new QDialog : new QWidget);
        window->setGeometry(50, 60, 300, 200);
        if (r.shown)
            window->show();
        // Read before a routine changes the flags. A plain widget must end with a minimize button
        // whatever it reports here, a dialog only if it already had the hint.
        const bool hadMinimize = window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint)
            || std::string(r.kind) == "widget";

        // RemoveSizeCommand: fixed size, non-zero result.
        EXPECT_NE(RemoveSizeCommand(window.get()), 0);
        EXPECT_EQ(window->minimumSize(), QSize(300, 200));
        EXPECT_EQ(window->maximumSize(), QSize(300, 200));
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
        // Qt hides a visible widget when its window flags change, so a shown window must be shown
        // again and a hidden one must stay hidden.
        EXPECT_EQ(window->isVisible(), r.shown);

        // DisableCloseCommand: no close button, the others kept.
        DisableCloseCommand(window.get());
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), hadMinimize);
        EXPECT_TRUE(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
        EXPECT_EQ(window->isVisible(), r.shown);

        // SetTopMost: on top, shown at its geometry, not activated; and back.
        SetTopMost(window.get(), true);
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        // Holds for the hidden row too, which becomes visible here for the first time.
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->size(), QSize(300, 200));
        EXPECT_FALSE(window->testAttribute(Qt::WA_ShowWithoutActivating));   // only for that show
        SetTopMost(window.get(), false);
        EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->size(), QSize(300, 200));
    }
}

// Given a child, the routines must change the window that holds it; a null pointer gives 0, the
// result the successful calls must not return.
TEST(WindowRoutines, ChildWidgetActsOnItsWindow)
{
    QWidget window;
    window.resize(120, 80);
    // Declared after its parent so that it is destroyed first; otherwise the window would delete a
    // child that lives on the stack.
    QPushButton child(&window);
    EXPECT_NE(RemoveSizeCommand(&child), 0);
    EXPECT_EQ(window.maximumSize(), QSize(120, 80));
    EXPECT_EQ(RemoveSizeCommand(nullptr), 0);
    DisableCloseCommand(&child);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(child.isWindow());
}

}
