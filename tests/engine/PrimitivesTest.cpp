// The drawing primitives on a picture box and on the printer, checked by the
// pixels of the picture and of the printed page (rendered at 96 dpi, where a
// pixel is 15 twips on both).
#include "FakeHost.h"
#include "PdfImage.h"
#include "ScriptedUi.h"

#include "engine/FigureSettings.h"
#include "engine/Primitives.h"
#include "util/AppError.h"

#include <QDir>
#include <gtest/gtest.h>

#include "ErrorOf.h"
#include "FreshProgram.h"

#include <cmath>

using platform::Surface;

namespace {

enum class Target { Picture, Printer };

constexpr platform::Color Blue = 0xFF0000;   // 0x00BBGGRR
constexpr QRgb White = 0xFFFFFF;
constexpr double PixelsPerMm = 56.7 / 15;
const double Cos15 = std::cos(0.2617993950843811);
const double Sin15 = std::sin(0.2617993950843811);

class Primitives : public ::testing::TestWithParam<Target> {
protected:
    FreshProgram program{"primitivestest"};

    void SetUp() override
    {
        FigureSettings = {};   // origin 30 mm from the left and bottom edges, 1 twip a unit
        if (GetParam() == Target::Picture) {
            host.picture.setWidth(210 * 56.7f);
            host.picture.setHeight(297 * 56.7f);
            host.picture.setBackColor(0xFFFFFF);
        }
        Surface& s = surface();
        s.setForeColor(0);
        s.setFillColor(Blue);
        // The user scale of a drawing: y up from the origin.
        const auto& fs = FigureSettings;
        s.scale(-fs.OriginX, s.height() - fs.OriginY, s.width() - fs.OriginX, -fs.OriginY);
    }

    Surface& surface() { return GetParam() == Target::Picture ? static_cast<Surface&>(host.picture) : host.printerSurface; }
    bool onPicture() const { return GetParam() == Target::Picture; }

    // The picture, or the printed page.
    QImage drawn()
    {
        if (onPicture())
            return host.picture.image();
        host.printerSurface.endDoc();
        const QDir folder(host.pdfFolder.path());
        const QStringList files = folder.entryList({"*.pdf"}, QDir::Files);
        if (files.size() != 1)
            return {};
        return RenderPdfPage(folder.filePath(files.front()), 96);
    }

    // A user point in pixels of the picture or the page.
    QPointF pixel(double x, double y)
    {
        const auto& fs = FigureSettings;
        return {(fs.OriginX + x) / 15, (surface().height() - fs.OriginY - y) / 15};
    }

public:
    static QRgb rgb(const QImage& image, QPointF p) { return image.pixel(p.toPoint()) & 0xFFFFFF; }
    static bool ink(const QImage& image, QPointF p) { return rgb(image, p) != White; }
    // Some pixel within a pixel of p is not white: thin printed lines may
    // land a pixel aside.
    static bool inkNear(const QImage& image, QPointF p, QRgb colour = 0x1000000)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QRgb c = rgb(image, p + QPointF(dx, dy));
                if (colour == 0x1000000 ? c != White : c == colour)
                    return true;
            }
        return false;
    }
    static bool blank(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != White)
                    return false;
        return true;
    }

protected:
    void expectScaleKept()
    {
        const Surface& s = surface();
        const auto& fs = FigureSettings;
        EXPECT_EQ(s.scaleMode(), 0);
        EXPECT_NEAR(s.scaleLeft(), -fs.OriginX, 1e-6);
        EXPECT_NEAR(s.scaleTop(), s.height() - fs.OriginY, 1e-3);
        EXPECT_NEAR(s.scaleWidth(), s.width(), 1e-3);
        EXPECT_NEAR(s.scaleHeight(), -s.height(), 1e-3);
    }

    void penAt(double x, double y)
    {
        surface().setCurrentX(x);
        surface().setCurrentY(y);
    }

    ScriptedUi ui;
    FakeHost host;
};

TEST_P(Primitives, TriangleMarksHaveTheirApexAtThePenAndAreFilledOnlyOnThePicture)
{
    const double side = 10 * PixelsPerMm;   // 37.8 pixels
    const double across = side * std::sqrt(3.0) / 2;
    penAt(3000, 6000);
    DrawTriangleMark(surface(), 10, 0);
    // The pen ends 5.77 mm left of the apex, at the centroid.
    EXPECT_NEAR(surface().currentX(), 3000 - 10 * std::sqrt(3.0) / 3 * 56.7, 0.5);
    EXPECT_NEAR(surface().currentY(), 6000, 0.5);
    expectScaleKept();
    penAt(6000, 6000);
    DrawTriangleMark(surface(), 10, 1);
    EXPECT_NEAR(surface().currentX(), 6000, 0.5);   // straight down from the apex
    EXPECT_NEAR(surface().currentY(), 6000 - 10 * std::sqrt(3.0) / 3 * 56.7, 0.5);
    expectScaleKept();

    const QImage image = drawn();
    ASSERT_FALSE(image.isNull());
    const QPointF right = pixel(3000, 6000);
    EXPECT_TRUE(inkNear(image, right));
    EXPECT_TRUE(inkNear(image, right + QPointF(-across, -side / 2)));
    EXPECT_TRUE(inkNear(image, right + QPointF(-across, side / 2)));
    EXPECT_FALSE(ink(image, right + QPointF(3, 0)));            // nothing beyond the apex
    EXPECT_FALSE(ink(image, right + QPointF(-across - 3, 0)));  // nor behind the base
    const QPointF up = pixel(6000, 6000);
    EXPECT_TRUE(inkNear(image, up));
    EXPECT_TRUE(inkNear(image, up + QPointF(-side / 2, across)));
    EXPECT_TRUE(inkNear(image, up + QPointF(side / 2, across)));
    EXPECT_FALSE(ink(image, up + QPointF(0, -3)));
    EXPECT_FALSE(ink(image, up + QPointF(0, across + 3)));
    // Inside: the fill colour on the picture, the paper on the printer.
    const QRgb inside = onPicture() ? 0x0000FF : White;
    EXPECT_EQ(rgb(image, right + QPointF(-across * 2 / 3, 0)), inside);
    EXPECT_EQ(rgb(image, up + QPointF(0, across * 2 / 3)), inside);
}

TEST_P(Primitives, ACodeWithNoCaseDrawsNothingAndKeepsTheScale)
{
    penAt(3000, 3000);
    EXPECT_EQ(errorOf([&] { DrawTriangleMark(surface(), 10, 2); }), err::Internal);
    expectScaleKept();
    EXPECT_EQ(errorOf([&] { PrintAligned(surface(), "text", 9, 1); }), err::Internal);
    EXPECT_EQ(errorOf([&] { PrintAligned(surface(), "text", -1, 1); }), err::Internal);
    expectScaleKept();
    // The printer's document needs something on it to come out.
    surface().line(-100, -100, -99, -100);
    const QImage image = drawn();
    ASSERT_FALSE(image.isNull());
    EXPECT_FALSE(inkNear(image, pixel(3000, 3000)));
    EXPECT_FALSE(inkNear(image, pixel(3000, 3000) + QPointF(-10, 0)));
}

TEST_P(Primitives, AnArrowEndsAtThePenWithTwoBarbsOfItsHeadLength)
{
    penAt(4000, 3000);
    DrawArrow(surface(), 1000, 0, 3, Blue);
    EXPECT_NEAR(surface().currentX(), 4000, 0.5);
    EXPECT_NEAR(surface().currentY(), 3000, 0.5);
    expectScaleKept();

    const QImage image = drawn();
    ASSERT_FALSE(image.isNull());
    const QPointF tip = pixel(4000, 3000);
    const double head = 3 * PixelsPerMm;
    EXPECT_TRUE(inkNear(image, tip + QPointF(-1000.0 / 15 / 2, 0), 0x0000FF));   // the shaft, in its colour
    EXPECT_TRUE(inkNear(image, pixel(3000, 3000) + QPointF(1, 0), 0x0000FF));
    // The barbs point back, 15 degrees off the shaft on either side.
    for (const double side : {-1.0, 1.0}) {
        EXPECT_TRUE(inkNear(image, tip + QPointF(-Cos15 * head, side * Sin15 * head), 0x0000FF));
        EXPECT_TRUE(inkNear(image, tip + QPointF(-Cos15 * head / 2, side * Sin15 * head / 2), 0x0000FF));
        EXPECT_FALSE(ink(image, tip + QPointF(-Cos15 * head / 2, side * (Sin15 * head / 2 + 3))));
    }
    EXPECT_FALSE(ink(image, tip + QPointF(3, 0)));
    EXPECT_FALSE(ink(image, pixel(3000, 3000) + QPointF(-3, 0)));
}

TEST_P(Primitives, DoubleArrowsPointInwardInRedOrOutwardInGreen)
{
    penAt(3000, 6000);
    DrawDoubleArrow(surface(), -2000, 0, 3);
    EXPECT_NEAR(surface().currentX(), 3000, 0.5);
    EXPECT_NEAR(surface().currentY(), 6000, 0.5);
    penAt(3000, 3000);
    DrawDoubleArrow(surface(), 2000, 0, 3);
    EXPECT_NEAR(surface().currentX(), 3000, 0.5);
    EXPECT_NEAR(surface().currentY(), 3000, 0.5);
    expectScaleKept();

    const QImage image = drawn();
    ASSERT_FALSE(image.isNull());
    const double head = 3 * PixelsPerMm;
    const double length = 1000.0 / 15;   // each arrow is half the value long
    const QPointF in = pixel(3000, 6000);
    const QPointF out = pixel(3000, 3000);
    for (const double side : {-1.0, 1.0}) {
        // The shafts, each 1000 units long.
        EXPECT_TRUE(inkNear(image, in + QPointF(side * length / 2, 0), 0xFF0000));
        EXPECT_TRUE(inkNear(image, in + QPointF(side * (length - 1), 0), 0xFF0000));
        EXPECT_FALSE(ink(image, in + QPointF(side * (length + 3), 0)));
        EXPECT_TRUE(inkNear(image, out + QPointF(side * length / 2, 0), 0x00FF00));
        // Red heads at the dot, green heads at the far ends.
        EXPECT_TRUE(inkNear(image, in + QPointF(side * Cos15 * head, Sin15 * head), 0xFF0000));
        EXPECT_TRUE(inkNear(image, in + QPointF(side * Cos15 * head, -Sin15 * head), 0xFF0000));
        EXPECT_FALSE(ink(image, in + QPointF(side * (length - Cos15 * head), Sin15 * head)));
        EXPECT_TRUE(inkNear(image, out + QPointF(side * (length - Cos15 * head), Sin15 * head), 0x00FF00));
        EXPECT_FALSE(ink(image, out + QPointF(side * Cos15 * head, Sin15 * head + 1)));
    }
    // The dot, 1 mm across, in ForeColor.
    EXPECT_TRUE(inkNear(image, in + QPointF(0, -0.5 * PixelsPerMm), 0x000000));
    EXPECT_TRUE(inkNear(image, out + QPointF(0, 0.5 * PixelsPerMm), 0x000000));
}

TEST_P(Primitives, APolygonIsOutlinedWithThePenAndFilledWithTheFill)
{
    surface().setFillStyle(0);
    const std::vector<PolygonPoint> square{{0, 0}, {1500, 0}, {1500, 1500}, {0, 1500}, {750, 3000}};
    FillPolygon(surface(), square, 4);
    expectScaleKept();
    // Only the first count points: a triangle, the square's upper left half.
    const std::vector<PolygonPoint> shifted{{3000, 0}, {4500, 0}, {4500, 1500}, {3000, 1500}};
    FillPolygon(surface(), shifted, 3);
    EXPECT_EQ(errorOf([&] { FillPolygon(surface(), shifted, 5); }), err::Subscript);
    expectScaleKept();

    const QImage image = drawn();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(rgb(image, pixel(750, 750)), 0x0000FFu);
    EXPECT_TRUE(inkNear(image, pixel(0, 750), 0x000000));
    EXPECT_TRUE(inkNear(image, pixel(1500, 750), 0x000000));
    EXPECT_FALSE(ink(image, pixel(1500, 750) + QPointF(3, 0)));
    EXPECT_FALSE(ink(image, pixel(750, 2000)));   // the point beyond the count
    EXPECT_EQ(rgb(image, pixel(4000, 300)), 0x0000FFu);   // below the diagonal
    EXPECT_EQ(rgb(image, pixel(3300, 1200)), White);      // above it
}

// Each axis by its own zoom factor and its sign: a right triangle with its
// legs on the axes, under four pairs of unequal factors, each at an origin
// of its own.
TEST_P(Primitives, APolygonTakesEachAxisByItsOwnZoomAndSign)
{
    surface().setFillStyle(0);
    struct Case { float zoomX, zoomY, originX, originY; };
    const Case cases[] = {
        {2, 0.5, 1701, 1701}, {-2, 0.5, 9000, 1701}, {0.5, -2, 1701, 9000}, {-0.5, -2, 9000, 9000},
    };
    const std::vector<PolygonPoint> triangle{{0, 0}, {1000, 0}, {0, 1000}};
    for (const Case& c : cases) {
        FigureSettings.ZoomFactorX = c.zoomX;
        FigureSettings.ZoomFactorY = c.zoomY;
        FigureSettings.OriginX = c.originX;
        FigureSettings.OriginY = c.originY;
        FillPolygon(surface(), triangle, 3);
    }
    FigureSettings = {};
    expectScaleKept();

    const QImage image = drawn();
    ASSERT_FALSE(image.isNull());
    const double height = surface().height();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.zoomX) + " x " + std::to_string(c.zoomY));
        // A user point of this case in pixels: 15 twips a pixel, y up from the bottom.
        auto at = [&](double x, double y) {
            return QPointF((c.originX + x * c.zoomX) / 15, (height - c.originY - y * c.zoomY) / 15);
        };
        EXPECT_TRUE(inkNear(image, at(0, 0), 0x000000));
        EXPECT_TRUE(inkNear(image, at(1000, 0), 0x000000));
        EXPECT_TRUE(inkNear(image, at(0, 1000), 0x000000));
        EXPECT_TRUE(inkNear(image, at(500, 0), 0x000000));
        EXPECT_TRUE(inkNear(image, at(0, 500), 0x000000));
        // Nothing past the legs' ends, nor on the mirrored sides of the axes.
        const QPointF outX(c.zoomX > 0 ? 4 : -4, 0);
        const QPointF outY(0, c.zoomY > 0 ? -4 : 4);
        EXPECT_FALSE(ink(image, at(1000, 0) + outX));
        EXPECT_FALSE(ink(image, at(0, 1000) + outY));
        EXPECT_FALSE(ink(image, at(-150, 150) - outX));
        EXPECT_FALSE(ink(image, at(150, -150) - outY));
        // Filled inside, white beyond the hypotenuse.
        EXPECT_EQ(rgb(image, at(250, 250)), 0x0000FFu);
        EXPECT_EQ(rgb(image, at(750, 750)), White);
    }
}

// Where an arrow of the pixel direction u (y down), length and head (pixels)
// lies: its shaft behind the tip, its barbs 15 degrees off it on either side,
// nothing ahead of the tip nor behind the start unless another arrow goes on there.
enum class Beyond { Blank, Tip, Start };
void expectArrow(const QImage& image, QPointF tip, QPointF u, double length, double head, QRgb colour,
                 Beyond goesOn = Beyond::Blank)
{
    const QPointF across(-u.y(), u.x());
    EXPECT_TRUE(Primitives::inkNear(image, tip - u * (length / 2), colour)) << "the shaft";
    EXPECT_TRUE(Primitives::inkNear(image, tip - u * (length - 2), colour)) << "the shaft's start";
    for (const double side : {-1.0, 1.0}) {
        const QPointF barb = u * Cos15 + across * (side * Sin15);
        EXPECT_TRUE(Primitives::inkNear(image, tip - barb * head, colour)) << "the barb's end, side " << side;
        EXPECT_TRUE(Primitives::inkNear(image, tip - barb * (head / 2), colour)) << "the barb, side " << side;
        EXPECT_FALSE(Primitives::ink(image, tip - u * (Cos15 * head / 2) + across * (side * (Sin15 * head / 2 + 4))))
            << "beside the barb, side " << side;
    }
    if (goesOn != Beyond::Tip) {
        EXPECT_FALSE(Primitives::ink(image, tip + u * 4)) << "ahead of the tip";
    }
    if (goesOn != Beyond::Start) {
        EXPECT_FALSE(Primitives::ink(image, tip - u * (length + 4))) << "behind the start";
    }
}

// The shaft in every direction, y up, and the barbs always behind its tip.
TEST_P(Primitives, AnArrowPointsAlongItsShaftInEveryDirection)
{
    struct Case { float dx, dy; };
    const Case cases[] = {{1000, 0}, {-1000, 0}, {0, 1000}, {0, -1000},
                          {600, 800}, {-800, 600}, {-600, -800}, {800, -600}};
    auto tipOf = [](int i) { return std::pair{500.0 + 2500 * (i % 4), 3000.0 + 3000 * (i / 4)}; };
    for (int i = 0; i < 8; ++i) {
        const auto [x, y] = tipOf(i);
        penAt(x, y);
        DrawArrow(surface(), cases[i].dx, cases[i].dy, 3, Blue);
        EXPECT_NEAR(surface().currentX(), x, 0.5);
        EXPECT_NEAR(surface().currentY(), y, 0.5);
    }
    expectScaleKept();

    const QImage image = drawn();
    ASSERT_FALSE(image.isNull());
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(std::to_string(cases[i].dx) + ", " + std::to_string(cases[i].dy));
        const auto [x, y] = tipOf(i);
        const QPointF u = QPointF(cases[i].dx, -cases[i].dy) / 1000;
        expectArrow(image, pixel(x, y), u, 1000.0 / 15, 3 * PixelsPerMm, 0x0000FF);
    }
}

// No shaft: only the pen's own point, and the pen stays on it.
TEST_P(Primitives, AnArrowWithoutAShaftDrawsNoMoreThanItsPoint)
{
    penAt(4000, 3000);
    EXPECT_EQ(errorOf([&] { DrawArrow(surface(), 0, 0, 3, Blue); }), 0);
    EXPECT_NEAR(surface().currentX(), 4000, 0.5);
    EXPECT_NEAR(surface().currentY(), 3000, 0.5);
    expectScaleKept();
    surface().line(-100, -100, -99, -100);   // something for the printer's page
    const QImage image = drawn();
    ASSERT_FALSE(image.isNull());
    const QPointF tip = pixel(4000, 3000);
    for (int dy = -20; dy <= 20; ++dy)
        for (int dx = -20; dx <= 20; ++dx)
            if (std::abs(dx) > 1 || std::abs(dy) > 1) {
                EXPECT_FALSE(ink(image, tip + QPointF(dx, dy))) << dx << ", " << dy;
            }
}

// A double arrow along an angle other than 0: upright and inward, and
// slanted and outward.
TEST_P(Primitives, DoubleArrowsFollowTheirAngle)
{
    const double pi = 3.14159265358979;
    struct Case { float value, angle; double x, y; QRgb colour; };
    const Case cases[] = {{-2000, float(pi / 2), 3000, 6000, 0xFF0000},
                          {2000, float(pi / 2), 6000, 6000, 0x00FF00},
                          {2000, 0.6435011f, 3000, 2000, 0x00FF00},     // along (0.8, 0.6)
                          {-2000, 2.4980915f, 7000, 2000, 0xFF0000}};   // along (-0.8, 0.6)
    for (const Case& c : cases) {
        penAt(c.x, c.y);
        DrawDoubleArrow(surface(), c.value, c.angle, 3);
        EXPECT_NEAR(surface().currentX(), c.x, 0.5);
        EXPECT_NEAR(surface().currentY(), c.y, 0.5);
    }
    expectScaleKept();

    const QImage image = drawn();
    ASSERT_FALSE(image.isNull());
    const double length = 1000.0 / 15;
    const double head = 3 * PixelsPerMm;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " at " + std::to_string(c.angle));
        const QPointF centre = pixel(c.x, c.y);
        const QPointF along(std::cos(c.angle), -std::sin(c.angle));   // pixels, y down
        if (c.value < 0) {
            // Both tips at the dot, coming from either side.
            expectArrow(image, centre, -along, length, head, c.colour, Beyond::Tip);
            expectArrow(image, centre, along, length, head, c.colour, Beyond::Tip);
        } else {
            expectArrow(image, centre + along * length, along, length, head, c.colour, Beyond::Start);
            expectArrow(image, centre - along * length, -along, length, head, c.colour, Beyond::Start);
        }
    }
}

TEST_P(Primitives, AlignedTextLiesAroundThePenByItsCode)
{
    Surface& s = surface();
    s.setFontSize(14);
    const std::string text = "HgW";
    const float offset = 2;
    // Each code's pen on a 3 x 3 grid of its own, 53 mm apart.
    auto anchor = [](int code) { return std::pair{2000.0 + (code % 3) * 3000, 9000.0 - (code / 3) * 3000}; };
    for (std::int16_t code = 0; code <= 8; ++code) {
        const auto [x, y] = anchor(code);
        penAt(x, y);
        PrintAligned(s, text, code, offset);
    }
    expectScaleKept();
    s.setScaleMode(platform::scale_mode::Millimetres);
    const double w = s.textWidth(text) * PixelsPerMm;
    const double h = s.textHeight(text) * PixelsPerMm;
    const double d = offset * PixelsPerMm;
    const QImage image = drawn();
    ASSERT_FALSE(image.isNull());

    // The text's box by the code: left and top as multiples of w, h and d.
    struct Box { double w, dx, h, dy; };
    const Box boxes[9] = {{-1, -1, 0, 1}, {-0.5, 0, 0, 1}, {0, 1, 0, 1}, {0, 1, -0.5, 0}, {0, 1, -1, -1},
                          {-0.5, 0, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -0.5, 0}, {-0.5, 0, -0.5, 0}};
    for (int code = 0; code <= 8; ++code) {
        SCOPED_TRACE(code);
        const auto [x, y] = anchor(code);
        const QPointF pen = pixel(x, y);
        const QRectF expected(pen.x() + boxes[code].w * w + boxes[code].dx * d,
                              pen.y() + boxes[code].h * h + boxes[code].dy * d, w, h);
        // The ink within 25 mm of the pen lies inside the expected box and spans most of its width.
        QRect inked;
        for (int py = int(pen.y() - 95); py < pen.y() + 95; ++py)
            for (int px = int(pen.x() - 95); px < pen.x() + 95; ++px)
                if ((image.pixel(px, py) & 0xFFFFFF) != White)
                    inked |= QRect(px, py, 1, 1);
        ASSERT_FALSE(inked.isEmpty());
        EXPECT_GE(inked.left(), expected.left() - 1.5);
        EXPECT_LE(inked.right(), expected.right() + 1.5);
        EXPECT_GE(inked.top(), expected.top() - 1.5);
        EXPECT_LE(inked.bottom(), expected.bottom() + 1.5);
        EXPECT_GT(inked.width(), w * 0.8);
    }
}

TEST_P(Primitives, FloodFillNeedsAPictureAndStopsAtForeColor)
{
    Surface& s = surface();
    penAt(3000, 3000);
    if (!onPicture()) {
        EXPECT_EQ(errorOf([&] { FloodFillAtPen(s); }), err::TypeMismatch);
        expectScaleKept();
        return;
    }
    // A box drawn in ForeColor, with a grey line across that does not stop the fill.
    s.line(1500, 1500, 4500, 1500);
    s.lineTo(4500, 4500);
    s.lineTo(1500, 4500);
    s.lineTo(1500, 1500);
    s.line(1600, 2000, 4400, 2000, 0x808080);
    FloodFillAtPen(s);
    expectScaleKept();
    const QImage image = drawn();
    EXPECT_EQ(rgb(image, pixel(3000, 3000)), 0x0000FFu);
    EXPECT_EQ(rgb(image, pixel(3000, 1700)), 0x0000FFu);   // past the grey line
    EXPECT_EQ(rgb(image, pixel(3000, 1200)), White);        // outside the box
    EXPECT_EQ(rgb(image, pixel(1500, 3000)), 0u);           // the border stays
}

INSTANTIATE_TEST_SUITE_P(OnEverySurface, Primitives, ::testing::Values(Target::Picture, Target::Printer),
                         [](const auto& info) { return info.param == Target::Picture ? "Picture" : "Printer"; });

TEST(ScrollValueShowing, MovesABarOnlyToBringThePenIntoViewAndNeverPastItsRange)
{
    const ScrollBarState bar{true, 255, 0, 6000, 1000};
    struct Case { double pen, offset, visible, extent; int expected; };
    const Case cases[] = {
        {2000, -1000, 4000, 10000, 1000},    // in view: the value stays
        {500, -1000, 4000, 10000, 0},        // out of view, near the start: Min
        {9000, -1000, 4000, 10000, 6000},    // near the far end: Max
        {6000, -1000, 4000, 10000, 4000},    // otherwise the pen comes to the middle
        {6000.5, -1000, 4000, 10000, 4000},  // rounded halves to even
        {9000, -1000, 3000, 10000, 6000},
        // A view narrower than the bar assumes still keeps to the bar's Max.
        {8400, -1000, 3000, 10000, 6000},
        {8000, -1000, 1000, 10000, 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pen);
        EXPECT_EQ(ScrollValueShowing(c.pen, c.offset, c.visible, c.extent, bar), c.expected);
    }
    const ScrollBarState narrow{true, 255, 100, 200, 150};
    EXPECT_EQ(ScrollValueShowing(5000, -2250, 2000, 10000, narrow), 200);
    EXPECT_EQ(ScrollValueShowing(1050, -2250, 2000, 10000, narrow), 100);
}

}
