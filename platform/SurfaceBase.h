#pragma once
// What the picture box and the printer share: the state of pen, fill, font
// and colours, the mapping of units to the painter's pixels, and the drawing
// itself, done with a QPainter that the device hands out on demand.
#include <QFont>
#include <QFontMetricsF>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/GlyphTable.h"
#include "platform/PaintBatch.h"
#include "platform/PainterState.h"
#include "platform/Surface.h"

class QPainter;
class QPaintDevice;

namespace platform {

class SurfaceBase : public Surface {
public:
    void scale(double x1, double y1, double x2, double y2) override;
    int scaleMode() const override { return scaleMode_; }
    void setScaleMode(int mode) override;
    double scaleLeft() const override;
    double scaleTop() const override;
    double scaleWidth() const override;
    double scaleHeight() const override;

    double currentX() const override;
    double currentY() const override;
    void setCurrentX(double x) override;
    void setCurrentY(double y) override;

    int drawMode() const override { return drawMode_; }
    void setDrawMode(int mode) override;
    int drawStyle() const override { return drawStyle_; }
    void setDrawStyle(int style) override;
    int drawWidth() const override { return drawWidth_; }
    void setDrawWidth(int pixels) override;
    Color foreColor() const override { return foreColor_; }
    void setForeColor(Color color) override;

    int fillStyle() const override { return fillStyle_; }
    void setFillStyle(int style) override;
    Color fillColor() const override { return fillColor_; }
    void setFillColor(Color color) override { fillColor_ = color; }

    Color backColor() const override { return backColor_; }
    void setBackColor(Color color) override { backColor_ = color; }

    std::string fontName() const override { return fontName_; }
    void setFontName(const std::string& name) override;
    double fontSize() const override { return fontSize_; }
    void setFontSize(double points) override;
    bool fontBold() const override { return font_.bold(); }
    void setFontBold(bool on) override;
    bool fontItalic() const override { return font_.italic(); }
    void setFontItalic(bool on) override;
    bool fontStrikethru() const override { return font_.strikeOut(); }
    void setFontStrikethru(bool on) override;
    bool fontUnderline() const override { return font_.underline(); }
    void setFontUnderline(bool on) override;
    bool fontTransparent() const override { return fontTransparent_; }
    void setFontTransparent(bool on) override { fontTransparent_ = on; }

    void line(double x1, double y1, double x2, double y2, std::optional<Color> color = std::nullopt) override;
    void lineTo(double x2, double y2, std::optional<Color> color = std::nullopt) override;
    void lineStep(double dx, double dy, std::optional<Color> color = std::nullopt) override;
    void circle(double radius) override;

    void print(const std::string& text) override;
    double textWidth(const std::string& text) const override;
    double textHeight(const std::string& text) const override;

    void polygon(const std::vector<PixelPoint>& points) override;

    const QFont& font() const { return font_; }

protected:
    explicit SurfaceBase(Color backColor);

    // The device's painter, begun if need be; nullptr when there is nothing
    // to draw on. A painter that was (re)begun must be announced with
    // painterStarted() before it is returned.
    virtual QPainter* activePainter() = 0;
    // The drawable area in device pixels.
    virtual QSizeF drawableSize() const = 0;
    // The device whose resolution sizes the fonts.
    virtual const QPaintDevice* metricsDevice() const = 0;
    virtual QPalette colorPalette() const;
    // PDF output silently draws raster operations as copy pen.
    virtual bool honoursRasterOps() const { return true; }
    // Writes a label that the glyph table serves as text straight to the
    // file, from the table's glyphs and advances, past the painter's layout,
    // for a vector device that can; false when the device draws it through
    // the painter. font is the table's, named by the family that draws it.
    virtual bool writeServedText(const GlyphTable&, const QFont&, QRgb, QPointF, std::string_view) { return false; }
    // Called after something was drawn.
    virtual void drawn() {}

    void painterStarted(QPainter& painter);
    // Due before the painter ends: draws what waits in the batch and forgets
    // the painter.
    void painterEnding() const;
    // Draws what waits in the batch; due before anything looks at what the
    // painter drew.
    void flushDrawing() const;
    // The drawable area's size or the device's resolution changed.
    void drawableChanged();
    QColor resolve(Color c) const;

    void setPenPixels(double x, double y) { penX_ = x; penY_ = y; }

private:
    // The device's painter: the one already begun, else activePainter().
    QPainter* painter() { return live_ ? live_ : activePainter(); }

    // A text that the glyph table cannot serve, laid out by Qt once.
    struct TextLayout {
        QStaticText text;
        double width = 0;
    };

    double pixelsPerUnitX() const;
    double pixelsPerUnitY() const;
    // The user scale, the one a drawing's many points come in, takes the
    // short way.
    double toPixelsX(double x) const
    {
        return scaleMode_ == scale_mode::User && userPixels_ ? (x - userLeft_) * userPixels_->x()
                                                             : (x - scaleLeft()) * pixelsPerUnitX();
    }
    double toPixelsY(double y) const
    {
        return scaleMode_ == scale_mode::User && userPixels_ ? (y - userTop_) * userPixels_->y()
                                                             : (y - scaleTop()) * pixelsPerUnitY();
    }
    // A point of the user scale whose twips from the paper's corner (its
    // coordinate times the zoom) leave the single range overflows: error 6,
    // as the classic device coordinates did, on every surface alike.
    void checkUserRange(double x, double y) const;
    // The painter set up for an outline and/or fill; nullptr when the mix
    // or the styles leave nothing to draw.
    QPainter* shapePainter(const QColor& penColor, bool outline, bool fill);
    // Solid 1-pixel lines in the copy mix join the batch on a raster image.
    void updateLineBatching();
    void strokeTo(double x, double y, std::optional<Color> color);
    void rebuildFont(const std::function<void(QFont&)>& change = {});
    // font_ named by the family that draws it (vector output keeps the name).
    const QFont& namedFont() const;
    const QFontMetricsF& metrics() const;
    // The glyph table of the font on the metrics device; nullptr for a font
    // whose lines (underline, strikeout) only Qt's layout draws.
    GlyphTable* glyphTable() const { return tableLooked_ ? table_ : lookUpGlyphTable(); }
    GlyphTable* lookUpGlyphTable() const;
    const TextLayout& layoutOf(const std::string& text) const;

    int scaleMode_ = scale_mode::Twips;
    double userLeft_ = 0, userTop_ = 0, userWidth_ = 1, userHeight_ = 1;
    // Pixels per user unit, worked out once per scale and drawable size.
    mutable std::optional<QPointF> userPixels_;
    mutable std::optional<QPointF> userTwips_;   // twips per user unit
    double penX_ = 0, penY_ = 0;   // painter pixels, so that the pen survives a change of scale

    int drawMode_ = 13;
    int drawStyle_ = 0;
    int drawWidth_ = 1;
    Color foreColor_ = 0;
    QRgb foreRgb_ = 0xFF000000;   // ForeColor resolved
    int fillStyle_ = 1;
    Color fillColor_ = 0;
    Color backColor_;

    std::string fontName_;
    double fontSize_ = 9;
    bool fontTransparent_ = true;
    QFont font_;

    mutable QPainter* live_ = nullptr;   // the device's painter while it is begun
    bool raster_ = false;      // the painter draws on a raster image
    bool batchLines_ = false;  // lines join the batch, as updateLineBatching() found
    mutable PainterState state_;
    mutable PaintBatch batch_{state_};
    mutable std::optional<QFontMetricsF> metrics_;
    // font_ under the name of the family that draws it, for vector output.
    mutable std::optional<QFont> namedFont_;
    // Tables of the last fonts used, kept across drawings.
    mutable std::vector<std::unique_ptr<GlyphTable>> tables_;
    mutable GlyphTable* table_ = nullptr;   // of font_, once looked up
    mutable bool tableLooked_ = false;
    mutable std::unordered_map<std::string, TextLayout> layouts_;
};

// Pixels are kept within this range before they reach QPainter.
inline constexpr double PixelLimit = 1e7;

inline double ClampPixel(double v)
{
    if (std::isnan(v))
        return 0;
    return std::clamp(v, -PixelLimit, PixelLimit);
}

// The part of the line from a to b within the pixel range, so that a far end
// keeps the line's direction; false when none of it lies there. Each new end
// is worked out from the end nearer to it, so that a far end, however far,
// cannot cancel the near one's digits. An end that is not finite has no
// direction to keep and is clamped.
bool ClipLineToPixelRange(QPointF& a, QPointF& b);

}
