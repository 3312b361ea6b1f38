/*
 * Renders one page into a PNG, SVG or PDF file behind the same drawing interface as the printer
 * surface. The constructor settles paper and orientation and builds what sizes the fonts; the
 * first call of activePainter begins the document, and setters then refuse a new page. A PNG is
 * drawn into an image in memory, while SVG and PDF go through a paint device into a QSaveFile.
 * endDoc ends the painter, checks the target and commits; killDoc, the destructor and a failed
 * endDoc go through abandon, which drops the output.
 */
#include "platform/PictureExport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PaperCodes.h"
#include "platform/PdfStream.h"
#include "platform/PrinterSurface.h"
#include "platform/SvgStream.h"
#include "util/AppError.h"

namespace platform {

namespace {

// Every type draws in the screen's pixels, so that a pen of one pixel is as
// wide as in the figure window (on paper too: a third of a millimetre)
// and the picture looks as the window shows it.
constexpr double ScreenDpi = 96;

[[noreturn]] void Failed(const std::string& path, const std::string& reason = {})
{
    throw AppError(err::Printer, "Cannot write the picture " + path + (reason.empty() ? "" : ": " + reason));
}

// The target is looked at again just before the file takes its place.
void RefuseUnsafeTarget(const std::string& path)
{
    if (const auto refusal = PictureTargetRefusal(path))
        Failed(path, *refusal);
}

// QImage takes whole dots per metre, so 96 dpi, which is 3779.5, becomes 3780.
int DotsPerMetre(double dpi) { return int(std::lround(dpi / 0.0254)); }

}

std::optional<std::string> PictureTargetRefusal(const std::string& path)
{
    if (path.empty())
        return "no file name";
    struct stat info {};
    // lstat reports a link itself; stat would follow it, and the link test below could not match.
    if (::lstat(path.c_str(), &info) != 0) {
        // ENOENT is the one acceptable failure: the file is new, or its folder is missing, which
        // the next test tells apart. Another error is reported in the system's words.
        if (errno != ENOENT)
            return std::string(std::strerror(errno));
        const QString folder = QFileInfo(QString::fromStdString(path)).absolutePath();
        if (!QFileInfo(folder).isDir())
            return "the folder " + folder.toStdString() + " does not exist";
        return std::nullopt;
    }
    if (S_ISLNK(info.st_mode))
        return "it is a symbolic link, and a picture is never written through one";
    if (S_ISDIR(info.st_mode))
        return "it is a folder";
    if (!S_ISREG(info.st_mode))
        return "it is no regular file (a FIFO, device or socket), which a picture never replaces";
    // 0222 covers the write bits of owner, group and others, so a file with none set is refused
    // even where faccessat would let root write. AT_EACCESS asks for the effective user, not the
    // real one.
    if ((info.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return "the file is write-protected";
    return std::nullopt;
}

std::optional<PictureType> PictureTypeOf(const std::string& path)
{
    // Only the part after the last dot counts: "a.b.PNG" gives "png", and a name without a dot
    // gives no type.
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    if (suffix == u"png")
        return PictureType::Png;
    if (suffix == u"svg")
        return PictureType::Svg;
    if (suffix == u"pdf")
        return PictureType::Pdf;
    return std::nullopt;
}

PictureExport::PictureExport(std::string path, PictureType type, int paperCode, int orientation,
                             double pixelRatio)
    : SurfaceBase(0xFFFFFF), path_(std::move(path)), type_(type), paperCode_(paperCode),
      orientation_(orientation), pixelRatio_(pixelRatio > 0 ? pixelRatio : 1)
{
    // The setters throw on a bad value; the constructor replaces it, so the page sizes computed
    // below start from a usable paper.
    if (!PaperPageSize(paperCode_).isValid())
        paperCode_ = 9;   // A4
    if (orientation_ != 1 && orientation_ != 2)
        orientation_ = 1;
    const QString file = QString::fromStdString(path_);
    const QString title = QFileInfo(file).completeBaseName();
    switch (type_) {
    case PictureType::Png:
        // One pixel is enough, since nothing is drawn on it. Its ratio and resolution equal those
        // beginDocument gives the page, so text measured early has the size it is drawn at.
        metrics_ = QImage(1, 1, QImage::Format_RGB32);
        metrics_.setDevicePixelRatio(pixelRatio_);
        metrics_.setDotsPerMeterX(DotsPerMetre(ScreenDpi));
        metrics_.setDotsPerMeterY(DotsPerMetre(ScreenDpi));
        break;
    case PictureType::Svg: {
        file_ = std::make_unique<QSaveFile>(file);
        auto svg = std::make_unique<SvgStream>(pagePixels(), int(ScreenDpi), title,
                                               QCoreApplication::applicationName());
        svg->setOutputDevice(file_.get());
        // vector_ takes ownership on the next line; the plain pointer stays for setSize and
        // writeText, which QPaintDevice lacks.
        svg_ = svg.get();
        vector_ = std::move(svg);
        break;
    }
    case PictureType::Pdf: {
        file_ = std::make_unique<QSaveFile>(file);
        // A point is 20 twips, so the division gives the page in points.
        auto pdf = std::make_unique<PdfStream>(PageTwips(paperCode_, orientation_) / 20, int(ScreenDpi));
        pdf->setOutputDevice(file_.get());
        pdf->setTitle(title);
        pdf->setCreator(QCoreApplication::applicationName());
        pdf_ = pdf.get();
        vector_ = std::move(pdf);
        break;
    }
    }
}

PictureExport::~PictureExport()
{
    // A document never ended leaves nothing.
    abandon();
}

double PictureExport::width() const { return PageTwips(paperCode_, orientation_).width(); }
double PictureExport::height() const { return PageTwips(paperCode_, orientation_).height(); }

void PictureExport::setWidth(double) { throw AppError(err::NotSupported); }
void PictureExport::setHeight(double) { throw AppError(err::NotSupported); }

// 1440 twips to the inch over 96 pixels make 15 twips a pixel.
double PictureExport::twipsPerPixelX() const { return 1440.0 / ScreenDpi; }
double PictureExport::twipsPerPixelY() const { return 1440.0 / ScreenDpi; }

QSizeF PictureExport::drawableSize() const
{
    return QSizeF(width() / twipsPerPixelX(), height() / twipsPerPixelY());
}

QSize PictureExport::pagePixels() const
{
    // A4 is 11905.5 twips wide, which is 793.7 pixels and rounds to 794.
    const QSizeF size = drawableSize();
    return QSize(int(std::lround(size.width())), int(std::lround(size.height())));
}

const QPaintDevice* PictureExport::metricsDevice() const
{
    // For a PNG the answer changes from the one-pixel image to the page when the document begins,
    // and back once image_ is cleared.
    if (vector_)
        return vector_.get();
    return image_.isNull() ? &metrics_ : &image_;
}

void PictureExport::floodFill(PixelPoint, Color) { throw AppError(err::NotSupported); }
void PictureExport::cls() { throw AppError(err::NotSupported); }
void PictureExport::clearPicture() { throw AppError(err::NotSupported); }
void PictureExport::refresh() { throw AppError(err::NotSupported); }

void PictureExport::paintPicture(const Surface&, double, double, double, double, double, double)
{
    throw AppError(err::NotSupported);
}

std::string PictureExport::deviceName() const
{
    return QFileInfo(QString::fromStdString(path_)).fileName().toStdString();
}

void PictureExport::setPaperSize(int code)
{
    // An active painter means the page has already been laid out, so a change is refused just like
    // an unknown code.
    if (painter_.isActive() || !PaperPageSize(code).isValid())
        throw AppError(err::InvalidPropertyValue, "Invalid property value");
    paperCode_ = code;
    pageChanged();
}

void PictureExport::setOrientation(int orientation)
{
    if (painter_.isActive() || (orientation != 1 && orientation != 2))
        throw AppError(err::InvalidPropertyValue, "Invalid property value");
    orientation_ = orientation;
    pageChanged();
}

void PictureExport::pageChanged()
{
    // The writers got their page in the constructor and must follow the change. A PNG needs
    // nothing here, as beginDocument sizes its image from the paper code.
    if (svg_)
        svg_->setSize(pagePixels());
    if (pdf_)
        pdf_->setPage(PageTwips(paperCode_, orientation_) / 20);
    drawableChanged();
}

void PictureExport::beginDocument()
{
    if (type_ == PictureType::Png) {
        const QSize size = pagePixels();
        // Rounding up keeps the last partial pixel: 794 at ratio 1.25 is 992.5 and gives 993. The
        // 1e-9 stops floating-point noise from adding a pixel to a whole product.
        image_ = QImage(QSize(int(std::ceil(size.width() * pixelRatio_ - 1e-9)),
                              int(std::ceil(size.height() * pixelRatio_ - 1e-9))),
                        QImage::Format_RGB32);
        if (image_.isNull())
            Failed(path_);
        image_.setDevicePixelRatio(pixelRatio_);
        image_.setDotsPerMeterX(DotsPerMetre(ScreenDpi));
        image_.setDotsPerMeterY(DotsPerMetre(ScreenDpi));
        // A new QImage holds uninitialised pixels, so the paper has to be painted white.
        image_.fill(Qt::white);
        if (!painter_.begin(&image_))
            Failed(path_);
    } else {
        // QSaveFile opens a temporary file and leaves the target alone until commit, so a refusal
        // here comes before anything is created.
        RefuseUnsafeTarget(path_);
        if (!file_->open(QIODevice::WriteOnly) || !painter_.begin(vector_.get()))
            Failed(path_);
    }
    painterStarted(painter_);
}

bool PictureExport::writeServedText(const GlyphTable& table, const QFont& font, QRgb colour, QPointF baseline,
                                    std::string_view text)
{
    // False means that nothing was written: no document is active, or it is a PNG, which has no
    // text writer.
    if (!painter_.isActive())
        return false;
    if (svg_) {
        svg_->writeText(baseline, font, QColor::fromRgb(colour),
                        QString::fromLatin1(text.data(), qsizetype(text.size())));
        return true;
    }
    if (pdf_) {
        pdf_->writeText(baseline, table, colour, text);
        return true;
    }
    return false;
}

QPainter* PictureExport::activePainter()
{
    // An abandoned document takes no more drawing.
    if (abandoned_)
        return nullptr;
    // Beginning this late leaves paper and orientation open to change until the first drawing
    // call.
    if (!painter_.isActive())
        beginDocument();
    return &painter_;
}

void PictureExport::endDoc()
{
    if (abandoned_ || written_)
        return;
    // A page with nothing drawn on it is still the figure's page.
    activePainter();
    painterEnding();
    const bool ended = painter_.end();
    bool saved = false;
    if (type_ == PictureType::Png) {
        // The file says what the pixels measure: the screen's resolution
        // times the ratio.
        QImage page = image_;
        // The ratio moves into the resolution: at ratio 2 the file states 192 dpi, or 7559 dots
        // per metre, and the page keeps its physical size.
        page.setDevicePixelRatio(1);
        page.setDotsPerMeterX(DotsPerMetre(ScreenDpi * pixelRatio_));
        page.setDotsPerMeterY(DotsPerMetre(ScreenDpi * pixelRatio_));
        // A PNG has no file_ before this point, which is why abandon tests the pointer.
        file_ = std::make_unique<QSaveFile>(QString::fromStdString(path_));
        saved = ended && file_->open(QIODevice::WriteOnly) && page.save(file_.get(), "PNG");
    } else {
        saved = ended && file_->error() == QFileDevice::NoError;
    }
    // The target may have changed while the page was drawn, so it is checked again. The
    // short-circuit below reaches commit only when there is no refusal and the data was saved.
    std::optional<std::string> refusal = PictureTargetRefusal(path_);
    if (refusal || !saved || !file_->commit()) {
        // Failed throws, so the clean-up has to come first.
        abandon();
        Failed(path_, refusal.value_or(std::string()));
    }
    image_ = QImage();
    written_ = true;
}

void PictureExport::killDoc()
{
    abandon();
}

void PictureExport::abandon()
{
    // The destructor comes here after a successful endDoc too, and must leave the finished file
    // alone.
    if (written_)
        return;
    abandoned_ = true;
    // The painter has to end before its target goes: image_ is cleared and file_ closed below.
    if (painter_.isActive()) {
        painterEnding();
        painter_.end();
    }
    if (file_ && file_->isOpen()) {
        file_->cancelWriting();
        file_->commit();   // after cancelWriting this only removes the temporary file
    }
    image_ = QImage();
}

}
