/*
 * Lays a document out as a PDF in a temporary spool folder and hands it over when it ends. The
 * first drawing call makes beginDocument open the spool file and start the painter on device_;
 * endDoc finishes the file and either moves it into the PDF folder or submits it to a CUPS queue.
 * killDoc and the destructor drop painter and spool without delivering. The free functions above
 * the class's methods turn paper codes into twips, choose the sheet name a queue knows and find
 * unused file names.
 */
#include "platform/PrinterSurface.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <utility>

#include "platform/Cups.h"
#include "platform/PaperCodes.h"
#include "util/AppError.h"

namespace platform {

namespace {

constexpr Color White = 0xFFFFFF;
constexpr int DefaultPaperCode = 9;   // A4
// The printer's resolution: the device pixels the drawing is laid out in.
constexpr int PrinterDpi = 1200;

[[noreturn]] void InvalidValue()
{
    throw AppError(err::InvalidPropertyValue, "Invalid property value");
}

int DefaultPaperOf(const PrinterEntry& printer)
{
    if (printer.builtInPdf)
        return DefaultPaperCode;
    const std::optional<CupsMedia> media = CupsLibrary::instance().media(printer.deviceName);
    // The queue names its default sheet; the name is looked up in its list and the sheet's size
    // turned into a paper code. A name not in the list, or a size whose code is 0, falls through
    // to the A4 rule.
    if (media) {
        const auto chosen = std::find_if(media->sheets.begin(), media->sheets.end(),
                                         [&](const CupsSheet& sheet) { return sheet.name == media->defaultSheet; });
        if (chosen != media->sheets.end())
            if (const int code = PaperCodeOf(SheetSize(*chosen)))
                return code;
    }
    // Without a default of its own, A4 unless the queue lacks it.
    if (!printer.papers || printer.papers->empty()
        || std::find(printer.papers->begin(), printer.papers->end(), DefaultPaperCode) != printer.papers->end())
        return DefaultPaperCode;
    // Reached only with a list that is not empty and lacks A4: {1, 5} gives 1.
    return printer.papers->front();
}

// The document's name made safe for a file name.
QString FileBase(const std::string& docName)
{
    QString base = QString::fromStdString(docName);
    for (QChar& c : base)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    // Trimming comes before the dots, so a dot behind leading spaces is removed too. "../plan" has
    // become ".._plan" by now and ends as "_plan"; a name of dots alone becomes "Document".
    base = base.trimmed();
    while (base.startsWith(u'.'))
        base.remove(0, 1);
    return base.isEmpty() ? QStringLiteral("Document") : base.left(120);
}

}

QSizeF SheetTwips(const QPageSize& size)
{
    // From the size as defined: Qt's size() in other units is rounded.
    const QSizeF defined = size.definitionSize();
    // The factors are twips per unit; a pica is a sixth of an inch, hence 240. A4's 210 mm give
    // 11905.5 twips, where Qt's whole 595 points would give 11900. The default takes Didot and
    // Cicero sizes through points.
    switch (size.definitionUnits()) {
    case QPageSize::Millimeter: return defined * (1440 / 25.4);
    case QPageSize::Point: return defined * 20;
    case QPageSize::Inch: return defined * 1440;
    case QPageSize::Pica: return defined * 240;
    default: return size.size(QPageSize::Point) * 20;
    }
}

QSizeF PageTwips(int paperCode, int orientation)
{
    const QSizeF sheet = SheetTwips(PaperPageSize(paperCode));
    // Only 2 turns the sheet; another value leaves it as defined.
    return orientation == 2 ? sheet.transposed() : sheet;
}

std::string MediaName(const QPageSize& size)
{
    // A standard size goes by its key, such as "A4"; a custom one is spelled out in millimetres,
    // such as "Custom.100x150mm".
    if (size.id() != QPageSize::Custom)
        return size.key().toStdString();
    const QSizeF mm = size.size(QPageSize::Millimeter);
    return "Custom." + QString::number(mm.width()).toStdString() + "x"
         + QString::number(mm.height()).toStdString() + "mm";
}

QueueMedia MediaForQueue(int paperCode, int orientation, const std::optional<std::vector<CupsSheet>>& sheets)
{
    const QPageSize wanted = PaperPageSize(paperCode);
    // These values stand when the queue's sheets are unknown or none of them matches the paper.
    std::string media = MediaName(wanted);
    QSizeF fed = SheetTwips(wanted);
    if (sheets) {
        // A list may hold one sheet under two names (Letter and AnsiA): the
        // paper's own name first.
        const auto same = [&](const CupsSheet& s) { return SameSheet(SheetSize(s), wanted); };
        const std::string key = wanted.key().toStdString();
        auto found = std::find_if(sheets->begin(), sheets->end(),
                                  [&](const CupsSheet& s) { return same(s) && s.name == key; });
        if (found == sheets->end())
            found = std::find_if(sheets->begin(), sheets->end(), same);
        if (found != sheets->end()) {
            media = found->name;
            // The sheet's sides are in points, so 20 makes them twips. The shape is taken from the
            // queue's own entry, which may list the sheet sideways.
            fed = QSizeF(found->width, found->height) * 20;
        }
    }
    const QSizeF page = PageTwips(paperCode, orientation);
    // True when one is wider than tall and the other is not. Landscape A4 on a sheet listed
    // upright is turned; on a sheet listed sideways it is not. A square counts as upright.
    return {media, (page.width() > page.height()) != (fed.width() > fed.height())};
}

QString UniquePdfPath(const QString& folder, const QString& base, const QString& stamp)
{
    const QDir dir(folder);
    QString path = dir.filePath(base + u' ' + stamp + QStringLiteral(".pdf"));
    // Numbering starts at 2, as the first name has no number. The result is free only at the
    // moment of the test, so the caller must cope with a name taken since.
    for (int n = 2; QFile::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 %2 (%3).pdf").arg(base, stamp).arg(n));
    return path;
}

// Members are initialised in the order of their declaration, so paperCode_ and orientation_ must
// be declared before device_, whose page is computed from them.
PrinterSurface::PrinterSurface(const PrinterEntry& printer)
    : SurfaceBase(White), printer_(printer), paperCode_(DefaultPaperOf(printer)),
      pdfFolder_(DefaultPdfFolder()), device_(PageTwips(paperCode_, orientation_) / 20, PrinterDpi)
{
}

PrinterSurface::~PrinterSurface()
{
    // A document never ended is abandoned.
    killDoc();
}

double PrinterSurface::width() const { return PageTwips(paperCode_, orientation_).width(); }
double PrinterSurface::height() const { return PageTwips(paperCode_, orientation_).height(); }

void PrinterSurface::setWidth(double) { throw AppError(err::NotSupported); }
void PrinterSurface::setHeight(double) { throw AppError(err::NotSupported); }

double PrinterSurface::twipsPerPixelX() const
{
    // At 1200 dpi a pixel is 1.2 twips, which makes A4 about 9921 pixels wide.
    return 1440.0 / device_.dpi();
}

double PrinterSurface::twipsPerPixelY() const
{
    return 1440.0 / device_.dpi();
}

QSizeF PrinterSurface::drawableSize() const
{
    return QSizeF(width() / twipsPerPixelX(), height() / twipsPerPixelY());
}

void PrinterSurface::floodFill(PixelPoint, Color) { throw AppError(err::NotSupported); }
void PrinterSurface::cls() { throw AppError(err::NotSupported); }
void PrinterSurface::clearPicture() { throw AppError(err::NotSupported); }
void PrinterSurface::refresh() { throw AppError(err::NotSupported); }

void PrinterSurface::paintPicture(const Surface&, double, double, double, double, double, double)
{
    throw AppError(err::NotSupported);
}

// A queue offers the sheets its driver description lists; Qt itself would
// take any size, so a size the list lacks counts as refused. A queue of
// unknown sheets takes every code: should it have gone, its job fails with
// a printer error.
bool PrinterSurface::offersPaper(int code) const
{
    // This test comes first, so a code out of range is refused even for a queue of unknown sheets.
    if (code < FirstPaperCode || code > LastPaperCode)
        return false;
    if (printer_.builtInPdf || !printer_.papers)
        return true;
    return std::find(printer_.papers->begin(), printer_.papers->end(), code) != printer_.papers->end();
}

void PrinterSurface::setPaperSize(int code)
{
    if (!offersPaper(code))
        InvalidValue();
    // device_ is not told here; it takes the page when beginDocument next runs.
    paperCode_ = code;
    drawableChanged();
}

void PrinterSurface::setOrientation(int orientation)
{
    if (orientation != 1 && orientation != 2)
        InvalidValue();
    orientation_ = orientation;
    drawableChanged();
}

void PrinterSurface::selectPrinter(const PrinterEntry& printer)
{
    // offersPaper reads printer_, so the new entry must be in place before the test. The current
    // paper is kept if the new printer offers it, and the orientation is kept in either case.
    printer_ = printer;
    if (!offersPaper(paperCode_))
        paperCode_ = DefaultPaperOf(printer_);
    drawableChanged();
}

std::string PrinterSurface::port() const
{
    return printer_.builtInPdf ? pdfFolder_ : printer_.port;
}

std::string PrinterSurface::documentFile() const
{
    return documentOpen() && spooled_ ? spooled_->fileName().toStdString() : std::string();
}

void PrinterSurface::beginDocument()
{
    // Folder and file stay in locals until the painter has begun, so a throw on the way removes
    // both. The file is declared second and is therefore closed before its folder is deleted.
    auto spool = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/print-XXXXXX"));
    if (!spool->isValid())
        throw AppError(err::Printer, "Cannot create the print spool");
    auto spooled = std::make_unique<QFile>(spool->filePath(QStringLiteral("document.pdf")));
    if (!spooled->open(QIODevice::WriteOnly))
        throw AppError(err::Printer, "Cannot create the print document");
    device_.setOutputDevice(spooled.get());
    // Paper, orientation and title may have changed since the last document, so device_ gets them
    // afresh each time.
    device_.setPage(PageTwips(paperCode_, orientation_) / 20);
    device_.setTitle(QString::fromStdString(docName_));
    device_.setCreator(QCoreApplication::applicationName());
    if (!painter_.begin(&device_))
        throw AppError(err::Printer, "Cannot begin the print document");
    // Moving the pointer does not move the QFile, so the address given to device_ stays valid.
    spooled_ = std::move(spooled);
    spool_ = std::move(spool);
    painterStarted(painter_);
}

bool PrinterSurface::writeServedText(const GlyphTable& table, const QFont&, QRgb colour, QPointF baseline,
                                     std::string_view text)
{
    if (!painter_.isActive())
        return false;
    // The font is not needed: the writer works from the glyph table.
    device_.writeText(baseline, table, colour, text);
    return true;
}

QPainter* PrinterSurface::activePainter()
{
    // endDoc and killDoc leave the painter inactive, so the next drawing call starts a new
    // document.
    if (!painter_.isActive())
        beginDocument();
    return &painter_;
}

void PrinterSurface::killDoc()
{
    // The painter ends while its file still exists; after that the file goes, and last the folder
    // that holds it.
    if (painter_.isActive()) {
        painterEnding();
        painter_.end();
    }
    spooled_.reset();
    spool_.reset();
}

void PrinterSurface::endDoc()
{
    // Without any drawing there is no document and nothing is delivered, whereas PictureExport
    // writes an empty page.
    if (!painter_.isActive())
        return;
    painterEnding();
    const bool written = painter_.end();
    // The spool folder goes when this function ends, whatever happens.
    const std::unique_ptr<QTemporaryDir> spool = std::move(spool_);
    // Emptying the members before anything can throw leaves the surface ready for a new document.
    // Declared after the folder, the file is destroyed first.
    const std::unique_ptr<QFile> file = std::move(spooled_);
    const QString spooled = file->fileName();
    // Buffered bytes are forced out here, so that a full disk shows up before delivery. The error
    // is read once before close and once after it.
    const bool flushed = file->flush() && file->error() == QFileDevice::NoError;
    file->close();
    if (!written || !flushed || file->error() != QFileDevice::NoError || !QFile::exists(spooled))
        throw AppError(err::Printer, "The print document could not be written");
    // Both deliveries run while the local spool still holds the folder; the path is dead once this
    // function returns.
    if (printer_.builtInPdf)
        deliverPdf(spooled);
    else
        submitToQueue(spooled);
}

void PrinterSurface::deliverPdf(const QString& spooled)
{
    const QString folder = QString::fromStdString(pdfFolder_);
    if (!QDir().mkpath(folder))
        throw AppError(err::Printer, "Cannot create the folder " + pdfFolder_);
    // The stamp is taken once, so the attempts below differ only in their number.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = FileBase(docName_);
    // rename() never replaces an existing file; another writer may take a
    // name between the test and the move, so try again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Each attempt looks for a free name again. A lasting cause, such as a folder without
        // write permission, uses up all 100 attempts and ends in the error below. QFile copies the
        // file where a plain rename cannot cross file systems.
        if (QFile::rename(spooled, UniquePdfPath(folder, base, stamp)))
            return;
    }
    throw AppError(err::Printer, "Cannot write the PDF file into " + pdfFolder_);
}

void PrinterSurface::submitToQueue(const QString& spooled)
{
    // The spooled page already has the chosen orientation: it is turned only
    // where its shape is not the sheet's (a "landscape" request on a page
    // that already fits would print it upside down).
    const CupsLibrary& cups = CupsLibrary::instance();
    std::optional<std::vector<CupsSheet>> sheets;
    // If the queue gives no media, sheets stays empty and MediaForQueue falls back to the paper's
    // own name.
    if (std::optional<CupsMedia> media = cups.media(printer_.deviceName))
        sheets = std::move(media->sheets);
    const QueueMedia media = MediaForQueue(paperCode_, orientation_, sheets);
    const std::string title = docName_.empty() ? std::string("Document") : docName_;
    // In IPP, 3 is portrait and 4 landscape. The value follows turned, not orientation_: a
    // landscape page on a sheet listed sideways asks for 3.
    cups.printFile(printer_.deviceName, spooled.toLocal8Bit().toStdString(), title,
                   {{"media", media.media}, {"orientation-requested", media.turned ? "4" : "3"}});
}

}
