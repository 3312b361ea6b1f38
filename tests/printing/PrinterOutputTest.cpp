// The printer for real: documents printed through the private CUPS queue
// (or, where there is none, the built-in PDF printer) and the PDFs that
// arrive, checked by poppler.
#include "ErrorOf.h"
#include "FreshProgram.h"
#include "PdfImage.h"
#include "PrintTarget.h"

#include "platform/PrinterSurface.h"
#include "platform/Printers.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <algorithm>
#include <optional>

using namespace platform;

namespace {

bool Dark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// Ink on the row or column through p, within a pixel of it.
bool DarkNear(const QImage& page, QPoint p)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (page.rect().contains(q) && Dark(page.pixel(q)))
                return true;
        }
    }
    return false;
}

QString Lpstat(const QStringList& arguments)
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), arguments);
    lpstat.waitForFinished(10000);
    return QString::fromUtf8(lpstat.readAllStandardOutput() + lpstat.readAllStandardError()).trimmed();
}

class PrinterOutput : public ::testing::TestWithParam<Target> {
protected:
    void SetUp() override
    {
        if (const std::string why = PrintTarget::unavailable(GetParam()); !why.empty())
            GTEST_SKIP() << why;
        target.emplace(GetParam());
        printer.emplace(target->printer());
        printer->setPdfOutputFolder(target->outputFolder().toStdString());
        printer->setDrawWidth(24);   // a line of 1.44 points
    }

    // A frame one inch inside the page's edges, and a mark near its top
    // left corner that tells a turned or mirrored page.
    void drawFramedPage()
    {
        const double w = printer->width(), h = printer->height();
        printer->line(1440, 1440, w - 1440, 1440);
        printer->line(w - 1440, 1440, w - 1440, h - 1440);
        printer->line(w - 1440, h - 1440, 1440, h - 1440);
        printer->line(1440, h - 1440, 1440, 1440);
        printer->line(2000, 2000, 4000, 2000);
    }
    // The frame and the mark where drawFramedPage drew them, at 72 dpi.
    static void expectFramedPage(const QImage& page)
    {
        ASSERT_FALSE(page.isNull());
        const int w = page.width(), h = page.height();
        for (const QPoint p : {QPoint(w / 2, 72), QPoint(w / 2, h - 72), QPoint(72, h / 2), QPoint(w - 72, h / 2),
                               QPoint(150, 100)})
            EXPECT_TRUE(DarkNear(page, p)) << "ink at " << p.x() << "," << p.y();
        for (const QPoint p : {QPoint(w - 150, 100), QPoint(150, h - 100), QPoint(w - 150, h - 100),
                               QPoint(36, 36), QPoint(w / 2, h / 2)})
            EXPECT_FALSE(DarkNear(page, p)) << "no ink at " << p.x() << "," << p.y();
    }

    FreshProgram program{"printing"};
    std::optional<PrintTarget> target;
    std::optional<PrinterSurface> printer;
};

TEST_P(PrinterOutput, EachDocumentArrivesAsOnePageOfItsPaperTurnedAsChosen)
{
    struct Case {
        int paperCode;
        int orientation;
        const char* docName;
        QSizeF drawn;   // points
    };
    const Case cases[] = {
        {9, 2, "plate with hole.dat", {842, 595}},   // A4 landscape
        {1, 1, "square.dat", {612, 792}},            // Letter portrait
        {11, 2, "a5.dat", {595, 420}},               // A5 landscape
        {4, 2, "ledger.dat", {792, 1224}},           // Ledger, a wide sheet, landscape
    };
    for (const Case& c : cases) {
        printer->setPaperSize(c.paperCode);
        printer->setOrientation(c.orientation);
        printer->setDocName(c.docName);
        drawFramedPage();
        printer->endDoc();
    }
    const std::vector<Document> documents = target->waitForDocuments(std::size(cases));
    ASSERT_EQ(documents.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        if (GetParam() == Target::Queue) {
            EXPECT_EQ(documents[i].title.toStdString(), c.docName) << "in the order printed";
        }
        const auto named = std::find_if(documents.begin(), documents.end(),
                                        [&](const Document& d) { return d.title == c.docName; });
        ASSERT_NE(named, documents.end()) << c.docName;
        const Document& document = *named;
        SCOPED_TRACE(document.file.toStdString());
        EXPECT_EQ(document.pages, 1);
        const QString name = QFileInfo(document.file).fileName();
        if (GetParam() == Target::Queue) {
            // The sheet of the paper, fed either way.
            const auto sides = [](QSizeF s) {
                const long w = std::lround(s.width()), h = std::lround(s.height());
                return std::pair(std::min(w, h), std::max(w, h));
            };
            const auto [shortSide, longSide] = sides(document.shown);
            EXPECT_NEAR(shortSide, sides(c.drawn).first, 1);
            EXPECT_NEAR(longSide, sides(c.drawn).second, 1);
            // cups-pdf names the file after the job, blanks made "_".
            EXPECT_TRUE(name.startsWith(QString::fromUtf8(c.docName).replace(u' ', u'_') + "__")) << name.toStdString();
        } else {
            EXPECT_NEAR(document.shown.width(), c.drawn.width(), 1);
            EXPECT_NEAR(document.shown.height(), c.drawn.height(), 1);
            EXPECT_TRUE(name.startsWith(QString::fromUtf8(c.docName) + u' ')) << name.toStdString();
        }
        // As drawn: a page turned the wrong way, mirrored or scaled to
        // another paper misses the frame or the mark.
        const QImage page = DrawnPage(document, c.drawn, 72);
        EXPECT_NEAR(page.width(), c.drawn.width(), 1.5);
        EXPECT_NEAR(page.height(), c.drawn.height(), 1.5);
        expectFramedPage(page);
    }
}

TEST_P(PrinterOutput, AnAbandonedDocumentLeavesNoFileAndNoJob)
{
    printer->setDocName("abandoned.dat");
    drawFramedPage();
    const QString spooled = QString::fromStdString(printer->documentFile());
    ASSERT_TRUE(QFileInfo::exists(spooled));
    printer->killDoc();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(spooled).path()));
    EXPECT_EQ(target->jobsSinceStart(), 0);
    printer->endDoc();   // nothing left to end
    EXPECT_EQ(target->jobsSinceStart(), 0);

    // The next document is the only one that arrives.
    printer->setDocName("next.dat");
    drawFramedPage();
    printer->endDoc();
    const std::vector<Document> documents = target->waitForDocuments(1);
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].title, "next.dat");
    EXPECT_EQ(target->jobsSinceStart(), GetParam() == Target::Queue ? 1 : 0);
}

// A queue that lacks the wide Ledger sheet feeds a Ledger page on its tall
// Tabloid sheet: a landscape page, tall itself, goes on it the right way up.
TEST_P(PrinterOutput, ALandscapePageThatFitsTheSheetIsNotTurnedUpsideDown)
{
    if (GetParam() == Target::Queue)
        printer->selectPrinter(target->printer("PT_TEST_CUPS_NO_LEDGER"));
    printer->setPaperSize(4);   // Ledger, 17 x 11 inches
    printer->setOrientation(2);
    printer->setDocName("ledger.dat");
    drawFramedPage();
    printer->endDoc();
    const std::vector<Document> documents = target->waitForDocuments(1);
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_NEAR(documents[0].shown.width(), 792, 1);
    EXPECT_NEAR(documents[0].shown.height(), 1224, 1);
    expectFramedPage(DrawnPage(documents[0], {792, 1224}, 72));
}

// The program's default printer: the queue becomes the user's own CUPS
// default, which lp and every other program then use; the built-in printer
// stays the program's own default whatever CUPS names.
TEST_P(PrinterOutput, MakingThePrinterTheDefaultIsSeenByCupsAndTheProfile)
{
    std::remove(ProfilePath("win.ini").c_str());
    QFile::remove(QDir::home().filePath(QStringLiteral(".cups/lpoptions")));
    const PrinterEntry entry = target->printer();
    if (GetParam() == Target::Queue) {
        const std::string queue = entry.deviceName;
        EXPECT_EQ(entry.port, "cups-pdf:/" + queue);
        EXPECT_EQ(printer->port(), entry.port);
        EXPECT_EQ(entry.driverName, "Generic CUPS-PDF Printer (w/ options)");
        EXPECT_TRUE(DefaultPrinter().builtInPdf);   // no default yet
        MakeSystemDefaultPrinter(entry.deviceName, entry.driverName, entry.port);
        EXPECT_EQ(Lpstat({"-d"}).toStdString(), "system default destination: " + queue);
        EXPECT_EQ(ReadIniString("windows", "device", "", "win.ini"),
                  queue + ",Generic CUPS-PDF Printer (w/ options),cups-pdf:/" + queue);
        EXPECT_EQ(DefaultPrinter().deviceName, queue);
    }
    // The built-in printer, after the queue where there is one.
    const PrinterEntry builtIn = BuiltInPdfPrinter();
    MakeSystemDefaultPrinter(builtIn.deviceName, builtIn.driverName, "/home/me/Documents");
    EXPECT_EQ(ReadIniString("windows", "device", "", "win.ini"), "PDF File,PDF,/home/me/Documents");
    EXPECT_TRUE(DefaultPrinter().builtInPdf);
    if (GetParam() == Target::Queue) {
        EXPECT_EQ(Lpstat({"-d"}).toStdString(), "system default destination: " + entry.deviceName);
    }
    QFile::remove(QDir::home().filePath(QStringLiteral(".cups/lpoptions")));
    std::remove(ProfilePath("win.ini").c_str());
}

// Sheets as two queues' driver descriptions list them: many, as cups-pdf's,
// and the few of a laser printer.
TEST(QueueMedia, AQueueIsAskedForItsOwnSheetTurnedOnlyWhereItsShapeDiffers)
{
    const auto sheets = [](std::initializer_list<QPageSize::PageSizeId> ids) {
        std::vector<CupsSheet> list;
        for (QPageSize::PageSizeId id : ids) {
            const QPageSize size(id);
            const QSizeF points = size.size(QPageSize::Point);
            list.push_back({size.key().toStdString(), points.width(), points.height()});
        }
        return std::optional(list);
    };
    const auto cupsPdf = sheets({QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B5, QPageSize::Ledger,
                                 QPageSize::Letter, QPageSize::Tabloid});
    const auto laser = sheets({QPageSize::Letter, QPageSize::Legal, QPageSize::Tabloid, QPageSize::A4,
                               QPageSize::JisB5, QPageSize::EnvelopeB5});
    struct Case {
        int code;
        int orientation;
        std::optional<std::vector<CupsSheet>> sheets;
        const char* media;
        bool turned;
    };
    const Case cases[] = {
        {9, 1, cupsPdf, "A4", false},
        {9, 2, cupsPdf, "A4", true},          // a landscape page onto the portrait sheet
        {1, 1, cupsPdf, "Letter", false},
        {4, 1, cupsPdf, "Ledger", false},     // a wide sheet, the page as wide
        {4, 2, cupsPdf, "Ledger", true},
        {4, 1, laser, "Tabloid", true},       // no Ledger: the same sheet fed the other way
        {4, 2, laser, "Tabloid", false},
        {34, 1, laser, "EnvISOB5", false},    // B5 (ISO) only as the envelope
        {9, 2, std::nullopt, "A4", true},     // a queue that has gone: the paper's own name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + ", orientation " + std::to_string(c.orientation));
        const QueueMedia media = MediaForQueue(c.code, c.orientation, c.sheets);
        EXPECT_EQ(media.media, c.media);
        EXPECT_EQ(media.turned, c.turned);
    }
}

INSTANTIATE_TEST_SUITE_P(On, PrinterOutput, ::testing::Values(Target::Queue, Target::BuiltIn),
                         [](const auto& info) { return TargetName(info.param); });

// The daemon's queues as the printer list shows them: each with its port
// and the catalogue papers its driver description lists, the built-in
// printer last.
TEST(PrinterOutputQueue, TheListShowsEachQueueWithItsPortAndPapers)
{
    if (const std::string why = PrintTarget::unavailable(Target::Queue); !why.empty())
        GTEST_SKIP() << why;
    PrintTarget target(Target::Queue);
    const std::vector<PrinterEntry> printers = AvailablePrinters();
    ASSERT_EQ(printers.size(), 4u);
    EXPECT_TRUE(printers.back().builtInPdf);
    const PrinterEntry pdf = target.printer();
    const PrinterEntry limited = target.printer("PT_TEST_CUPS_LIMITED");
    EXPECT_EQ(limited.port, "file:///dev/null");
    ASSERT_TRUE(limited.papers && pdf.papers);
    // The laser printer's 13 sheets: Letter and A4, Ledger as its Tabloid
    // turned, no ISO B4 and no C sheet.
    for (int code : {1, 4, 9, 11})
        EXPECT_NE(std::find(limited.papers->begin(), limited.papers->end(), code), limited.papers->end()) << code;
    for (int code : {12, 24, 29})
        EXPECT_EQ(std::find(limited.papers->begin(), limited.papers->end(), code), limited.papers->end()) << code;
    EXPECT_GT(pdf.papers->size(), limited.papers->size());
    PrinterSurface printer(limited);
    EXPECT_EQ(errorOf([&] { printer.setPaperSize(24); }), err::InvalidPropertyValue);
    EXPECT_EQ(errorOf([&] { printer.setPaperSize(11); }), 0);
}

// The default printer and a queue's default paper are the ones CUPS gives
// this user: $LPDEST before $PRINTER before ~/.cups/lpoptions, and the
// user's media option before the driver's default; lp and lpstat agree.
TEST(PrinterOutputQueue, TheDefaultsAreTheOnesCupsGivesThisUser)
{
    if (const std::string why = PrintTarget::unavailable(Target::Queue); !why.empty())
        GTEST_SKIP() << why;
    PrintTarget target(Target::Queue);
    const std::string queue = target.printer().deviceName;
    const std::string noLedger = target.printer("PT_TEST_CUPS_NO_LEDGER").deviceName;
    const std::string limited = target.printer("PT_TEST_CUPS_LIMITED").deviceName;
    const QString lpoptions = QDir::home().filePath(QStringLiteral(".cups/lpoptions"));
    QFile::remove(lpoptions);
    const auto lpoptionsSet = [](const QStringList& arguments) {
        QProcess run;
        run.start(QStringLiteral("lpoptions"), arguments);
        ASSERT_TRUE(run.waitForFinished(10000));
        ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    };
    lpoptionsSet({"-d", QString::fromStdString(limited)});
    struct Case {
        const char* lpdest;
        const char* printer;
        std::string chosen;
    };
    const Case cases[] = {
        {nullptr, nullptr, limited},
        {nullptr, noLedger.c_str(), noLedger},
        {queue.c_str(), noLedger.c_str(), queue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("LPDEST ") + (c.lpdest ? c.lpdest : "-") + ", PRINTER " + (c.printer ? c.printer : "-"));
        c.lpdest ? qputenv("LPDEST", c.lpdest) : qunsetenv("LPDEST");
        c.printer ? qputenv("PRINTER", c.printer) : qunsetenv("PRINTER");
        EXPECT_EQ(DefaultPrinter().deviceName, c.chosen);
        EXPECT_EQ(Lpstat({"-d"}).toStdString(), "system default destination: " + c.chosen);
    }
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");

    // The laser printer's driver takes Letter by default; the user's option
    // makes it A4.
    EXPECT_EQ(PrinterSurface(target.printer("PT_TEST_CUPS_LIMITED")).paperSize(), 1);
    lpoptionsSet({"-p", QString::fromStdString(limited), "-o", "media=A4"});
    EXPECT_EQ(PrinterSurface(target.printer("PT_TEST_CUPS_LIMITED")).paperSize(), 9);
    QFile::remove(lpoptions);
}

// A queue removed while the program holds it: the document fails with a
// printer error, and nothing of it stays behind.
TEST(PrinterOutputQueue, AQueueThatHasGoneFailsTheDocumentAndKeepsNothing)
{
    if (const std::string why = PrintTarget::unavailable(Target::Queue); !why.empty())
        GTEST_SKIP() << why;
    FreshProgram program{"printing"};
    PrintTarget target(Target::Queue);
    const std::string queue = "pt-gone-" + std::to_string(QCoreApplication::applicationPid());
    QProcess lpadmin;
    lpadmin.start("lpadmin", {"-p", QString::fromStdString(queue), "-E", "-v", "file:///dev/null",
                              "-m", "drv:///sample.drv/laserjet.ppd"});
    ASSERT_TRUE(lpadmin.waitForFinished(10000));
    ASSERT_EQ(lpadmin.exitCode(), 0) << lpadmin.readAllStandardError().toStdString();
    std::optional<PrinterEntry> entry;
    for (const PrinterEntry& e : AvailablePrinters()) {
        if (e.deviceName == queue)
            entry = e;
    }
    ASSERT_TRUE(entry);
    PrinterSurface printer(*entry);
    EXPECT_EQ(printer.port(), "file:///dev/null");
    lpadmin.start("lpadmin", {"-x", QString::fromStdString(queue)});
    ASSERT_TRUE(lpadmin.waitForFinished(10000));
    ASSERT_EQ(lpadmin.exitCode(), 0);

    printer.setDocName("late.dat");
    printer.print("late");
    const QString spooled = QString::fromStdString(printer.documentFile());
    EXPECT_EQ(errorOf([&] { printer.endDoc(); }), err::Printer);
    EXPECT_FALSE(printer.documentOpen());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(spooled).path()));
    EXPECT_EQ(target.jobsSinceStart(), 0);
}

}
