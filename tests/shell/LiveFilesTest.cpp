// A figure's data file written again on disk: read again and drawn again in
// the figure's own view; a broken state keeps the last good picture.
#include "ScriptedUi.h"
#include "TestHooks.h"

#include "figure/FigureWindow.h"
#include "platform/PictureBox.h"
#include "platform/Surface.h"
#include "settings/Settings.h"
#include "shell/MainWindow.h"
#include "shell/StatusPanels.h"
#include "util/AppError.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "FreshProgram.h"

#include <fstream>

namespace {

// A change is seen through inotify and drawn once the file has been quiet
// for 300 ms, late on a busy machine; the waits end as soon as it is drawn.
constexpr int Settles = 60000;

class LiveFiles : public ::testing::Test {
protected:
    FreshProgram program{"livetest", 1};

    void SetUp() override
    {
        ResetHooks();
        // Tool > Pause stays checked: a file drawn again is drawn through.
        Hooks().open = [](const std::string&) {
            if (Hooks().lastOpened.find("broken") != std::string::npos)
                throw AppError(err::InputPastEnd, "the file ends in its third record");
        };
        // The file's first line is where a vertical line is drawn.
        Hooks().draw = [](platform::Surface& s) {
            const double x = std::stod(Hooks().lastOpened);
            s.line(x, 0, x, 3000, 0);
        };
        path = dir.filePath("mesh.dat").toStdString();
        write("100\n");
    }

    void write(const std::string& text) { std::ofstream(path, std::ios::trunc) << text; }

    static bool darkColumn(const QImage& image, int x)
    {
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 60)
                return true;
        return false;
    }

    QTemporaryDir dir;
    std::string path;
    ScriptedUi ui;
};

TEST_F(LiveFiles, AChangedFileIsDrawnAgainABrokenOneKeepsTheLastGoodPicture)
{
    MainWindow window;
    window.load();
    window.openDroppedFiles({QString::fromStdString(path)});
    FigureWindow& figure = *window.activeFigure();
    ASSERT_EQ(Hooks().draws, 1);
    // 1701 + 100 twips: pixel 120.
    EXPECT_TRUE(darkColumn(figure.picMain().image(), 120));

    // Another figure's zoom in the settings file does not change this one's view.
    WriteIni("Obj", "ZoomFactorX", "5", SettingsFileName());
    write("400\n");   // a mesher writes it again: pixel 140
    ASSERT_TRUE(QTest::qWaitFor([] { return Hooks().draws == 2; }, Settles));
    EXPECT_TRUE(darkColumn(figure.picMain().image(), 140));
    EXPECT_FALSE(darkColumn(figure.picMain().image(), 120));
    EXPECT_TRUE(figure.windowTitle().endsWith(" X (1, 1)"));
    EXPECT_TRUE(window.status().note().contains("mesh.dat"));

    // Caught half-written: nothing drawn, the picture stays, the bar says why.
    const QImage good = figure.picMain().image().copy();
    write("broken\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.status().note().contains("cannot be read"); }, Settles));
    EXPECT_TRUE(window.status().note().contains("the file ends in its third record"));
    EXPECT_EQ(Hooks().draws, 2);
    EXPECT_EQ(figure.picMain().image(), good);
    EXPECT_TRUE(ui.messages.empty());

    // The finished file replaces it by a rename, which ends a plain watch on
    // the old file: the new one is drawn all the same.
    const QString temporary = dir.filePath("mesh.dat.part");
    std::ofstream(temporary.toStdString()) << "700\n";   // pixel 160
    ASSERT_EQ(std::rename(temporary.toStdString().c_str(), path.c_str()), 0);
    ASSERT_TRUE(QTest::qWaitFor([] { return Hooks().draws == 3; }, Settles));
    EXPECT_TRUE(darkColumn(figure.picMain().image(), 160));
    EXPECT_FALSE(window.status().note().contains("cannot be read"));
    // And it is watched again.
    write("1000\n");   // pixel 180
    ASSERT_TRUE(QTest::qWaitFor([] { return Hooks().draws == 4; }, Settles));
    EXPECT_TRUE(darkColumn(figure.picMain().image(), 180));
}

TEST_F(LiveFiles, ABurstOfWritesIsOneDrawing)
{
    MainWindow window;
    window.load();
    window.openDroppedFiles({QString::fromStdString(path)});
    for (int i = 0; i < 5; ++i) {
        write(std::to_string(200 + i) + "\n");
        QTest::qWait(20);
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return Hooks().draws == 2; }, Settles));
    QTest::qWait(600);
    EXPECT_EQ(Hooks().draws, 2);
    EXPECT_EQ(Hooks().lastOpened, "204\n");
}

TEST_F(LiveFiles, AClosedFigureIsNoLongerWatched)
{
    MainWindow window;
    window.load();
    window.openDroppedFiles({QString::fromStdString(path)});
    window.activeFigure()->parentWidget()->close();
    write("400\n");
    QTest::qWait(800);
    EXPECT_EQ(Hooks().draws, 1);
}

}
