#pragma once
// The picture box: a widget that keeps its drawing in a persistent image.
// The image is what the widget paints, what survives scrolling and what the
// clipboard gets; the rubber band is painted over it and is never part of it.
//
// The image has the screen's device pixels (its device pixel ratio is the
// widget's), while every length of the surface stays in logical pixels of
// 15 twips: the painter scales them, so lines, text and grid are as sharp as
// the screen allows and a drawing has the same geometry on any screen.
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QWidget>

#include <optional>

#include "platform/SurfaceBase.h"

namespace platform {

class PictureBox : public QWidget, public SurfaceBase {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    SurfaceKind kind() const override { return SurfaceKind::PictureBox; }

    // Outer size in twips; QWidget::width()/height() stay in pixels.
    double width() const override;
    double height() const override;
    void setWidth(double twips) override;
    void setHeight(double twips) override;
    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;

    void setBackColor(Color color) override;

    void floodFill(PixelPoint at, Color border) override;

    void cls() override;
    void clearPicture() override;
    void refresh() override;
    void paintPicture(const Surface& source, double destX, double destY,
                      double width, double height, double sourceX, double sourceY) override;

    // Printer members: error 438.
    void endDoc() override;
    void killDoc() override;
    int page() const override;
    std::string deviceName() const override;
    int paperSize() const override;
    void setPaperSize(int code) override;
    int orientation() const override;
    void setOrientation(int orientation) override;

    // The kept drawing, with everything drawn so far, in device pixels.
    const QImage& image() const;
    // The drawing was scaled to a new device pixel ratio and wants to be
    // drawn again at it; the next wipe clears this.
    bool resampled() const { return resampled_; }

    // The rubber band, in twips of the picture.
    void setBand(bool visible, const QRectF& twips);
    bool bandVisible() const { return bandVisible_; }
    QRectF band() const { return band_; }

signals:
    // Positions in twips; buttons 1 left, 2 right, 4 middle; shift mask
    // 1 Shift, 2 Ctrl, 4 Alt.
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int buttons, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    void resized();
    // The widget moved to a screen of another device pixel ratio; the
    // drawing was scaled to it.
    void ratioChanged();

protected:
    QPainter* activePainter() override;
    QSizeF drawableSize() const override;
    const QPaintDevice* metricsDevice() const override { return this; }
    QPalette colorPalette() const override { return palette(); }
    void drawn() override;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void endPainter() const;
    void wipe();
    // Fits the image to the widget's size and device pixel ratio, keeping
    // its content.
    void fitImage();
    double ratio() const { return ratio_; }
    QImage newImage(QSize size, double ratio, QRgb colour) const;
    // The image, made now if the picture was blank and had none.
    const QImage& pixels() const;
    int pixelsOf(double twips, double twipsPerPixel) const;
    enum class MouseEdge { Down, Move, Up };
    void mouseEventOut(QMouseEvent* event, MouseEdge edge);

    mutable QImage image_;        // null while the picture is blank
    QSize imageSize_;             // the picture's size in logical pixels
    double ratio_ = 1;            // its device pixel ratio
    mutable QPainter painter_;    // kept open on image_ between drawing calls
    bool updatePending_ = false;
    bool resampled_ = false;
    std::optional<QRgb> blank_;   // the picture is all of this colour
    bool bandVisible_ = false;
    QRectF band_;
};

// Fills, in the fill colour, every pixel 4-connected to the start that is not
// of the border colour; nothing when the start is outside or on the border.
void FloodFillToBorder(QImage& image, QPoint start, QRgb border, QRgb fill);

}
