// The large benchmark mesh drawn through the whole template, on one thread
// and on bands of several, "&Pause" off and on, compared pixel by pixel with
// the plain drawing: one QPainter drawing every line and label in the mesh's
// order (the benchmark's floor).
#include "BareDrawing.h"
#include "FakeHost.h"
#include "MeshFiles.h"
#include "ScriptedUi.h"

#include "engine/AppHooks.h"
#include "engine/DrawFigure.h"
#include "engine/FigureSettings.h"
#include "engine/Pause.h"
#include "platform/BandedDrawing.h"
#include "platform/Fonts.h"
#include "platform/PictureBox.h"
#include "util/PaperSizes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FreshProgram.h"

#include <set>
#include <string>

namespace {

long DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    long n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            n += (ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF);
    }
    return n;
}

class LargeMeshPixels : public ::testing::Test {
protected:
    FreshProgram program{"trinel", 193};

    void SetUp() override
    {
        FillPaperSizes();
        platform::RegisterFontSubstitutes();
        // 127 x 127 squares: 32 258 elements, whose node labels overlap.
        bench::WriteGridMesh({127, 127}, path);
        mesh = bench::ReadBareMesh(path);
        AppOpenFile(path);
    }
    void TearDown() override { platform::SetDrawingBands(0); }

    // The plain drawing of the mesh's first elements.
    QImage plain(std::size_t elements) const
    {
        bench::BareMesh part = mesh;
        part.elements.resize(elements + 1);
        return bench::DrawBareMesh(part, 1);
    }

    QTemporaryDir folder;
    const std::string path = folder.filePath("grid.dat").toStdString();
    bench::BareMesh mesh;
    FakeHost host;
    ScriptedUi ui;
};

TEST_F(LargeMeshPixels, OneThreadAndBandsDrawThePlainDrawingsPixels)
{
    const QImage expected = plain(32258);
    for (const int bands : {1, 2, 8, 13}) {
        platform::SetDrawingBands(bands);
        platform::PictureBox picture;
        DrawFigure(picture);
        EXPECT_EQ(DifferingPixels(picture.image(), expected), 0) << bands << " bands";
        // Drawn again on the kept picture.
        DrawFigure(picture);
        EXPECT_EQ(DifferingPixels(picture.image(), expected), 0) << bands << " bands, redrawn";
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(LargeMeshPixels, WithPauseEachStepShowsAsItIsDrawn)
{
    platform::SetDrawingBands(8);
    host.pauseMenu = true;
    const std::set<int> looked{1, 2, 4097, 20000, 32258};
    long differing = 0;
    host.onWait = [&] {
        // The hold after element k shows the first k elements, no more.
        if (looked.contains(host.waits))
            differing += DifferingPixels(host.picture.image(), plain(std::size_t(host.waits)));
        ReleasePause();
    };
    DrawFigure(host.picture);
    EXPECT_EQ(host.waits, 32258);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(DifferingPixels(host.picture.image(), plain(32258)), 0);
    EXPECT_TRUE(ui.messages.empty());
}

}
