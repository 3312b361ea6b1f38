#pragma once
// A surface that draws nothing and records where a drawing goes: the box
// around every line, circle, polygon and pen move, in the user units of the
// last scale() call. It is a picture box to the draw hook (no print job),
// so a module measures exactly as it draws, with no hook of its own.
//
// Text counts by the point it is anchored at (the pen), not by its size: its
// size in user units depends on the very zoom that a measurement is for, and
// a surface without a font cannot know it, so textWidth and textHeight are 0.
// For the same reason whatever is drawn in twips, pixels or millimetres (the
// primitives' marks) counts by the user-unit point where the pen was when
// the surface left its user scale.
#include "platform/Surface.h"

#include <optional>

// A box in user units; right >= left and top >= bottom.
struct DrawingExtent {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
    double width() const { return right - left; }
    double height() const { return top - bottom; }
};

class MeasuringSurface : public platform::Surface {
public:
    // A paper of the given outer size in twips.
    MeasuringSurface(double widthTwips, double heightTwips);

    // What was drawn so far, in user units; none before anything was.
    std::optional<DrawingExtent> extent() const;

    platform::SurfaceKind kind() const override { return platform::SurfaceKind::PictureBox; }

    void scale(double x1, double y1, double x2, double y2) override;
    int scaleMode() const override { return mode_; }
    void setScaleMode(int mode) override;
    double scaleLeft() const override;
    double scaleTop() const override;
    double scaleWidth() const override;
    double scaleHeight() const override;

    double width() const override { return width_; }
    double height() const override { return height_; }
    void setWidth(double twips) override { width_ = twips; }
    void setHeight(double twips) override { height_ = twips; }
    double twipsPerPixelX() const override { return 15; }
    double twipsPerPixelY() const override { return 15; }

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
    platform::Color foreColor() const override { return foreColor_; }
    void setForeColor(platform::Color color) override { foreColor_ = color; }
    int fillStyle() const override { return fillStyle_; }
    void setFillStyle(int style) override;
    platform::Color fillColor() const override { return fillColor_; }
    void setFillColor(platform::Color color) override { fillColor_ = color; }
    platform::Color backColor() const override { return backColor_; }
    void setBackColor(platform::Color color) override { backColor_ = color; }

    std::string fontName() const override { return fontName_; }
    void setFontName(const std::string& name) override { fontName_ = name; }
    double fontSize() const override { return fontSize_; }
    void setFontSize(double points) override { fontSize_ = points; }
    bool fontBold() const override { return bold_; }
    void setFontBold(bool on) override { bold_ = on; }
    bool fontItalic() const override { return italic_; }
    void setFontItalic(bool on) override { italic_ = on; }
    bool fontStrikethru() const override { return strikethru_; }
    void setFontStrikethru(bool on) override { strikethru_ = on; }
    bool fontUnderline() const override { return underline_; }
    void setFontUnderline(bool on) override { underline_ = on; }
    bool fontTransparent() const override { return transparent_; }
    void setFontTransparent(bool on) override { transparent_ = on; }

    void line(double x1, double y1, double x2, double y2, std::optional<platform::Color> color = std::nullopt) override;
    void lineTo(double x2, double y2, std::optional<platform::Color> color = std::nullopt) override;
    void lineStep(double dx, double dy, std::optional<platform::Color> color = std::nullopt) override;
    void circle(double radius) override;
    void print(const std::string& text) override;
    double textWidth(const std::string&) const override { return 0; }
    double textHeight(const std::string&) const override { return 0; }
    void floodFill(platform::PixelPoint, platform::Color) override {}
    void polygon(const std::vector<platform::PixelPoint>& points) override;

    // Nothing to wipe, show or print.
    void cls() override;
    void clearPicture() override {}
    void refresh() override {}
    void paintPicture(const Surface&, double, double, double, double, double, double) override {}
    void endDoc() override {}
    void killDoc() override {}
    int page() const override { return 1; }
    std::string deviceName() const override { return {}; }
    int paperSize() const override { return 9; }
    void setPaperSize(int) override {}
    int orientation() const override { return 1; }
    void setOrientation(int) override {}

private:
    // Units of the current mode per twip, and the current mode's origin in twips.
    double unitsPerTwipX() const;
    double unitsPerTwipY() const;
    double originTwipsX() const;
    double originTwipsY() const;
    double toTwipsX(double x) const { return originTwipsX() + x / unitsPerTwipX(); }
    double toTwipsY(double y) const { return originTwipsY() + y / unitsPerTwipY(); }
    double toUserX(double xTwips) const;
    double toUserY(double yTwips) const;
    void record(double userX, double userY);
    // Records a point given in the current units.
    void recordAt(double x, double y);

    double width_;
    double height_;
    int mode_ = platform::scale_mode::Twips;
    // The last user scale: the drawable area's top-left and bottom-right corners.
    double userX1_ = 0, userY1_ = 0, userX2_ = 1, userY2_ = 1;
    bool userSet_ = false;
    double penX_ = 0, penY_ = 0;   // twips from the top-left corner
    double anchorX_ = 0, anchorY_ = 0;   // the pen (twips) as the user scale was left
    std::optional<DrawingExtent> extent_;

    int drawMode_ = 13;
    int drawStyle_ = 0;
    int drawWidth_ = 1;
    platform::Color foreColor_ = 0;
    int fillStyle_ = 1;
    platform::Color fillColor_ = 0;
    platform::Color backColor_ = 0xFFFFFF;
    std::string fontName_;
    double fontSize_ = 9;
    bool bold_ = false, italic_ = false, strikethru_ = false, underline_ = false, transparent_ = true;
};
