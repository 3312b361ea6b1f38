#include "FakeHost.h"
#include "ScriptedUi.h"

#include "apps/trinel/MeshDrawing.h"
#include "apps/trinel/MeshReader.h"
#include "engine/AppHooks.h"
#include "engine/DrawFigure.h"
#include "engine/ErrorNumber.h"
#include "engine/Pause.h"
#include "platform/Fonts.h"
#include "platform/PictureBox.h"
#include "settings/Settings.h"
#include "util/Application.h"
#include "util/PaperSizes.h"

#include <QDir>
#include <QFile>
#include <QLineF>
#include <QRect>
#include <gtest/gtest.h>

#include "FreshProgram.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const char* const Square = "4\n1 0 0\n2 1000 0\n3 1000 1000\n4 0 1000\n2\n1 1 2 3\n2 1 3 4\n";
// Three triangles side by side, 2000 units apart.
const char* const Row = "7\n1 0 0\n2 1000 0\n3 2000 0\n4 3000 0\n5 4000 0\n6 5000 0\n7 0 1000\n"
                        "3\n1 1 2 7\n2 3 4 7\n3 5 6 7\n";

class MeshDrawingTest : public ::testing::Test {
protected:
    FreshProgram program{"trinel", 193};

    void SetUp() override
    {
        FillPaperSizes();
        platform::RegisterFontSubstitutes();
    }

    static void load(const char* text) { trinel::ReadMesh(text, trinel::MeshStorage()); }

    // Picture pixels of a point in user units at the default zoom and
    // origin: 15 twips per pixel, the origin 1701 twips from the left and
    // bottom edges, y up.
    QPointF at(double x, double y) const
    {
        const double height = host.picture.image().height() * 15.0;
        return {(1701 + x) / 15, (height - 1701 - y) / 15};
    }
    // Lines and text are drawn in black, text with grey edges; the axes
    // have a colour of their own.
    bool ink(int x, int y) const
    {
        const QRgb p = host.picture.image().pixel(x, y);
        const int lo = std::min({qRed(p), qGreen(p), qBlue(p)});
        const int hi = std::max({qRed(p), qGreen(p), qBlue(p)});
        return hi - lo < 16 && hi < 192;
    }
    bool inkNear(QPointF p) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (ink(int(std::floor(p.x())) + dx, int(std::floor(p.y())) + dy))
                    return true;
        return false;
    }
    // The smallest rectangle around the ink inside area; empty when none.
    QRect inkBounds(const QRect& area) const
    {
        QRect bounds;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (ink(x, y))
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }
    // Every point along the segment has ink within a pixel.
    bool edgeDrawn(QPointF from, QPointF to) const
    {
        for (int i = 0; i <= 40; ++i) {
            if (!inkNear(from + (to - from) * (i / 40.0)))
                return false;
        }
        return true;
    }
    QRect areaRightBelow(QPointF p, int w, int h) const
    {
        return QRect(int(std::floor(p.x())) - 3, int(std::floor(p.y())) - 3, w + 3, h + 3);
    }

    ScriptedUi ui;
    FakeHost host;
};

TEST_F(MeshDrawingTest, WorkedExampleAtZoomOne)
{
    load(Square);
    DrawFigure(host.picture);
    ASSERT_TRUE(ui.messages.empty());

    const QPointF n1 = at(0, 0), n2 = at(1000, 0), n3 = at(1000, 1000), n4 = at(0, 1000);
    EXPECT_TRUE(edgeDrawn(n1, n2));
    EXPECT_TRUE(edgeDrawn(n2, n3));
    EXPECT_TRUE(edgeDrawn(n3, n4));
    EXPECT_TRUE(edgeDrawn(n4, n1));
    EXPECT_TRUE(edgeDrawn(n1, n3));   // the shared diagonal
    EXPECT_FALSE(inkNear((n2 + n4) / 2 + QPointF(8, 8)));   // no other diagonal

    // Each element number's top-left corner at its centroid: around it the
    // only ink off the edges is the label, starting just right of and below it.
    const QLineF edges[] = {{n1, n2}, {n2, n3}, {n3, n4}, {n4, n1}, {n1, n3}};
    auto offEdges = [&](int x, int y) {
        const QPointF p(x + 0.5, y + 0.5);
        for (const QLineF& e : edges) {
            const QPointF d = e.p2() - e.p1();
            const double t = std::clamp(QPointF::dotProduct(p - e.p1(), d) / QPointF::dotProduct(d, d), 0.0, 1.0);
            const QPointF gap = p - (e.p1() + d * t);
            if (std::hypot(gap.x(), gap.y()) < 2.5)
                return false;
        }
        return true;
    };
    for (const QPointF centroid : {at(666.67, 333.33), at(333.33, 666.67)}) {
        QRect bounds;
        for (int y = int(centroid.y()) - 5; y < int(centroid.y()) + 15; ++y)
            for (int x = int(centroid.x()) - 6; x < int(centroid.x()) + 25; ++x)
                if (offEdges(x, y) && ink(x, y))
                    bounds |= QRect(x, y, 1, 1);
        ASSERT_FALSE(bounds.isEmpty());
        EXPECT_NEAR(bounds.left(), centroid.x(), 2.5);
        EXPECT_GE(bounds.top(), centroid.y() - 1);
        EXPECT_LE(bounds.top(), centroid.y() + 4);
        EXPECT_GE(bounds.width(), 8);
    }

    // The node numbers with their top-left corners at the nodes, clear of
    // the edges (node 1 and 2 below the bottom edge, 3 right of the square).
    for (QPointF node : {n1 + QPointF(0, 3), n2 + QPointF(2, 3), n3 + QPointF(2, 2)}) {
        const QRect bounds = inkBounds(QRect(node.toPoint(), QSize(12, 13)));
        ASSERT_FALSE(bounds.isEmpty());
        EXPECT_LE(bounds.left(), node.x() + 3);
        EXPECT_LE(bounds.top(), node.y() + 3);
    }
    // Node 4's number, inside the square just below its top-left corner.
    EXPECT_FALSE(inkBounds(QRect((n4 + QPointF(3, 3)).toPoint(), QSize(8, 10))).isEmpty());
    // Nothing above or left of the square's top-left corner.
    EXPECT_TRUE(inkBounds(QRect((n4 - QPointF(20, 20)).toPoint(), QSize(18, 18))).isEmpty());
}

// A picture box that records what is printed where, in its own scale.
class PrintRecorder : public platform::PictureBox {
public:
    void print(const std::string& text) override
    {
        printed.push_back({text, currentX(), currentY()});
        PictureBox::print(text);
    }
    struct Print {
        std::string text;
        double x, y;
    };
    std::vector<Print> printed;
};

TEST_F(MeshDrawingTest, EachLabelIsItsOwnNumberAtItsOwnPlace)
{
    load(Square);
    PrintRecorder box;
    box.setWidth(3000);
    box.setHeight(3000);
    trinel::DrawMesh(trinel::MeshStorage(), box);
    const struct {
        const char* text;
        double x, y;
    } expected[] = {
        {"(1)", 666.67, 333.33}, {"2", 1000, 0}, {"3", 1000, 1000}, {"1", 0, 0},
        {"(2)", 333.33, 666.67}, {"3", 1000, 1000}, {"4", 0, 1000}, {"1", 0, 0},
    };
    ASSERT_EQ(box.printed.size(), std::size(expected));
    for (std::size_t i = 0; i < box.printed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(box.printed[i].text, expected[i].text);
        EXPECT_NEAR(box.printed[i].x, expected[i].x, 0.01);
        EXPECT_NEAR(box.printed[i].y, expected[i].y, 0.01);
    }
}

TEST_F(MeshDrawingTest, EmptyMeshDrawsNothingAndNeverPauses)
{
    load("0 0");
    host.pauseMenu = true;
    DrawFigure(host.picture);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(host.waits, 0);
    EXPECT_TRUE(inkBounds(host.picture.image().rect()).isEmpty());
}

class BadReference : public MeshDrawingTest, public ::testing::WithParamInterface<int> {};

TEST_P(BadReference, FailsAtThatElementKeepingTheOnesBefore)
{
    load(("4\n1 0 0\n2 1000 0\n3 1000 1000\n4 0 1000\n2\n1 1 2 3\n2 1 3 " + std::to_string(GetParam())).c_str());
    DrawFigure(host.picture);

    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Error occured."});
    EXPECT_EQ(host.states.back(), CommandState::Idle);
    EXPECT_TRUE(edgeDrawn(at(0, 0), at(1000, 0)));
    EXPECT_TRUE(edgeDrawn(at(1000, 1000), at(0, 0)));
    // Nothing of the second element: no edge to node 4, no "(2)".
    EXPECT_FALSE(inkNear(at(0, 500)));
    EXPECT_TRUE(inkBounds(areaRightBelow(at(333.33, 666.67), 11, 9)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(OutsideTheNodes, BadReference, ::testing::Values(5, -1, 32767));

TEST_F(MeshDrawingTest, NodeZeroIsTheOrigin)
{
    load("1\n1 1000 1000\n1\n1 0 1 0\n");
    DrawFigure(host.picture);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(edgeDrawn(at(0, 0), at(1000, 1000)));
}

class PauseTest : public MeshDrawingTest {
protected:
    bool drawn(int k) const { return inkNear(at(2000 * (k - 1) + 500, 0)); }
};

TEST_F(PauseTest, HoldsAfterEachElementAndGoesOnOnePerKey)
{
    load(Row);
    host.pauseMenu = true;
    std::vector<std::vector<bool>> seen;   // elements drawn at each hold
    host.onWait = [&] {
        EXPECT_TRUE(host.pauseDown);
        seen.push_back({drawn(1), drawn(2), drawn(3)});
        ReleasePause();   // a key press in the figure window
    };

    DrawFigure(host.picture);

    EXPECT_EQ(seen, (std::vector<std::vector<bool>>{
                        {true, false, false}, {true, true, false}, {true, true, true}}));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(host.picture.scaleMode(), 1);
}

TEST_F(PauseTest, EscapeEndsTheDrawingWithoutAMessage)
{
    load(Row);
    host.pauseMenu = true;
    host.onWait = [&] {
        if (host.waits == 2)
            StopDrawing();   // Esc
        else
            ReleasePause();
    };

    DrawFigure(host.picture);

    EXPECT_EQ(host.waits, 2);
    EXPECT_TRUE(drawn(1));
    EXPECT_TRUE(drawn(2));
    EXPECT_FALSE(drawn(3));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ErrorNumber, 1);
    EXPECT_EQ(host.states.back(), CommandState::Idle);
}

TEST_F(PauseTest, StopOnThePrinterPrintsNothing)
{
    load(Row);
    const QDir folder(host.pdfFolder.path());
    host.pauseMenu = true;
    host.onWait = [] { StopDrawing(); };
    DrawFigure(host.printerSurface);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(host.waits, 1);
    EXPECT_TRUE(folder.entryList(QDir::Files).isEmpty());

    // The same drawing left to run prints one document.
    host.pauseMenu = false;
    DrawFigure(host.printerSurface);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(folder.entryList(QDir::Files).size(), 1);
}

TEST(SaveHook, SaysSavingIsNotOffered)
{
    ScriptedUi ui;
    AppSaveFile("/nonexistent/folder/out.dat");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Save function is not Available.");
    EXPECT_EQ(ui.messages[0].title, "Save");
    EXPECT_EQ(ui.messages[0].icon, platform::MsgIcon::Information);
}

}
