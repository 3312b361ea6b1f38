// The README's example module: its sample figure drawn in a figure window
// of the real main window, checked by its pixels.
#include "ScriptedUi.h"

#include "engine/FigureSettings.h"
#include "figure/FigureWindow.h"
#include "platform/PictureBox.h"
#include "settings/Settings.h"
#include "shell/MainWindow.h"

#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FreshMainWindow.h"
#include "GoldenPicture.h"

#include <fstream>

namespace {

class ForcesModule : public FreshMainWindowTest {
protected:
    ForcesModule() : FreshMainWindowTest("forcestest", 1, {1000, 800}) {}

    // The colour at a point in user units of the default origin and zoom.
    QRgb at(const FigureWindow& figure, double x, double y, double dx = 0, double dy = 0) const
    {
        const auto& fs = FigureSettings;
        const QImage& image = figure.picMain().image();
        return image.pixel(QPointF((fs.OriginX + x) / 15 + dx, (figure.picMain().height() - fs.OriginY - y) / 15 + dy)
                               .toPoint())
             & 0xFFFFFF;
    }

    // A thin line may fall on either neighbour of the point's pixel.
    bool near(const FigureWindow& figure, double x, double y, QRgb colour) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (at(figure, x, y, dx, dy) == colour)
                    return true;
        return false;
    }
};

}

TEST_F(ForcesModule, TheBeamShowsEveryPrimitive)
{
    FigureWindow* figure = openFile(BEAM_EXAMPLE);
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(at(*figure, 1000, 300), 0xFFFF80u);                  // the plate, coloured by the region fill
    EXPECT_EQ(at(*figure, 6000, 300, 3, 0), 0xFFFFFFu);            // nothing beyond it
    EXPECT_EQ(at(*figure, 0, 0, 0, 6 * 0.866 / 3 * 56.7 / 15), 0x808080u);   // inside a support
    EXPECT_TRUE(near(*figure, 2000, 1500, 0x0000C0));               // a load's shaft
    EXPECT_TRUE(near(*figure, 3000 + 300, 150, 0x00FF00));          // tension
    EXPECT_TRUE(near(*figure, 3000 - 300, 450, 0xFF0000));          // pressure
    // The view was scrolled to the beam's middle.
    const double tpp = figure->twipsPerPixel();
    const double shownX = 1701 + 3000 + figure->picMain().x() * tpp;
    EXPECT_GT(shownX, 0);
    EXPECT_LT(shownX, figure->innerWidth());
}

TEST_F(ForcesModule, ALineThatIsNoItemIsAnError)
{
    struct Case {
        const char* line;
        const char* reason;   // the module's own text under the message, after the file's name
    };
    for (const Case& c : {Case{"support 1", "Error 13: bad.forces, line 2 is not a support"},
                          Case{"bridge 1 2", "Error 13: bad.forces, unknown item bridge"},
                          Case{"load 1 2 3 4 5", "Error 13: bad.forces, line 2 is not a load"},
                          Case{"plate 0 0 1 1", "Error 13: bad.forces, line 2 is not a plate"}}) {
        SCOPED_TRACE(c.line);
        ui.messages.clear();
        EXPECT_EQ(open("bad.forces", "support 0 0\n" + std::string(c.line) + "\n"), nullptr);
        EXPECT_EQ(ui.texts(), std::vector<std::string>{"Error occured."});
        EXPECT_EQ(ui.informativeTexts(), std::vector<std::string>{c.reason});
    }
}

// The sample figure as the module exports it, to the pixel.
TEST(ForcesGolden, TheBeamExportsAsItDid)
{
    FreshProgram program("forces");
    EXPECT_TRUE(SameAsGolden(ExportedPicture(BEAM_EXAMPLE), GoldenPath("forces", "beam.png")));
}
