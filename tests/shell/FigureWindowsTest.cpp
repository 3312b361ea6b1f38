// The figure windows inside the main window, handled as a user does: their
// title bar buttons, the Window menu, closing one while a drawing waits.
#include "ScriptedUi.h"
#include "TestHooks.h"
#include "TitleBar.h"

#include "engine/ErrorNumber.h"
#include "engine/Pause.h"
#include "figure/FigureWindow.h"
#include "platform/PictureBox.h"
#include "settings/Settings.h"
#include "shell/MainWindow.h"
#include "shell/StatusPanels.h"
#include "shell/WindowArrangement.h"

#include <QAction>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "FreshProgram.h"

#include <deque>
#include <fstream>
#include <functional>

namespace {

// Every test builds its MainWindow as a local, so the window is destroyed before the fixture's
// scripted UI and temporary folder, and both still exist while it shuts down.
class FigureWindows : public ::testing::Test {
protected:
    FreshProgram program{"windowstest", 1};

    // The Pause setting is stored before the test body builds its window, so load() finds it
    // there. Drawings then run through without waiting for a key.
    void SetUp() override
    {
        WriteIni("Tool", "Pause", "0", SettingsFileName());
        ResetHooks();
    }

    // Writing to a name again replaces the file's content, which is how a test changes a figure's
    // data behind its back. The stream is a temporary, so the text is flushed and closed before
    // the path is returned.
    std::string file(const std::string& name, const std::string& text = "1 2\n")
    {
        const std::string path = data.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // The fixed size gives the geometry tests a known main window. The events are processed so
    // that the layout has settled before anything is measured or opened.
    void start(MainWindow& window)
    {
        window.load();
        window.resize(1000, 760);
        QApplication::processEvents();
    }
    // The result is the figure that is active after the call, so it is the new window only because
    // opening a file activates it. Without an active figure it is null.
    QMdiSubWindow* open(MainWindow& window, const std::string& name)
    {
        window.openDroppedFiles({QString::fromStdString(file(name))});
        return window.activeFigure() ? sub(window.activeFigure()) : nullptr;
    }
    // Works because QMdiSubWindow makes the widget it holds its direct child. With another kind of
    // parent the cast gives null; the figure itself must not be null.
    static QMdiSubWindow* sub(FigureWindow* figure) { return qobject_cast<QMdiSubWindow*>(figure->parentWidget()); }
    // The lowest row of the view that the picture can fill.
    static int viewBottom(const FigureWindow& figure)
    {
        // The y of a visible horizontal bar is the first row it covers, which equals the number of
        // rows above it: a bar at y 300 leaves rows 0 to 299. QWidget::height is named in full to
        // get Qt's height in pixels.
        return figure.hScroll().isVisible() ? figure.hScroll().y() : figure.QWidget::height();
    }

    QTemporaryDir data;
    ScriptedUi ui;
};

TEST_F(FigureWindows, ClosingTheActiveFigureActivatesTheOneBefore)
{
    MainWindow window;
    start(window);
    QMdiSubWindow* a = open(window, "a.dat");
    QMdiSubWindow* b = open(window, "b.dat");
    QMdiSubWindow* c = open(window, "c.dat");
    ASSERT_TRUE(a && b && c);
    ASSERT_EQ(window.mdiArea().activeSubWindow(), c);

    ClickTitleBarButton(c, QStyle::SC_TitleBarCloseButton);
    // c is still used after its close: the sub window is hidden and kept, not deleted.
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(window.mdiArea().activeSubWindow(), b);
    ASSERT_NE(window.activeFigure(), nullptr);
    EXPECT_EQ(window.activeFigure()->Path(), data.filePath("b.dat").toStdString());

    // The commands act on it at once.
    const int draws = Hooks().draws;
    file("b.dat", "3 4\n");   // changed: Reopen draws it again
    window.actions().fileManage[3]->trigger();   // Reopen
    window.actions().toolZoom[0]->trigger();
    window.actions().editEdit[1]->trigger();
    window.actions().fileManage[1]->trigger();   // Save
    // front() is evaluated only if the check fails, and then there is at least one message, so the
    // empty list is never read.
    EXPECT_TRUE(ui.messages.empty()) << ui.texts().front();
    // The count was taken after the close, so the drawings made on opening are left out. The four
    // commands together add two, one of them Reopen's.
    EXPECT_EQ(Hooks().draws, draws + 2);

    ClickTitleBarButton(b, QStyle::SC_TitleBarCloseButton);
    EXPECT_EQ(window.mdiArea().activeSubWindow(), a);
    ClickTitleBarButton(a, QStyle::SC_TitleBarCloseButton);
    EXPECT_EQ(window.activeFigure(), nullptr);
    EXPECT_FALSE(window.actions().fileManage[3]->isEnabled());   // NoFigure
}

TEST_F(FigureWindows, ZoomWithoutAnActiveFigureWritesNothing)
{
    MainWindow window;
    start(window);
    QMdiSubWindow* a = open(window, "a.dat");
    // Takes the activation away while the figure stays open, a state that closing windows alone
    // does not give. activeFigure() has to follow it.
    window.mdiArea().setActiveSubWindow(nullptr);
    ASSERT_EQ(window.activeFigure(), nullptr);
    ASSERT_TRUE(a->isVisible());
    window.actions().toolZoom[0]->trigger();
    // "none" is the default handed in, so getting it back shows that the key is absent, not merely
    // empty.
    EXPECT_EQ(ReadIniString("Obj", "ZoomFactorX", "none", SettingsFileName()), "none");
}

TEST_F(FigureWindows, AMaximisedFigureStillShowsThePicturesBottomEdge)
{
    MainWindow window;
    start(window);
    QMdiSubWindow* a = open(window, "a.dat");
    FigureWindow& figure = *window.activeFigure();
    QApplication::processEvents();
    ASSERT_TRUE(figure.vScroll().isVisible());   // it opens at the bottom edge
    // A picture scrolled down has a negative y. One of 800 rows in a view of 500 sits at -300 when
    // its bottom edge shows, and -300 + 800 = 500.
    ASSERT_EQ(figure.picMain().y() + figure.picMain().QWidget::height(), viewBottom(figure));

    ClickTitleBarButton(a, QStyle::SC_TitleBarMaxButton);
    ASSERT_TRUE(a->isMaximized());
    // A larger view shortens the scroll range, so the value has to move along with the maximum for
    // the bottom edge to stay in sight.
    EXPECT_EQ(figure.vScroll().value(), figure.vScroll().maximum());
    // The bar counts in twips and the picture is placed in pixels, hence the division. At 15 twips
    // per pixel a value of 3000 puts the picture at y = -200.
    EXPECT_EQ(figure.picMain().y(), -qRound(figure.vScroll().value() / figure.twipsPerPixel()));
    EXPECT_EQ(figure.picMain().y() + figure.picMain().QWidget::height(), viewBottom(figure));

    // Back to normal the picture keeps its offset; maximised in a main
    // window larger than the picture, no bar is left and the picture is at
    // the top.
    a->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(figure.picMain().y(), -qRound(figure.vScroll().value() / figure.twipsPerPixel()));
    window.resize(1400, 1300);
    a->showMaximized();
    QApplication::processEvents();
    EXPECT_FALSE(figure.vScroll().isVisible());
    EXPECT_EQ(figure.picMain().y(), 0);
}

TEST_F(FigureWindows, NewWindowsOpenInsideTheClientAreaStaggered)
{
    MainWindow window;
    start(window);
    // Sub windows are placed relative to the viewport, so the area they must stay within starts at
    // 0, 0.
    const QRect area(QPoint(0, 0), window.mdiArea().viewport()->size());
    std::vector<QMdiSubWindow*> opened;
    for (const char* name : {"a.dat", "b.dat", "c.dat", "d.dat", "e.dat"})
        opened.push_back(open(window, name));
    const int step = TitleBarHeight(*opened[0]);
    // With a step of 0 all windows could lie on top of each other and the comparison of neighbours
    // below would still hold.
    EXPECT_GT(step, 10);
    for (std::size_t i = 0; i < opened.size(); ++i) {
        EXPECT_TRUE(area.contains(opened[i]->geometry())) << i;
        EXPECT_EQ(opened[i]->size(), NewWindowSize(area.size())) << i;
        if (i > 0) {
            EXPECT_EQ(opened[i]->pos(), opened[i - 1]->pos() + QPoint(step, step)) << i;
        }
    }
    EXPECT_FALSE(window.mdiArea().verticalScrollBar()->isVisible());
    EXPECT_FALSE(window.mdiArea().horizontalScrollBar()->isVisible());

    // A window that comes back for a new file after the main window shrank
    // opens inside it too.
    ClickTitleBarButton(opened[4], QStyle::SC_TitleBarCloseButton);
    window.resize(700, 500);
    QApplication::processEvents();
    QMdiSubWindow* again = open(window, "f.dat");
    // The closed sub window is used again for the new file. Its old place, four steps from the
    // corner, was worked out for the larger area, so the position has to be found anew.
    EXPECT_EQ(again, opened[4]);
    EXPECT_TRUE(QRect(QPoint(0, 0), window.mdiArea().viewport()->size()).contains(again->geometry()));
}

TEST_F(FigureWindows, CascadeKeepsEachWindowAUsefulSize)
{
    MainWindow window;
    start(window);
    QMdiSubWindow* a = open(window, "a.dat");
    QMdiSubWindow* b = open(window, "b.dat");
    QMdiSubWindow* c = open(window, "c.dat");
    window.mdiArea().setActiveSubWindow(b);
    ClickTitleBarButton(a, QStyle::SC_TitleBarMaxButton);
    // The click on a's title bar may have moved the activation to a, so b is made active again
    // before Cascade decides which window comes last.
    window.mdiArea().setActiveSubWindow(b);
    window.actions().windowArrange[0]->trigger();   // Cascade
    QApplication::processEvents();

    const QSize area = window.mdiArea().viewport()->size();
    const int step = TitleBarHeight(*a);
    // The others in their order, the active one last, on top.
    EXPECT_FALSE(a->isMaximized());
    // Opened as a, b, c with b active, the windows are laid out as a, c, b. Each takes the size a
    // new window would get, and a loses its maximised state first.
    EXPECT_EQ(a->geometry(), QRect(QPoint(0, 0), NewWindowSize(area)));
    EXPECT_EQ(c->geometry(), QRect(QPoint(step, step), NewWindowSize(area)));
    EXPECT_EQ(b->geometry(), QRect(QPoint(2 * step, 2 * step), NewWindowSize(area)));
    EXPECT_EQ(window.mdiArea().activeSubWindow(), b);
    // In stacking order Qt lists the topmost window last.
    EXPECT_EQ(window.mdiArea().subWindowList(QMdiArea::StackingOrder).last(), b);
}

TEST_F(FigureWindows, TheCascadeStartsAgainAtTheCornerWhenAWindowWouldNotFit)
{
    const QSize area(900, 600);
    const auto rects = CascadeRects(area, 12, 25);
    const QSize size = NewWindowSize(area);
    // Two thirds of each side of the area: 900 gives 600 and 600 gives 400.
    EXPECT_EQ(size, QSize(600, 400));
    for (std::size_t i = 0; i < rects.size(); ++i)
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(rects[i])) << i;
    EXPECT_EQ(rects[8].topLeft(), QPoint(200, 200));   // 200 + 400 = 600 still fits
    // One more step would reach 225 + 400 = 625, past the height of 600, so the row starts over at
    // the corner.
    EXPECT_EQ(rects[9].topLeft(), QPoint(0, 0));
    // No previous window means the corner.
    EXPECT_EQ(StaggeredPosition(std::nullopt, size, area, 25), QPoint(0, 0));
    // Two thirds would be 200 by 133, below the least size of 320 by 240, which wins even though
    // the window is then larger than the area.
    EXPECT_EQ(NewWindowSize(QSize(300, 200)), QSize(320, 240));
    // A window larger than the area fits nowhere, so each position falls back to the corner
    // instead of moving further out.
    EXPECT_EQ(StaggeredPosition(QPoint(0, 0), QSize(320, 240), QSize(300, 200), 25), QPoint(0, 0));

    // A tall area, where the width runs out first: 466 + 25 x 9 fits 700,
    // the tenth step would not, while the height would still take it.
    const auto tall = CascadeRects(QSize(700, 900), 12, 25);
    // Two thirds of 700 is 466.67, and the fraction is dropped.
    EXPECT_EQ(tall[0].size(), QSize(466, 600));
    // 225 + 466 = 691 is within 700. The next step gives 250 + 466 = 716, too wide, although 250 +
    // 600 = 850 is within the height of 900.
    EXPECT_EQ(tall[9].topLeft(), QPoint(225, 225));
    EXPECT_EQ(tall[10].topLeft(), QPoint(0, 0));
    // Each side has its own least length.
    EXPECT_EQ(NewWindowSize(QSize(300, 600)), QSize(320, 400));
    // Only the height is raised here, from 133 to 240; the width keeps its two thirds.
    EXPECT_EQ(NewWindowSize(QSize(900, 200)), QSize(600, 240));
}

TEST_F(FigureWindows, QuittingUnloadsOnlyTheWindowsThatWereLoaded)
{
    {
        MainWindow window;
        start(window);
        QMdiSubWindow* a = open(window, "a.dat");
        ClickTitleBarButton(a, QStyle::SC_TitleBarMaxButton);
        ASSERT_TRUE(a->isMaximized());
        for (const char* name : {"empty1.dat", "empty2.dat"})
            window.openDroppedFiles({QString::fromStdString(file(name, ""))});
        // Each empty file gives one message and adds nothing to the count of open figures, so a
        // stays the only one to unload.
        EXPECT_EQ(ui.texts(), (std::vector<std::string>{"Error occured.", "Error occured."}));
        EXPECT_EQ(window.openFigureCount(), 1);
        window.close();
        EXPECT_EQ(window.openFigureCount(), 0);
    }
    // Read after the window's scope has ended. The value belongs to a, which was maximised; the
    // two figures that failed to load must not have replaced it with their own state.
    EXPECT_EQ(ReadIniString("frmFigure", "State", "", SettingsFileName()), "2");
}

// A draw hook of three steps that pauses after each, as a real one does; the
// test's steps run while it waits, one per pause.
class PausedFigure : public FigureWindows {
protected:
    // The base SetUp has to run first: it resets the hooks, and the draw hook set here would be
    // lost if that came later.
    void SetUp() override
    {
        FigureWindows::SetUp();
        Hooks().draw = [this](platform::Surface&) {
            for (int i = 0; i < 3; ++i) {
                ++steps;
                if (!atPauses.empty()) {
                    // The step is posted before CheckPause() because that call does not return
                    // while the drawing waits; its event handling is what runs the step. The timer
                    // keeps its own copy of the function, so the queue entry can be removed at
                    // once.
                    QTimer::singleShot(0, &context, atPauses.front());
                    atPauses.pop_front();
                }
                CheckPause();
                // 1 is the value a stop request leaves in ErrorNumber. Returning here keeps the
                // later steps from being counted.
                if (ErrorNumber == 1)
                    return;
            }
        };
        // A pause that nobody ends is stopped after a while: long after
        // the steps have run, however busy the machine, as the guard
        // stopping a drawing early would change what the test sees.
        auto* guard = new QTimer(&context);
        // The timer belongs to context and ends with it, so it cannot fire into a later test.
        QObject::connect(guard, &QTimer::timeout, [] { StopDrawing(); });
        guard->start(60000);
    }
    // Opens a file whose drawing does not wait.
    QMdiSubWindow* openUnpaused(MainWindow& window, const std::string& name)
    {
        // With Pause off the hook runs all three steps and counts them, so a test that counts its
        // own steps sets the counter back to 0 afterwards. Pause is on again for the drawings that
        // follow.
        window.actions().toolPause->setChecked(false);
        QMdiSubWindow* opened = open(window, name);
        window.actions().toolPause->setChecked(true);
        return opened;
    }
    // Steps run in the order they are queued, one per pause. They may refer to the test's locals,
    // because the command that draws returns only after the drawing has ended.
    void duringPause(std::function<void()> step) { atPauses.push_back(std::move(step)); }

    int steps = 0;
    std::deque<std::function<void()>> atPauses;
    // Declared last and so destroyed first: pending steps and the guard are dropped before the
    // queue and the counter they use are gone.
    QObject context;
};

TEST_F(PausedFigure, ClosingTheFigureBeingDrawnStopsItsDrawing)
{
    MainWindow window;
    start(window);
    QMdiSubWindow* a = openUnpaused(window, "a.dat");
    steps = 0;
    // Both start as the opposite of what is expected, so a step that never ran fails the test.
    bool openDuring = true, stopAfterClose = false;
    duringPause([&] {
        openDuring = window.actions().fileManage[0]->isEnabled();
        // The figure being drawn is reached as the active sub window, since openDroppedFiles() has
        // not returned yet and the test holds no pointer to it.
        ClickTitleBarButton(window.mdiArea().activeSubWindow(), QStyle::SC_TitleBarCloseButton);
        stopAfterClose = window.actions().buttonStop->isEnabled();
    });
    window.openDroppedFiles({QString::fromStdString(file("b.dat"))});
    EXPECT_FALSE(openDuring);
    EXPECT_TRUE(stopAfterClose);   // the drawing ends when the close has been handled
    // The hook saw the stop request right after its first pause, so steps two and three were not
    // drawn.
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(window.openFigureCount(), 1);
    EXPECT_FALSE(window.actions().buttonStop->isEnabled());
    EXPECT_FALSE(window.actions().buttonPause->isEnabled());
    EXPECT_TRUE(window.actions().fileManage[0]->isEnabled());
    EXPECT_TRUE(window.actions().fileManage[1]->isEnabled());   // Idle: a is still open
    EXPECT_EQ(window.mdiArea().activeSubWindow(), a);
    EXPECT_TRUE(ui.messages.empty());

    // The last one closed during its pause: NoFigure at once after it.
    steps = 0;
    duringPause([&] { ClickTitleBarButton(a, QStyle::SC_TitleBarCloseButton); });
    window.actions().fileManage[3]->trigger();   // Reopen a
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(window.openFigureCount(), 0);
    EXPECT_TRUE(window.actions().fileManage[0]->isEnabled());
    EXPECT_FALSE(window.actions().fileManage[1]->isEnabled());
}

TEST_F(PausedFigure, ClosingAnotherFigureLeavesTheDrawingToGoOn)
{
    MainWindow window;
    start(window);
    QMdiSubWindow* a = openUnpaused(window, "a.dat");
    steps = 0;
    bool openDuring = true;
    duringPause([&] {
        ClickTitleBarButton(a, QStyle::SC_TitleBarCloseButton);
        openDuring = window.actions().fileManage[0]->isEnabled();
        window.actions().buttonPause->trigger();   // go on
    });
    // Without this second step the drawing would wait at its second pause until the guard ended
    // it.
    duringPause([&] { window.actions().buttonStop->trigger(); });
    window.openDroppedFiles({QString::fromStdString(file("b.dat"))});
    EXPECT_FALSE(openDuring);
    // The second step shows that closing a did not stop b's drawing. Stop then ends it before the
    // third.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(window.openFigureCount(), 1);
    EXPECT_TRUE(window.actions().fileManage[1]->isEnabled());   // Idle
}

TEST_F(PausedFigure, TheStatusBarSaysWhatToDoWhileTheDrawingWaits)
{
    MainWindow window;
    start(window);
    window.actions().toolPause->setChecked(true);
    EXPECT_EQ(window.status().hint(), "");
    std::vector<QString> hints;
    // Notes the hint before and after a key. sendEvent() delivers the key directly and returns
    // when it has been handled, so neither keyboard focus nor the event queue plays a part.
    auto next = [&](Qt::Key key, QString text) {
        hints.push_back(window.status().hint());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(window.activeFigure(), &press);
        hints.push_back(window.status().hint());
    };
    duringPause([&] { next(Qt::Key_A, "a"); });
    duringPause([&] { next(Qt::Key_Escape, QString(QChar(27))); });
    window.openDroppedFiles({QString::fromStdString(file("a.dat"))});
    // The letter lets the drawing go on to its second step; Esc ends it there.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(hints, (std::vector<QString>{"Paused: any key draws the next step, Esc stops", "",
                                           "Paused: any key draws the next step, Esc stops", ""}));
    EXPECT_EQ(window.status().hint(), "");
}

}
