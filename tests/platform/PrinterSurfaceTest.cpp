// The printer, with the built-in PDF printer writing into a private folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "PdfImage.h"
#include "platform/Cups.h"
#include "platform/PaperCodes.h"
#include "platform/PictureBox.h"
#include "platform/PrinterSurface.h"
#include "platform/Printers.h"
#include "util/AppError.h"

using namespace platform;

namespace {

// Gives each test a printer of its own that writes into a new temporary folder, so the files found
// there are exactly those the test itself produced.
class PrinterSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without a folder to write into.
        ASSERT_TRUE(out.isValid());
        printer.setPdfOutputFolder(out.path().toStdString());
        printer.setDocName("figure");
    }

    QStringList outputFiles() const { return QDir(out.path()).entryList(QDir::Files); }

    // Returns the content only if there is exactly one file. No file and several files both give
    // an empty array, which then fails the caller's check for the PDF header.
    QByteArray onlyOutput() const
    {
        const QStringList files = outputFiles();
        if (files.size() != 1)
            return {};
        QFile f(QDir(out.path()).filePath(files.front()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Declared before the printer and so destroyed after it: the folder is deleted only when the
    // printer is gone.
    QTemporaryDir out;
    PrinterSurface printer{BuiltInPdfPrinter()};
};

// Gives the number of the AppError an action throws, or 0 if it returns, so that refusals can be
// checked with a plain comparison.
int ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

}

TEST_F(PrinterSurfaceTest, DefaultsToA4PortraitAt1200Dpi)
{
    EXPECT_EQ(printer.deviceName(), "PDF File");
    EXPECT_EQ(printer.paperSize(), 9);
    EXPECT_EQ(printer.orientation(), 1);
    EXPECT_EQ(printer.page(), 1);
    // 210 mm is about 11905.5 twips and 297 mm about 16837.8. The margin of 2 covers the rounding
    // to whole units.
    EXPECT_NEAR(printer.width(), 11906, 2);
    EXPECT_NEAR(printer.height(), 16838, 2);
    // An inch has 1440 twips, and 1440 / 1200 dpi = 1.2.
    EXPECT_DOUBLE_EQ(printer.twipsPerPixelX(), 1.2);
    EXPECT_DOUBLE_EQ(printer.scaleWidth(), printer.width());   // the whole sheet is drawable
    printer.setOrientation(2);
    EXPECT_NEAR(printer.width(), 16838, 2);
    EXPECT_NEAR(printer.height(), 11906, 2);
    printer.setPaperSize(1);
    // The landscape setting outlives the change of paper, so Letter measures 11 inches across and
    // 8.5 down.
    EXPECT_NEAR(printer.width(), 11 * 1440, 1e-6);
    EXPECT_NEAR(printer.height(), 8.5 * 1440, 1e-6);
    // The built-in printer reports its output folder as its port.
    EXPECT_EQ(printer.port(), out.path().toStdString());
}

// On the printer too a font flag changed alone changes the measures: bold
// "AVATAR" in DejaVu Sans 13.5 pt is 76.6 px at 96 dpi against 67.6 px.
TEST_F(PrinterSurfaceTest, BoldAloneTakesTheBoldFacesMeasures)
{
    printer.setFontName("DejaVu Sans");
    printer.setFontSize(13.5);
    printer.setFontBold(false);
    const double regular = printer.textWidth("AVATAR");
    const double height = printer.textHeight("AVATAR");
    printer.setFontBold(true);
    const double bold = printer.textWidth("AVATAR");
    // The ratio, about 1.133, is compared and not the widths, so the printer's resolution and unit
    // cancel out.
    EXPECT_NEAR(bold / regular, 76.6 / 67.6, 0.01);
    EXPECT_GT(printer.textHeight("AVATAR"), 0);
    EXPECT_NEAR(printer.textHeight("AVATAR"), height, height * 0.1);
    printer.setFontBold(false);
    // Turning bold off must bring back the regular width exactly, so no measure of the bold face
    // may linger.
    EXPECT_DOUBLE_EQ(printer.textWidth("AVATAR"), regular);
}

TEST_F(PrinterSurfaceTest, EndDocWritesOnePdfOfThePaper)
{
    printer.endDoc();   // no document: nothing
    EXPECT_TRUE(outputFiles().isEmpty());

    // There is no call to start a document: the first drawing opens it, and endDoc writes it out
    // and closes it.
    printer.line(1000, 1000, 5000, 5000);
    EXPECT_TRUE(printer.documentOpen());
    printer.endDoc();
    EXPECT_FALSE(printer.documentOpen());
    const QByteArray pdf = onlyOutput();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // PDF sizes are in points, 72 to the inch, so 210 x 297 mm becomes 595 x 842.
    EXPECT_EQ(ShownPdfPage(QDir(out.path()).filePath(outputFiles().front())).toSize(), QSize(595, 842)) << "A4 portrait";
    // The document name set in SetUp begins the file name, followed by a space and whatever tells
    // the files apart.
    EXPECT_TRUE(outputFiles().front().startsWith("figure "));
    EXPECT_TRUE(outputFiles().front().endsWith(".pdf"));
}

TEST_F(PrinterSurfaceTest, DocumentsNeverOverwriteEachOther)
{
    printer.setOrientation(2);
    // All three documents have the same name and follow each other at once, so their file names
    // must differ even without any time between them.
    for (int i = 0; i < 3; ++i) {
        printer.print("page");
        printer.endDoc();
    }
    EXPECT_EQ(outputFiles().size(), 3);
    for (const QString& name : outputFiles()) {
        // Landscape swaps the sides of the shown page, 842 across and 595 down.
        EXPECT_EQ(ShownPdfPage(QDir(out.path()).filePath(name)).toSize(), QSize(842, 595)) << "A4 landscape";
    }
}

TEST_F(PrinterSurfaceTest, KillDocLeavesNothingBehind)
{
    printer.killDoc();   // no document: nothing
    printer.circle(500);
    // The path is fetched while the document is open, so that the file can still be looked for
    // after killDoc has removed it.
    const QString spooled = QString::fromStdString(printer.documentFile());
    ASSERT_FALSE(spooled.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(spooled));
    printer.killDoc();
    EXPECT_FALSE(printer.documentOpen());
    EXPECT_FALSE(QFileInfo::exists(spooled));
    // The folder around the spooled file must go as well, not just the file.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(spooled).path()));
    // Nothing is left to finish after killDoc, so this endDoc must not write a file either.
    printer.endDoc();
    EXPECT_TRUE(outputFiles().isEmpty());
}

TEST_F(PrinterSurfaceTest, RefusedValuesChangeNothing)
{
    // 99 and 0 are no paper codes, and orientation knows only 1 and 2. The checks that follow show
    // that A4 portrait is still set.
    EXPECT_EQ(ErrorOf([&] { printer.setPaperSize(99); }), 380);
    EXPECT_EQ(ErrorOf([&] { printer.setPaperSize(0); }), 380);
    EXPECT_EQ(ErrorOf([&] { printer.setOrientation(3); }), 380);
    EXPECT_EQ(printer.paperSize(), 9);
    EXPECT_EQ(printer.orientation(), 1);
    // Filling and clearing need an image that can be read back or wiped, and a printer refuses
    // both with 438.
    EXPECT_EQ(ErrorOf([&] { printer.floodFill({0, 0}, 0); }), 438);
    EXPECT_EQ(ErrorOf([&] { printer.cls(); }), 438);
    // A refused call must not open a document on its way to the error.
    EXPECT_FALSE(printer.documentOpen());
}

TEST_F(PrinterSurfaceTest, TextMeasuresAlikeOnPaperAndScreen)
{
    PictureBox box;
    // The casts give both addresses one common type, which the braced list needs.
    for (Surface* s : {static_cast<Surface*>(&printer), static_cast<Surface*>(&box)}) {
        s->setFontName("DejaVu Sans");
        s->setFontSize(9);
    }
    // A screen pixel is 15 twips and a printer pixel 1.2, so rounding alone makes the measures
    // differ. At 9 points one screen pixel is already several percent of the height, hence the
    // margin of a tenth.
    EXPECT_NEAR(printer.textHeight("8"), box.textHeight("8"), 0.1 * box.textHeight("8"));
    EXPECT_NEAR(printer.textWidth("12345"), box.textWidth("12345"), 0.1 * box.textWidth("12345"));
}

TEST(Printers, OnThisSystemTheBuiltInPrinterIsLastAndTheDefaultWhenNoneIsNamed)
{
    const std::vector<PrinterEntry> printers = AvailablePrinters();
    ASSERT_FALSE(printers.empty());
    EXPECT_TRUE(printers.back().builtInPdf);
    // rfind with position 0 tests for a prefix. The full name may be longer, as the built-in
    // printer is named apart when a queue already has its name.
    EXPECT_EQ(printers.back().deviceName.rfind("PDF File", 0), 0u);
    EXPECT_EQ(std::count_if(printers.begin(), printers.end(), [](const auto& p) { return p.builtInPdf; }), 1);
    const std::string systemDefault = QPrinterInfo::defaultPrinterName().toStdString();
    const PrinterEntry chosen = DefaultPrinter();
    // The outcome depends on the machine, so the test asks Qt for the system default and checks
    // the branch that applies.
    if (systemDefault.empty()) {
        EXPECT_TRUE(chosen.builtInPdf);
    } else {
        EXPECT_FALSE(chosen.builtInPdf);
        EXPECT_EQ(chosen.deviceName, systemDefault);
    }
}

// Without libcups the program still runs: no queues, the built-in printer
// the default, and printing or choosing a queue says what is missing.
TEST(Printers, WithoutTheCupsLibraryPrintingToAQueueSaysWhy)
{
    // A library name that cannot be opened. Construction itself does not throw: the questions
    // below get empty answers, and only the actions that need a queue raise an error.
    const CupsLibrary missing("libcups-absent.so.9");
    EXPECT_FALSE(missing.loaded());
    EXPECT_FALSE(missing.whyUnavailable().empty());
    EXPECT_TRUE(missing.queues().empty());
    EXPECT_EQ(missing.defaultQueue(), "");
    EXPECT_FALSE(missing.media("Office").has_value());
    for (const auto& attempt : std::vector<std::function<void()>>{
             [&] { missing.printFile("Office", "/tmp/none.pdf", "figure.dat", {{"media", "A4"}}); },
             [&] { missing.setDefaultQueue("Office"); }}) {
        try {
            attempt();
            // Reached only if the attempt returned without an error.
            ADD_FAILURE() << "no error";
        } catch (const AppError& error) {
            EXPECT_EQ(error.number(), err::Printer);
            // The message must name the library file, so the user can see what to install.
            EXPECT_NE(std::string(error.what()).find("CUPS library libcups-absent.so.9"), std::string::npos)
                << error.what();
        }
    }
    // The real library opens.
    EXPECT_TRUE(CupsLibrary::instance().loaded()) << CupsLibrary::instance().whyUnavailable();
}

// The rules on lists of every kind, whatever printers this machine has.
TEST(Printers, TheBuiltInPrinterComesLastAndStandsInForAMissingDefault)
{
    // The last field is the list of paper codes, and left empty it means that the papers are
    // unknown.
    const PrinterEntry queue1{"Office", false, "Generic", "ipp://office", {}};
    const PrinterEntry queue2{"Lab", false, "Generic", "ipp://lab", {}};
    const PrinterEntry pdfQueue{"PDF File", false, "CUPS-PDF", "cups-pdf:/", {}};
    // Reduces a list to its names in order and marks the built-in printer with a star, so one
    // comparison checks name, place and flag together.
    const auto names = [](const std::vector<PrinterEntry>& list) {
        std::vector<std::string> result;
        for (const auto& entry : list)
            result.push_back(entry.deviceName + (entry.builtInPdf ? " *" : ""));
        return result;
    };
    EXPECT_EQ(names(PrinterList({})), std::vector<std::string>{"PDF File *"});
    EXPECT_EQ(names(PrinterList({queue1, queue2})), (std::vector<std::string>{"Office", "Lab", "PDF File *"}));
    // A queue of that name keeps it; the built-in printer is named apart.
    EXPECT_EQ(names(PrinterList({pdfQueue, queue1})),
              (std::vector<std::string>{"PDF File", "Office", "PDF File (built-in) *"}));
    EXPECT_EQ(PrinterList({queue1}).back().driverName, "PDF");
    EXPECT_EQ(PrinterList({queue1}).back().port, "");

    // renamed is the built-in printer as it appears beside a queue called "PDF File", so it
    // carries the longer name.
    const PrinterEntry builtIn = PrinterList({}).back();
    const PrinterEntry renamed = PrinterList({pdfQueue}).back();
    struct Case {
        std::vector<PrinterEntry> list;
        std::string systemDefault;
        std::string chosen;
        bool builtInPdf;
    };
    // The system default wins if the list has it. An empty name, or one such as "Gone" that is not
    // listed, falls back to the built-in printer, found by its flag and not by its name.
    const Case cases[] = {
        {{queue1, queue2, builtIn}, "Lab", "Lab", false},
        {{queue1, queue2, builtIn}, "Office", "Office", false},
        {{queue1, queue2, builtIn}, "", "PDF File", true},
        {{queue1, queue2, builtIn}, "Gone", "PDF File", true},
        {{builtIn}, "", "PDF File", true},
        {{pdfQueue, renamed}, "PDF File", "PDF File", false},   // the queue, not the built-in one
        {{pdfQueue, renamed}, "", "PDF File (built-in)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.systemDefault);
        const PrinterEntry entry = DefaultAmong(c.list, c.systemDefault);
        EXPECT_EQ(entry.deviceName, c.chosen);
        EXPECT_EQ(entry.builtInPdf, c.builtInPdf);
    }
}

TEST(PaperCodes, CodesMapToStandardSizesAndBack)
{
    struct Case { int code; QPageSize::PageSizeId id; };
    const Case cases[] = {
        {1, QPageSize::Letter}, {5, QPageSize::Legal}, {8, QPageSize::A3}, {9, QPageSize::A4},
        {11, QPageSize::A5}, {24, QPageSize::AnsiC}, {26, QPageSize::AnsiE}, {27, QPageSize::EnvelopeDL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaperPageSize(c.code).id(), c.id) << "code " << c.code;
    // Valid codes run from 1 to 41, so 0 and 42 are the nearest ones outside.
    EXPECT_FALSE(PaperPageSize(0).isValid());
    EXPECT_FALSE(PaperPageSize(42).isValid());

    EXPECT_EQ(PaperCodeOf(QPageSize(QPageSize::A4)), 9);
    EXPECT_EQ(PaperCodeOf(QPageSize(QPageSize::Letter)), 1);
    // A size of 297 x 210 mm is A4 turned, and it is recognised as the same sheet.
    EXPECT_EQ(PaperCodeOf(QPageSize(QSizeF(297, 210), QPageSize::Millimeter)), 9);
    // Codes may share a sheet, turned or not, and the lowest of them is the answer. Ledger, 17 x
    // 11 inches, therefore gives 3.
    EXPECT_EQ(PaperCodeOf(QPageSize(QPageSize::Ledger)), 3);
    // A size without a code gives 0, which is itself no valid code.
    EXPECT_EQ(PaperCodeOf(QPageSize(QSizeF(100, 100), QPageSize::Millimeter)), 0);
    for (int code = 1; code <= 41; ++code) {
        const int back = PaperCodeOf(PaperPageSize(code));
        // A code that shares its sheet with a lower one comes back as the lower: 10 returns as 9,
        // and 18 as 1.
        EXPECT_TRUE(back >= 1 && back <= code) << "code " << code;
        // The sheet found must be the same one, either as it stands or with its sides exchanged.
        EXPECT_TRUE(PaperPageSize(back).isEquivalentTo(PaperPageSize(code))
                    || PaperPageSize(back).size(QPageSize::Millimeter).transposed()
                           == PaperPageSize(code).size(QPageSize::Millimeter)) << "code " << code;
    }
}

// A queue takes exactly the catalogue papers its driver lists, in either
// orientation; one of unknown sheets takes every code.
TEST(PaperCodes, AQueueOffersThePapersItsDriverLists)
{
    // Postcard has no code in the expected list, so a size outside the catalogue is passed over
    // without an error.
    const QList<QPageSize> laserSizes{QPageSize(QPageSize::Letter), QPageSize(QPageSize::Legal),
                                      QPageSize(QPageSize::A4), QPageSize(QSizeF(210, 148), QPageSize::Millimeter),
                                      QPageSize(QPageSize::Postcard)};
    // Letter is also codes 2 and 18; A4 also 10; A5 given turned is 11.
    EXPECT_EQ(PaperCodesAmong(laserSizes), (std::vector<int>{1, 2, 5, 9, 10, 11, 18}));
    // No sizes give no codes. That differs from a queue whose papers are unknown, which takes
    // every code.
    EXPECT_TRUE(PaperCodesAmong({}).empty());

    PrinterEntry queue{"Lab", false, "Generic", "ipp://lab", std::vector<int>{5, 11}};
    PrinterSurface printer{queue};
    EXPECT_EQ(printer.paperSize(), 5);   // no A4 there: the first it lists
    EXPECT_TRUE(printer.offersPaper(11));
    EXPECT_FALSE(printer.offersPaper(9));
    EXPECT_EQ(ErrorOf([&] { printer.setPaperSize(9); }), 380);
    EXPECT_EQ(printer.paperSize(), 5);
    // Another printer keeps the paper where it offers it, and otherwise
    // takes its own: A4, or without A4 the first it lists.
    printer.setPaperSize(11);
    // The new queue lists 11, so the paper stays although 1 comes first in its list.
    printer.selectPrinter(PrinterEntry{"Office", false, "Jet", "ipp://office", std::vector<int>{1, 11}});
    EXPECT_EQ(printer.paperSize(), 11);
    // 11 is not offered here, and A4 is chosen ahead of 8, the first in the list.
    printer.selectPrinter(PrinterEntry{"Plotter", false, "Big", "ipp://plotter", std::vector<int>{8, 9, 12}});
    EXPECT_EQ(printer.paperSize(), 9);
    printer.setPaperSize(12);
    printer.selectPrinter(PrinterEntry{"Narrow", false, "Slim", "ipp://narrow", std::vector<int>{20, 5}});
    // Neither 12 nor A4 is listed, so the first entry is taken in list order: 20, not the lower 5.
    EXPECT_EQ(printer.paperSize(), 20);
    // Clearing the list makes the papers unknown, so the queue that refused 9 above now takes all
    // codes from 1 to 41, but still neither 0 nor 42.
    queue.papers.reset();
    printer.selectPrinter(queue);
    EXPECT_TRUE(printer.offersPaper(9) && printer.offersPaper(41));
    EXPECT_FALSE(printer.offersPaper(0) || printer.offersPaper(42));
}
