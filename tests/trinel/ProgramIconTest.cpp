// The program's own icon on its windows: built in at every size, on the
// main window and on each figure window, never the toolkit's logo.
#include "ScriptedUi.h"

#include "figure/FigureWindow.h"
#include "platform/ProgramIcon.h"
#include "settings/Settings.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FreshProgram.h"

#include <algorithm>
#include <fstream>

namespace {

QImage at16(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32); }

TEST(ProgramIcon, IsTrinelsOwnPictureAtEachSize)
{
    const QIcon icon = platform::ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes,
              (QList<QSize>{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    // The dark blue ground and the orange nodes of the mesh.
    const QImage image = icon.pixmap(QSize(48, 48)).toImage();
    EXPECT_EQ(image.pixelColor(5, 20), QColor(0x24, 0x55, 0x7d));
    EXPECT_EQ(image.pixelColor(24, 10).red(), 0xf2);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);   // rounded corners
}

TEST(ProgramIcon, MarksTheMainWindowAndEveryFigureWindow)
{
    FreshProgram program{"trinel", 193};
    ScriptedUi ui;
    WriteIni("Tool", "Pause", "0", SettingsFileName());
    QTemporaryDir data;
    const std::string path = data.filePath("square.dat").toStdString();
    std::ofstream(path) << "1\n1 0 0\n0\n";

    MainWindow window;
    window.load();
    window.openDroppedFiles({QString::fromStdString(path)});
    ASSERT_NE(window.activeFigure(), nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(window.activeFigure()->parentWidget());
    const QImage own = at16(platform::ProgramIcon());
    EXPECT_EQ(at16(window.windowIcon()), own);
    EXPECT_EQ(at16(sub->windowIcon()), own);
    EXPECT_NE(at16(sub->windowIcon()), at16(sub->style()->standardIcon(QStyle::SP_TitleBarMenuButton)));
}

}
