// The first start on the sample mesh, as bash scripts/run trinel makes it: the
// figure opens paused after its first element, and that element is in view
// in the first figure window at the default zoom.
#include "ScriptedUi.h"

#include "figure/FigureWindow.h"
#include "platform/PictureBox.h"
#include "shell/MainActions.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "FreshProgram.h"

namespace {

// Pixels of the figure window's visible picture, scroll bars left out, that
// are nearly black: the mesh's lines and labels (the axes are blue).
int InkInView(FigureWindow& figure)
{
    const QImage shot = figure.grab().toImage();
    const QRect bars[] = {figure.hScroll().geometry(), figure.vScroll().geometry()};
    int ink = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            if (bars[0].contains(x, y) || bars[1].contains(x, y))
                continue;
            const QColor c = shot.pixelColor(x, y);
            ink += c.red() < 100 && c.green() < 100 && c.blue() < 100;
        }
    return ink;
}

TEST(FirstStart, TheSampleShowsItsFirstElementWhileItHolds)
{
    FreshProgram program{"trinel", 193};
    ScriptedUi ui;
    MainWindow window;
    window.load();
    ASSERT_TRUE(window.actions().toolPause->isChecked());   // the first run's default
    int inkAtPause = -1;
    int pauses = 0;
    // Looks at the window at the first pause, then lets the drawing go on as
    // the README says.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!window.pauseButtonDown() || !window.activeFigure())
            return;
        if (++pauses == 1) {
            inkAtPause = InkInView(*window.activeFigure());
            // Unchecked, and a key: the rest at once.
            window.actions().toolPause->trigger();
            QTest::keyClick(window.activeFigure(), Qt::Key_A);
        } else {
            window.actions().buttonPause->trigger();   // held again: let it go
        }
    });
    poll.start(20);
    window.openDroppedFiles({QStringLiteral(EXAMPLES_DIR "/plate-with-hole.dat")});
    poll.stop();
    ASSERT_EQ(pauses, 1) << "the drawing never held, or held again after Pause was unchecked";
    // An element's three edges and four labels, not a stray pixel.
    EXPECT_GT(inkAtPause, 60) << "the first element is out of view";
}

}
