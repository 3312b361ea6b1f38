// The picture on high-density screens, on two offscreen screens side by side:
// "ratio1" (x 0..1599) of device pixel ratio 1 and "ratio2" (from x 1600) of
// ratio 2. The picture has the screen's device pixels while every length of
// the surface stays in logical pixels of 15 twips.
#include "PngHeader.h"
#include "ScriptedUi.h"
#include "TestHooks.h"

#include "figure/FigureWindow.h"
#include "platform/PictureBox.h"
#include "platform/Surface.h"
#include "settings/Settings.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStaticText>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FreshProgram.h"

#include <fstream>

using namespace platform;

namespace {

constexpr Color White = 0xFFFFFF;

QScreen* ScreenOfRatio(double ratio)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio)
            return screen;
    return nullptr;
}

// Moves a shown top-level window onto the screen of that ratio.
void MoveTo(QWidget& window, double ratio)
{
    window.move(ScreenOfRatio(ratio)->geometry().topLeft() + QPoint(20, 20));
    QCoreApplication::processEvents();
}

bool Dark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

long Differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    long n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return n;
}

class HighDensityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(ScreenOfRatio(2), nullptr) << "the tests need the two offscreen screens";
        WriteIni("Tool", "Pause", "0", SettingsFileName());
        ResetHooks();
    }

    // A 100 x 60 logical pixel box in pixel units on white.
    static void prepare(PictureBox& box)
    {
        box.setWidth(100 * 15);
        box.setHeight(60 * 15);
        box.setBackColor(White);
        box.setScaleMode(scale_mode::Pixels);
    }

    FreshProgram program{"hidpitest", 1};
    ScriptedUi ui;
};

}

TEST_F(HighDensityTest, ThePictureHasDevicePixelsAndLogicalLengths)
{
    PictureBox box;
    box.setScreen(ScreenOfRatio(2));
    prepare(box);
    EXPECT_EQ(box.image().size(), QSize(200, 120));
    EXPECT_EQ(box.image().devicePixelRatio(), 2);
    // Twips per pixel count logical pixels, as every rule of the figure does.
    EXPECT_DOUBLE_EQ(box.twipsPerPixelX(), 15);
    EXPECT_DOUBLE_EQ(box.width(), 100 * 15);
    EXPECT_DOUBLE_EQ(box.scaleWidth(), 100);

    // A 1-pixel pen is one logical pixel wide: two device pixels, centred
    // on the line as Qt draws a two-pixel pen.
    box.line(10, 10, 60, 10);
    const QImage& image = box.image();
    std::string column;
    for (int y = 16; y < 24; ++y)
        column += Dark(image, 40, y) ? '#' : '.';
    EXPECT_EQ(column, "...##...");
    std::string row;
    for (int x = 16; x < 24; ++x)
        row += Dark(image, x, 19) ? '#' : '.';
    for (int x = 117; x < 125; ++x)
        row += Dark(image, x, 19) ? '#' : '.';
    EXPECT_EQ(row, "...#########....");   // both ends drawn, square caps
}

TEST_F(HighDensityTest, TextIsQtsOwnLayoutAtTheScreensDevicePixels)
{
    PictureBox box;
    box.setScreen(ScreenOfRatio(2));
    prepare(box);
    box.setFontName("IPAPGothic");
    box.setFontSize(9);
    for (const char* text : {"(1234)", "x = 5.25", "µm"}) {
        box.cls();
        box.setCurrentX(7.3);
        box.setCurrentY(20.4);
        box.print(text);

        QImage expected(box.image().size(), QImage::Format_RGB32);
        expected.setDevicePixelRatio(2);
        expected.setDotsPerMeterX(box.image().dotsPerMeterX());
        expected.setDotsPerMeterY(box.image().dotsPerMeterY());
        expected.fill(Qt::white);
        QPainter p(&expected);
        p.setFont(box.SurfaceBase::font());
        p.setPen(Qt::black);
        p.drawStaticText(QPointF(7.3, 20.4), QStaticText(QString::fromUtf8(text)));
        p.end();
        EXPECT_EQ(Differing(box.image(), expected), 0) << text;
    }
}

TEST_F(HighDensityTest, MovingToAScreenOfAnotherRatioScalesThePictureAndAsksForADrawing)
{
    QWidget window;
    window.resize(300, 200);
    auto* box = new PictureBox(&window);
    window.show();
    MoveTo(window, 1);
    prepare(*box);
    box->line(10, 10, 60, 10);
    ASSERT_EQ(box->image().devicePixelRatio(), 1);
    EXPECT_FALSE(box->resampled());

    int changes = 0;
    QObject::connect(box, &PictureBox::ratioChanged, [&] { ++changes; });
    MoveTo(window, 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box->image().size(), QSize(200, 120));
    EXPECT_EQ(box->image().devicePixelRatio(), 2);
    EXPECT_TRUE(box->resampled());
    EXPECT_TRUE(Dark(box->image(), 60, 20));   // the old drawing, scaled
    // The next drawing starts from a clean picture at the new ratio.
    box->cls();
    EXPECT_FALSE(box->resampled());
    box->line(10, 30, 60, 30);
    EXPECT_TRUE(Dark(box->image(), 60, 60));
    EXPECT_FALSE(Dark(box->image(), 60, 20));

    MoveTo(window, 2);   // the same ratio again: nothing to do
    EXPECT_EQ(changes, 1);
}

TEST_F(HighDensityTest, TheClipboardGetsTheDevicePixels)
{
    FigureWindow figure;
    figure.resize(400, 300);
    figure.show();
    MoveTo(figure, 2);
    prepare(figure.picMain());
    figure.picMain().line(0, 0, 99, 59);

    figure.CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(200, 120));

    // A band of 20 x 10 logical pixels.
    figure.picMain().setBand(true, QRectF(10 * 15, 5 * 15, 20 * 15, 10 * 15));
    figure.CopyToClipboard();
    const QImage region = QGuiApplication::clipboard()->image();
    EXPECT_EQ(region.size(), QSize(40, 20));
    // The diagonal passes through the band's top-left region as it does in
    // the picture.
    EXPECT_EQ(Differing(region.copy(0, 0, 40, 20), figure.picMain().image().copy(20, 10, 40, 20)), 0);
}

TEST_F(HighDensityTest, TheActiveFigureIsDrawnAgainAtTheNewRatio)
{
    Hooks().draw = [](Surface& surface) { surface.line(0, 0, 1000, 1000); };
    QTemporaryDir data;
    const std::string path = data.filePath("one.dat").toStdString();
    std::ofstream(path) << "1 2\n";

    MainWindow window;
    window.load();
    MoveTo(window, 1);
    ui.fileNames.push_back(path);
    window.actions().fileManage[0]->trigger();
    ASSERT_NE(window.activeFigure(), nullptr);
    PictureBox& picture = window.activeFigure()->picMain();
    ASSERT_EQ(Hooks().draws, 1);
    EXPECT_EQ(picture.image().devicePixelRatio(), 1);

    MoveTo(window, 2);
    QCoreApplication::processEvents();   // the queued redraw
    EXPECT_EQ(Hooks().draws, 2);
    EXPECT_EQ(picture.image().devicePixelRatio(), 2);
    EXPECT_EQ(picture.image().size(), QSize(794 * 2, 1123 * 2));
    EXPECT_FALSE(picture.resampled());
    EXPECT_TRUE(ui.messages.empty());
}

// File > Export Picture writes a PNG at the screen's device pixels, and the
// file says so along both axes.
TEST_F(HighDensityTest, AnExportedPngHasTheScreensDevicePixelsAndSaysItsDensity)
{
    QTemporaryDir data;
    const std::string path = data.filePath("one.dat").toStdString();
    std::ofstream(path) << "1 2\n";
    MainWindow window;
    window.load();
    MoveTo(window, 1);
    window.openDroppedFiles({QString::fromStdString(path)});
    ASSERT_NE(window.activeFigure(), nullptr);
    struct Case { double ratio; std::uint32_t width, height; double dpi; };
    for (const Case c : {Case{2, 1588, 2246, 192}, Case{1, 794, 1123, 96}}) {
        SCOPED_TRACE(c.ratio);
        MoveTo(window, c.ratio);
        QCoreApplication::processEvents();
        const QString png = data.filePath(QString("at%1.png").arg(c.ratio));
        ui.fileNames = {png.toStdString()};
        window.actions().fileExport->trigger();
        ASSERT_TRUE(ui.messages.empty()) << ui.texts().front();
        const PngHeader header = ReadPngHeader(png);
        ASSERT_TRUE(header.valid);
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
        EXPECT_NEAR(header.dpiX(), c.dpi, 0.1);
        EXPECT_NEAR(header.dpiY(), c.dpi, 0.1);
    }
}
