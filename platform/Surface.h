#pragma once
// A drawing surface: a picture box (a figure's picture) or the printer. The
// engine and the application modules draw only through this interface.
//
// Lengths are in the surface's current units: the mapping set by scale(), or
// twips (ScaleMode 1), pixels (3) or millimetres (6), each from the top-left
// corner of the drawable area with y down. Outer sizes are always twips.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// 0x00BBGGRR, or 0x800000nn for system colour nn (0x8000000F button face,
// 0x80000002 active title bar).
using Color = std::uint32_t;

inline constexpr Color SystemButtonFace = 0x8000000F;
inline constexpr Color SystemActiveTitleBar = 0x80000002;

namespace scale_mode {
inline constexpr int User = 0;
inline constexpr int Twips = 1;
inline constexpr int Pixels = 3;
inline constexpr int Millimetres = 6;
}

enum class SurfaceKind { PictureBox, Printer };

struct PixelPoint {
    int x = 0;
    int y = 0;
};

class Surface {
public:
    virtual ~Surface() = default;

    virtual SurfaceKind kind() const = 0;
    bool isPrinter() const { return kind() == SurfaceKind::Printer; }

    // Coordinate system. scale() maps the drawable area's top-left corner to
    // (x1, y1) and its bottom-right corner to (x2, y2); a reversed range flips
    // the axis. Setting a scale mode drops such a mapping. The pen keeps its
    // place on the surface through every change of scale.
    virtual void scale(double x1, double y1, double x2, double y2) = 0;
    virtual int scaleMode() const = 0;
    virtual void setScaleMode(int mode) = 0;   // 1, 3 or 6; anything else raises error 380
    virtual double scaleLeft() const = 0;
    virtual double scaleTop() const = 0;
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;

    // Outer size in twips: settable on a picture box, the paper on the printer.
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual void setWidth(double twips) = 0;
    virtual void setHeight(double twips) = 0;

    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;

    // The pen, in current units.
    virtual double currentX() const = 0;
    virtual double currentY() const = 0;
    virtual void setCurrentX(double x) = 0;
    virtual void setCurrentY(double y) = 0;

    // Pen: mix 1..16 (13 copy pen), style 0..6 (0 solid, 5 invisible, 6 inside
    // solid), width in pixels, colour. Out-of-range values raise error 380.
    virtual int drawMode() const = 0;
    virtual void setDrawMode(int mode) = 0;
    virtual int drawStyle() const = 0;
    virtual void setDrawStyle(int style) = 0;
    virtual int drawWidth() const = 0;
    virtual void setDrawWidth(int pixels) = 0;
    virtual Color foreColor() const = 0;
    virtual void setForeColor(Color color) = 0;

    // Fill of closed shapes: 0 solid, 1 transparent, 2..7 hatches.
    virtual int fillStyle() const = 0;
    virtual void setFillStyle(int style) = 0;
    virtual Color fillColor() const = 0;
    virtual void setFillColor(Color color) = 0;

    // Setting the background colour wipes a picture box in that colour.
    virtual Color backColor() const = 0;
    virtual void setBackColor(Color color) = 0;

    // Text font. Transparent text keeps the background under it.
    virtual std::string fontName() const = 0;
    virtual void setFontName(const std::string& name) = 0;
    virtual double fontSize() const = 0;
    virtual void setFontSize(double points) = 0;
    virtual bool fontBold() const = 0;
    virtual void setFontBold(bool on) = 0;
    virtual bool fontItalic() const = 0;
    virtual void setFontItalic(bool on) = 0;
    virtual bool fontStrikethru() const = 0;
    virtual void setFontStrikethru(bool on) = 0;
    virtual bool fontUnderline() const = 0;
    virtual void setFontUnderline(bool on) = 0;
    virtual bool fontTransparent() const = 0;
    virtual void setFontTransparent(bool on) = 0;

    // Lines, in a colour of their own or in ForeColor; each leaves the pen at
    // its end point.
    virtual void line(double x1, double y1, double x2, double y2,
                      std::optional<Color> color = std::nullopt) = 0;      // absolute
    virtual void lineTo(double x2, double y2, std::optional<Color> color = std::nullopt) = 0;   // from the pen
    virtual void lineStep(double dx, double dy, std::optional<Color> color = std::nullopt) = 0; // by a relative step
    // A circle around the pen, radius in horizontal units, outlined in
    // ForeColor and filled by FillStyle and FillColor.
    virtual void circle(double radius) = 0;

    // Text with its top-left corner at the pen; the pen then moves to the
    // text's right end on the same line.
    virtual void print(const std::string& text) = 0;
    virtual double textWidth(const std::string& text) const = 0;
    virtual double textHeight(const std::string& text) const = 0;

    // Device-level operations for fills: pixels of the drawable area.
    // floodFill fills with FillColor from the pixel up to a border of the
    // given colour; polygon outlines with the pen and fills with the fill.
    virtual void floodFill(PixelPoint at, Color border) = 0;
    virtual void polygon(const std::vector<PixelPoint>& points) = 0;

    // Picture box only; the printer raises error 438.
    virtual void cls() = 0;            // wipe in BackColor, pen to (0, 0)
    virtual void clearPicture() = 0;   // drop the background picture and the kept drawing
    virtual void refresh() = 0;        // repaint what is shown
    // Copy a region of another picture box's kept drawing (twips of both).
    virtual void paintPicture(const Surface& source, double destX, double destY,
                              double width, double height, double sourceX, double sourceY) = 0;

    // Printer only; a picture box raises error 438. A document begins with the
    // first drawing; endDoc finishes it as one print job, killDoc abandons it
    // so that nothing at all is printed.
    virtual void endDoc() = 0;
    virtual void killDoc() = 0;
    virtual int page() const = 0;
    virtual std::string deviceName() const = 0;
    virtual int paperSize() const = 0;              // paper code 1..41
    virtual void setPaperSize(int code) = 0;        // a refused code raises error 380
    virtual int orientation() const = 0;            // 1 portrait, 2 landscape
    virtual void setOrientation(int orientation) = 0;
};

}
