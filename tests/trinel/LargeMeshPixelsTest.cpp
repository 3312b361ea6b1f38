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
#include <QThreadPool>
#include <gtest/gtest.h>

#include "FreshProgram.h"

#include <cstdlib>
#include <set>
#include <string>

namespace {

// The pixels whose colours differ by more than tolerance in a channel.
long DifferingPixels(const QImage& a, const QImage& b, int tolerance = 0)
{
    if (a.size() != b.size())
        return -1;
    long n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            n += std::abs(qRed(ra[x]) - qRed(rb[x])) > tolerance || std::abs(qGreen(ra[x]) - qGreen(rb[x])) > tolerance
                 || std::abs(qBlue(ra[x]) - qBlue(rb[x])) > tolerance;
    }
    return n;
}

// Built under the sanitizers, the template and the plain drawing lay a few
// glyph edges a shade apart (6 pixels of the large mesh, by at most 8
// levels); the plain build matches to the pixel. The bands always match the
// template's one thread exactly.
#if defined(__SANITIZE_ADDRESS__)
constexpr int PlainTolerance = 16;
#else
constexpr int PlainTolerance = 0;
#endif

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
    QImage oneThread;
    for (const int bands : {1, 2, 8, 13}) {
        platform::SetDrawingBands(bands);
        platform::PictureBox picture;
        DrawFigure(picture);
        EXPECT_EQ(DifferingPixels(picture.image(), expected, PlainTolerance), 0) << bands << " bands";
        if (bands == 1)
            oneThread = picture.image().copy();
        EXPECT_EQ(DifferingPixels(picture.image(), oneThread), 0) << bands << " bands against one";
        // Drawn again on the kept picture.
        DrawFigure(picture);
        EXPECT_EQ(DifferingPixels(picture.image(), expected, PlainTolerance), 0) << bands << " bands, redrawn";
        EXPECT_EQ(DifferingPixels(picture.image(), oneThread), 0) << bands << " bands against one, redrawn";
    }
    EXPECT_TRUE(ui.messages.empty());
}

// Views where most labels change no pixel: the mesh shrunk to a speck under
// its piled-up labels, drawn large enough that its lines blacken whole rows
// of labels, and half off the page. Glyphs left out must leave every pixel
// as the plain drawing has it, on one thread and on bands.
TEST_F(LargeMeshPixels, LabelsThatChangeNoPixelAreLeftOutUnseen)
{
    struct Case {
        const char* name;
        ZoomView view;
    };
    const Case cases[] = {
        {"a speck", {0.005f, 0.005f, 60, 100}},
        {"lines over the labels", {0.3f, 0.3f, 60, 100}},
        {"half off the page", {1, 1, 170, 220}},
        {"mirrored, half off", {-1, 1, 100, 30}},
    };
    for (const Case& c : cases) {
        host.view = c.view;
        const QImage expected = bench::DrawBareMesh(mesh, 1, {c.view.zoomX, c.view.zoomY, c.view.originX, c.view.originY});
        for (const int bands : {1, 8}) {
            platform::SetDrawingBands(bands);
            platform::PictureBox picture;
            DrawFigure(picture);
            EXPECT_EQ(DifferingPixels(picture.image(), expected, PlainTolerance), 0) << c.name << ", " << bands << " bands";
        }
    }
    EXPECT_TRUE(ui.messages.empty());
}

// On a single processor the pool has one thread, which the batch's own job
// holds: its bands are drawn all the same, by that job.
TEST_F(LargeMeshPixels, BandsAreDrawnWithAPoolOfOneThread)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    platform::SetDrawingBands(8);
    platform::PictureBox picture;
    DrawFigure(picture);
    pool->setMaxThreadCount(threads);
    EXPECT_EQ(DifferingPixels(picture.image(), plain(32258), PlainTolerance), 0);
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
            differing += DifferingPixels(host.picture.image(), plain(std::size_t(host.waits)), PlainTolerance);
        ReleasePause();
    };
    DrawFigure(host.picture);
    EXPECT_EQ(host.waits, 32258);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(DifferingPixels(host.picture.image(), plain(32258), PlainTolerance), 0);
    EXPECT_TRUE(ui.messages.empty());
}

}
