#pragma once
// The program's current printer. Drawing goes into a PDF spooled to a
// private temporary folder; EndDoc delivers it as one job (a CUPS job, or a
// file in the output folder for the built-in printer) and KillDoc throws it
// away, so that an abandoned document prints nothing at all.
#include <QList>
#include <QPageSize>
#include <QPainter>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Cups.h"
#include "platform/PdfStream.h"
#include "platform/Printers.h"
#include "platform/SurfaceBase.h"

class QFile;
class QTemporaryDir;

namespace platform {

class PrinterSurface : public SurfaceBase {
public:
    explicit PrinterSurface(const PrinterEntry& printer);
    ~PrinterSurface() override;

    SurfaceKind kind() const override { return SurfaceKind::Printer; }

    // The paper in twips, turned for landscape. The paper is not settable
    // through its size: error 438.
    double width() const override;
    double height() const override;
    void setWidth(double twips) override;
    void setHeight(double twips) override;
    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;

    void floodFill(PixelPoint at, Color border) override;   // error 438

    // Picture box members: error 438.
    void cls() override;
    void clearPicture() override;
    void refresh() override;
    void paintPicture(const Surface& source, double destX, double destY,
                      double width, double height, double sourceX, double sourceY) override;

    void endDoc() override;
    void killDoc() override;
    int page() const override { return 1; }
    std::string deviceName() const override { return printer_.deviceName; }
    int paperSize() const override { return paperCode_; }
    void setPaperSize(int code) override;
    int orientation() const override { return orientation_; }
    void setOrientation(int orientation) override;

    // Replaces the current printer; the paper code stays when the new
    // printer offers it, else the new printer's default paper is taken.
    void selectPrinter(const PrinterEntry& printer);
    const PrinterEntry& printer() const { return printer_; }
    std::string driverName() const { return printer_.driverName; }
    // Where the output goes: the queue's device, or the PDF output folder.
    std::string port() const;
    bool offersPaper(int code) const;

    void setDocName(const std::string& name) { docName_ = name; }
    std::string docName() const { return docName_; }
    void setPdfOutputFolder(const std::string& folder) { pdfFolder_ = folder; }

    bool documentOpen() const { return painter_.isActive(); }
    // The spooled PDF of the open document; empty when none is open.
    std::string documentFile() const;

protected:
    QPainter* activePainter() override;
    QSizeF drawableSize() const override;
    const QPaintDevice* metricsDevice() const override { return &device_; }
    bool honoursRasterOps() const override { return false; }
    bool writeServedText(const GlyphTable& table, const QFont& font, QRgb colour, QPointF baseline,
                         std::string_view text) override;

private:
    void beginDocument();
    void deliverPdf(const QString& spooled);
    void submitToQueue(const QString& spooled);

    PrinterEntry printer_;
    int paperCode_ = 9;
    int orientation_ = 1;
    std::string docName_;
    std::string pdfFolder_;

    // The document's PDF, written as it is drawn into the spool folder.
    PdfStream device_;
    QPainter painter_;
    std::unique_ptr<QTemporaryDir> spool_;
    std::unique_ptr<QFile> spooled_;
};

// The sheet of a page size in twips, portrait as the size is defined.
QSizeF SheetTwips(const QPageSize& size);
// The page of a paper code in twips, turned for landscape (orientation 2).
QSizeF PageTwips(int paperCode, int orientation);
// "Custom.WxHmm" for sizes that have no key of their own.
std::string MediaName(const QPageSize& size);

// What a CUPS queue is asked for: its own name for the paper's sheet (a
// queue knows only the names of its driver description, and prints a name
// it does not know on its default paper), and whether the page, laid out as
// it prints, goes onto that sheet turned a quarter (a landscape page on a
// portrait sheet). sheets: the queue's; none for a queue that has gone,
// which is asked for the paper's own name.
struct QueueMedia {
    std::string media;
    bool turned = false;
};
QueueMedia MediaForQueue(int paperCode, int orientation, const std::optional<std::vector<CupsSheet>>& sheets);
// A file name in folder that does not exist yet: base + " " + stamp + ".pdf",
// with " (2)", " (3)", ... added when needed.
QString UniquePdfPath(const QString& folder, const QString& base, const QString& stamp);

}
