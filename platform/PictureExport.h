#pragma once
// A figure written to a picture file instead of the printer: PNG, SVG or PDF.
// It is a printer to the drawing engine (the page of a paper, a document that
// EndDoc finishes and KillDoc abandons), so a figure reaches the file through
// the same drawing as a printed one. Nothing is written before EndDoc, and an
// abandoned or failed document leaves no file behind.
#include <QImage>
#include <QPainter>

#include <memory>
#include <optional>
#include <string>

#include "platform/SurfaceBase.h"

class QPaintDevice;
class QSaveFile;

namespace platform {

class PdfStream;
class SvgStream;

enum class PictureType { Png, Svg, Pdf };

// The type a file name asks for by its extension (any case); none for
// another or no extension.
std::optional<PictureType> PictureTypeOf(const std::string& path);

// Why a picture may not be written at path, or none when it may: a picture
// takes the place of a regular file that the user may write, or of no file
// in an existing folder. It is never written through a link (to anything),
// over a FIFO, device, socket or folder, over a write-protected file (root
// is held to that too), or into a missing folder.
std::optional<std::string> PictureTargetRefusal(const std::string& path);

class PictureExport : public SurfaceBase {
public:
    // paperCode and orientation (1 portrait, 2 landscape) give the page, as
    // the printer's; pixelRatio the device pixels of a PNG per screen pixel.
    PictureExport(std::string path, PictureType type, int paperCode, int orientation,
                  double pixelRatio = 1);
    ~PictureExport() override;

    SurfaceKind kind() const override { return SurfaceKind::Printer; }

    // The paper in twips, turned for landscape; not settable (error 438).
    double width() const override;
    double height() const override;
    void setWidth(double twips) override;
    void setHeight(double twips) override;
    // The screen's pixel, 96 to the inch (a PNG has pixelRatio times as many).
    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;

    // What only a picture box can do: error 438, as on the printer.
    void floodFill(PixelPoint at, Color border) override;
    void cls() override;
    void clearPicture() override;
    void refresh() override;
    void paintPicture(const Surface& source, double destX, double destY,
                      double width, double height, double sourceX, double sourceY) override;

    // Writes the file; a failure, or a target PictureTargetRefusal refuses,
    // raises error 482 (its description says why) and leaves no file.
    void endDoc() override;
    void killDoc() override;
    int page() const override { return 1; }
    // The file's name, as the page line of a caption shows it.
    std::string deviceName() const override;
    int paperSize() const override { return paperCode_; }
    void setPaperSize(int code) override;
    int orientation() const override { return orientation_; }
    void setOrientation(int orientation) override;

    const std::string& path() const { return path_; }
    PictureType type() const { return type_; }
    // True once EndDoc has written the file.
    bool written() const { return written_; }

protected:
    QPainter* activePainter() override;
    QSizeF drawableSize() const override;
    const QPaintDevice* metricsDevice() const override;
    bool honoursRasterOps() const override { return type_ == PictureType::Png; }
    bool writeServedText(const GlyphTable& table, const QFont& font, QRgb colour, QPointF baseline,
                         std::string_view text) override;

private:
    QSize pagePixels() const;
    void pageChanged();
    void beginDocument();
    void abandon();

    std::string path_;
    PictureType type_;
    int paperCode_;
    int orientation_;
    double pixelRatio_;
    bool written_ = false;
    bool abandoned_ = false;

    // PNG: the page, saved by EndDoc; until it begins, a pixel of the same
    // resolution sizes the fonts.
    QImage image_;
    QImage metrics_;
    // SVG and PDF: the writer, made at once so that it sizes the fonts, and
    // the file it writes, opened when the drawing begins and put in place
    // of the target only by EndDoc.
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<QPaintDevice> vector_;
    SvgStream* svg_ = nullptr;   // vector_ when it is an SVG
    PdfStream* pdf_ = nullptr;   // vector_ when it is a PDF
    QPainter painter_;
};

}
