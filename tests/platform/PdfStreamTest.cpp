// The PDF writer as poppler reads what it writes: labels as text however
// many and whatever their bytes, glyphs written once, and a write that fails
// reported as a failure.

#include "platform/PdfStream.h"
#include "platform/PictureExport.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

struct ToolRun {
    bool ok = false;
    QString out;
    QString errors;
};

ToolRun Tool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    const bool finished = process.waitForFinished(60000);
    return {finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// What poppler says of a file as it draws it: nothing for a sound one.
QString PopplerComplaints(const QString& pdf)
{
    QTemporaryDir out;
    const ToolRun run = Tool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("24"), pdf,
                                                          out.filePath(QStringLiteral("page"))});
    return run.ok ? run.errors : QStringLiteral("pdftoppm failed: ") + run.errors;
}

// A picture of count small labels in a grid, none over another, each text
// one of texts in turn.
qint64 ExportLabels(const QString& path, const std::vector<std::string>& texts, int count)
{
    PictureExport picture(path.toStdString(), PictureType::Pdf, 9, 1);
    picture.setScaleMode(scale_mode::Pixels);
    picture.setFontSize(4);
    for (int i = 0; i < count; ++i) {
        picture.setCurrentX(10 + (i % 30) * 26);
        picture.setCurrentY(10 + (i / 30) * 7);
        picture.print(texts[std::size_t(i) % texts.size()]);
    }
    picture.endDoc();
    return picture.written() ? QFileInfo(path).size() : -1;
}

}

// Each glyph's outline is in the file once, however often it is drawn: a
// label more costs a few bytes of the page's content, a served label
// (digits) as well as one that Qt lays out (letters the glyph table does
// not serve, "Ω" from the font's fallback), and every one of them reads back.
TEST(PdfStream, ALabelMoreCostsAFewBytesAndEveryOneReadsBack)
{
    QTemporaryDir dir;
    struct Case {
        const char* what;
        std::vector<std::string> texts;
        qint64 bytesEach;
    };
    const Case cases[] = {
        {"served", {"(1234)", "5678", "90"}, 8},
        {"laid out", {"Wave", "\xCE\xA9mega", "AVAV"}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString few = dir.filePath(QStringLiteral("few.pdf"));
        const QString many = dir.filePath(QStringLiteral("many.pdf"));
        const qint64 fewBytes = ExportLabels(few, c.texts, 600);
        const qint64 manyBytes = ExportLabels(many, c.texts, 3000);
        ASSERT_GT(fewBytes, 0);
        ASSERT_GT(manyBytes, 0);
        EXPECT_LT(manyBytes - fewBytes, 2400 * c.bytesEach) << fewBytes << " bytes for 600 labels, "
                                                            << manyBytes << " for 3000";
        const ToolRun text = Tool(QStringLiteral("pdftotext"), {many, QStringLiteral("-")});
        ASSERT_TRUE(text.ok);
        for (const std::string& label : c.texts)
            EXPECT_EQ(text.out.count(QString::fromStdString(label)), 1000) << label;
    }
}

// A label is written as the bytes it is, delimiters and all; a text of no
// font's characters, or of none, leaves a file that reads as well.
TEST(PdfStream, ALabelOfAnyBytesIsWrittenSafely)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bytes.pdf"));
    const std::vector<std::string> labels = {
        "a(b)c\\d)",                                  // served: the string's delimiters
        "\xC2\xB5m \xE6\x97\xA5\xE6\x9C\xAC \xC2\xBD",  // "µm 日本 ½", laid out
        std::string("nul\0byte", 8),
        "\x01\x1F\x7F\xFE\xFF\xC3",                   // no characters at all, or broken UTF-8
        "",
        "%%EOF endstream ET",
    };
    {
        PictureExport picture(path.toStdString(), PictureType::Pdf, 9, 1);
        picture.setScaleMode(scale_mode::Pixels);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            picture.setCurrentX(40);
            picture.setCurrentY(40 + 30 * double(i));
            picture.print(labels[i]);
        }
        picture.endDoc();
        ASSERT_TRUE(picture.written());
    }
    const ToolRun info = Tool(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.ok) << info.out.toStdString();
    EXPECT_EQ(PopplerComplaints(path).toStdString(), "");
    const ToolRun text = Tool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(text.ok);
    for (const char* expected : {"a(b)c\\d)", "\xC2\xB5m", "\xE6\x97\xA5\xE6\x9C\xAC", "\xC2\xBD",
                                 "%%EOF endstream ET"})
        EXPECT_TRUE(text.out.contains(QString::fromUtf8(expected))) << expected << " in " << text.out.toStdString();

    // A page whose only label is empty names no font it lacks.
    const QString empty = dir.filePath(QStringLiteral("empty.pdf"));
    ASSERT_GT(ExportLabels(empty, {""}, 1), 0);
    EXPECT_EQ(PopplerComplaints(empty).toStdString(), "");
}

// A device that takes no bytes, or fewer than it is given (a full disk),
// fails the document: painting does not begin, or ends with false.
TEST(PdfStream, AWriteThatFailsFailsTheDocument)
{
    PdfStream nowhere(QSizeF(595, 842), 96);
    QPainter painter;
    EXPECT_FALSE(painter.begin(&nowhere));

    QTemporaryDir dir;
    QFile readOnly(dir.filePath(QStringLiteral("read-only.pdf")));
    ASSERT_TRUE(readOnly.open(QIODevice::ReadWrite));
    readOnly.close();
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    PdfStream unwritable(QSizeF(595, 842), 96);
    unwritable.setOutputDevice(&readOnly);
    EXPECT_FALSE(painter.begin(&unwritable));

    for (const int lines : {10, 100000}) {
        SCOPED_TRACE(lines);
        QFile full(QStringLiteral("/dev/full"));
        ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        PdfStream stream(QSizeF(595, 842), 96);
        stream.setOutputDevice(&full);
        ASSERT_TRUE(painter.begin(&stream));
        for (int i = 0; i < lines; ++i)
            painter.drawLine(QPointF(i % 700, i % 900), QPointF(i % 500, i % 300));
        painter.drawText(QPointF(100, 100), QStringLiteral("label"));
        EXPECT_FALSE(painter.end());
    }
}
