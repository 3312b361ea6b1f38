#include "ScriptedUi.h"
#include "TestHooks.h"

#include "engine/FigureSettings.h"
#include "figure/FigureWindow.h"
#include "platform/PictureBox.h"
#include "settings/Settings.h"
#include "shell/MainWindow.h"
#include "shell/StatusPanels.h"
#include "util/Application.h"
#include "util/CommandLine.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FreshProgram.h"

#include <fstream>

namespace {

class Interaction : public ::testing::Test {
protected:
    FreshProgram program{"figuretest", 1};

    void SetUp() override
    {
        WriteIni("Tool", "Pause", "0", SettingsFileName());
        ResetHooks();
    }

    FigureWindow& open(MainWindow& window)
    {
        const std::string path = data.filePath("f.dat").toStdString();
        std::ofstream(path) << "1\n";
        window.load();
        window.resize(900, 700);
        window.openDroppedFiles({QString::fromStdString(path)});
        FigureWindow* figure = window.activeFigure();
        EXPECT_NE(figure, nullptr);
        // Smaller than the picture: both bars show.
        qobject_cast<QMdiSubWindow*>(figure->parentWidget())->resize(500, 400);
        return *figure;
    }

    QTemporaryDir data;
    ScriptedUi ui;
};

TEST_F(Interaction, ASnappedSelectionShowsItsCornersAndSize)
{
    MainWindow window;
    FigureWindow& figure = open(window);
    window.actions().toolMouseOperation[1]->trigger();   // Select mode
    const double h = figure.picMain().height();
    const float ox = FigureSettings.OriginX;
    const float oy = static_cast<float>(h - FigureSettings.OriginY);

    figure.mouseDown(1, 0, ox + 1, oy - 2);   // snaps onto the origin
    figure.mouseMove(1, 0, ox + 10 * 5 + 1, oy - 5 * 5 + 1);
    EXPECT_EQ(window.status().text("sbrCoordinate"), "Select Region (0,0)-(50,25)=(50,25)");
    EXPECT_TRUE(figure.picMain().bandVisible());
    EXPECT_EQ(figure.picMain().band(), QRectF(ox, oy - 25, 50, 25));

    // Moving without a button leaves the text and offers the region.
    figure.mouseMove(0, 0, 10, 10);
    EXPECT_EQ(window.status().text("sbrCoordinate"), "Select Region (0,0)-(50,25)=(50,25)");
    EXPECT_EQ(window.actions().editEdit[1]->text(), "&Copy Region");

    // A simple click hides the band.
    figure.mouseDown(1, 0, 10, 10);
    figure.mouseUp(1, 0, 10, 10);
    EXPECT_FALSE(figure.picMain().bandVisible());
    figure.mouseMove(0, 0, ox + 100, oy - 100);
    EXPECT_EQ(window.status().text("sbrCoordinate"), "(100,100)");
    EXPECT_EQ(window.actions().editEdit[1]->text(), "&Copy All");
}

TEST_F(Interaction, TheBandNeverCollapsesAtThePicturesEdges)
{
    WriteIni("Obj", "SnapGridX", "0", SettingsFileName());
    WriteIni("Obj", "SnapGridY", "0", SettingsFileName());
    MainWindow window;
    FigureWindow& figure = open(window);
    window.actions().toolMouseOperation[1]->trigger();
    const double right = figure.picMain().scaleWidth();
    const double bottom = figure.picMain().scaleHeight();

    figure.mouseDown(1, 0, right, 100);
    figure.mouseMove(1, 0, right + 300, 100);
    EXPECT_EQ(figure.picMain().band().width(), 1);
    EXPECT_EQ(figure.picMain().band().right(), right);

    figure.mouseDown(1, 0, 100, bottom);
    figure.mouseMove(1, 0, 100, bottom + 300);
    EXPECT_EQ(figure.picMain().band().height(), 1);
}

TEST_F(Interaction, DraggingTheBandPastAWindowEdgeScrolls)
{
    WriteIni("Obj", "SnapGridX", "0", SettingsFileName());
    MainWindow window;
    FigureWindow& figure = open(window);
    window.actions().toolMouseOperation[1]->trigger();
    ASSERT_TRUE(figure.hScroll().isVisible());
    figure.hScroll().setValue(2000);
    const double left = -figure.picMain().x() * figure.twipsPerPixel();   // picture x at the window's left edge

    figure.mouseDown(1, 0, left + 3000, 3000);
    figure.mouseMove(1, 0, left - 600, 3000);   // far past the left edge: a large step
    EXPECT_EQ(figure.hScroll().value(), 1500);
    const double nowLeft = -figure.picMain().x() * figure.twipsPerPixel();
    figure.mouseMove(1, 0, nowLeft + 50, 3000);   // near the edge: a small step
    EXPECT_EQ(figure.hScroll().value(), 1450);
    const double middle = -figure.picMain().x() * figure.twipsPerPixel() + 2000;
    figure.mouseMove(1, 0, middle, 3000);          // well inside: nothing
    EXPECT_EQ(figure.hScroll().value(), 1450);
}

TEST_F(Interaction, ScrollModeDragsThePictureUnderThePointer)
{
    WriteIni("Obj", "SnapGridX", "0", SettingsFileName());   // the anchor is snapped in both modes
    WriteIni("Obj", "SnapGridY", "0", SettingsFileName());
    MainWindow window;
    FigureWindow& figure = open(window);
    figure.hScroll().setValue(1000);
    figure.vScroll().setValue(1000);
    figure.mouseDown(1, 0, 4000, 4000);
    figure.mouseMove(1, 0, 4300, 3900);
    EXPECT_EQ(figure.hScroll().value(), 700);
    EXPECT_EQ(figure.vScroll().value(), 1100);
}

TEST_F(Interaction, CopyPutsTheWholePictureOrTheRegionOnTheClipboard)
{
    MainWindow window;
    FigureWindow& figure = open(window);
    window.actions().editEdit[1]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(794, 1123));

    const QSize corner = figure.picBuf().image().size();
    figure.picMain().setBand(true, QRectF(1500, 3000, 1500, 750));
    window.actions().editEdit[1]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(100, 50));
    EXPECT_FALSE(figure.picMain().bandVisible());
    EXPECT_EQ(figure.picBuf().image().size(), corner);
}

TEST_F(Interaction, ZoomWritesTheFactorsAndRedraws)
{
    // Each axis moves by its own step.
    WriteIni("Obj", "ZoomStepY", "0.5", SettingsFileName());
    MainWindow window;
    FigureWindow& figure = open(window);
    window.actions().toolZoom[0]->trigger();
    window.actions().toolZoom[0]->trigger();
    EXPECT_EQ(ReadIniString("Obj", "ZoomFactorX", "", SettingsFileName()), "3");
    EXPECT_EQ(ReadIniString("Obj", "ZoomFactorY", "", SettingsFileName()), "2");
    EXPECT_TRUE(figure.windowTitle().endsWith(" X (3, 2)"));
    WriteIni("Obj", "ZoomFactorX", "1", SettingsFileName());
    WriteIni("Obj", "ZoomFactorY", "0.5", SettingsFileName());
    window.actions().fileManage[3]->trigger();
    window.actions().toolZoom[1]->trigger();   // both jump over 0
    EXPECT_EQ(ReadIniString("Obj", "ZoomFactorX", "", SettingsFileName()), "-1");
    EXPECT_EQ(ReadIniString("Obj", "ZoomFactorY", "", SettingsFileName()), "-0.5");
    EXPECT_TRUE(figure.windowTitle().endsWith(" X (-1, -0.5)"));
    EXPECT_EQ(Hooks().draws, 5);
}

TEST_F(Interaction, EscapeStopsAndOtherKeysReleaseThePause)
{
    MainWindow window;
    FigureWindow& figure = open(window);
    window.setPauseButtonDown(true);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&figure, &key);
    EXPECT_FALSE(window.pauseButtonDown());
    window.setPauseButtonDown(true);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&figure, &escape);
    EXPECT_FALSE(window.pauseButtonDown());
    EXPECT_EQ(ErrorNumber, 1);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
    const int before = figure.hScroll().value();
    QCoreApplication::sendEvent(&figure, &right);
    EXPECT_EQ(figure.hScroll().value(), before + 500);
}

}
