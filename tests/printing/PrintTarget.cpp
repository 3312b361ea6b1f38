/*
 * Tells the PDFs that a print run produces from whatever was there before. The constructor takes a
 * snapshot: the file names in the output folder and, for the queue, the highest job id. newFiles
 * and newJobs report what lies beyond it, so a target must be made before the first document is
 * printed. waitForDocuments polls them, reads the PDFs through pdfinfo and hands back what has
 * arrived. For the queue, the constructor also changes the process's CUPS environment, which the
 * destructor clears.
 */
#include "PrintTarget.h"

#include "PdfImage.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTransform>

#include <cups/cups.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

// cups-pdf takes a few tenths of a second for a page, through Ghostscript;
// while every processor is busy with other tests, many seconds. The wait
// ends as soon as the documents are there.
constexpr int WaitMilliseconds = 120000;

QString Environment(const char* name)
{
    return qEnvironmentVariable(name);
}

// ok turns false when the program does not start, outlasts the wait, crashes or exits with a code
// other than 0. The output read so far is returned in each case, so callers must look at ok first.
QString Run(const QString& program, const QStringList& arguments, bool* ok)
{
    QProcess process;
    process.start(program, arguments);
    *ok = process.waitForFinished(WaitMilliseconds) && process.exitStatus() == QProcess::NormalExit
          && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput());
}

}

std::string TargetName(Target target)
{
    return target == Target::Queue ? "Queue" : "BuiltIn";
}

std::optional<Document> ReadDocument(const QString& file)
{
    bool ok = false;
    const QString info = Run(QStringLiteral("pdfinfo"), {file}, &ok);
    if (!ok)
        return std::nullopt;
    Document document;
    document.file = file;
    // The multiline option lets ^ and $ match at each line of pdfinfo's output. A field that is
    // not there gives an empty string, which toInt turns into 0.
    const auto field = [&](const char* name) {
        const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QLatin1String(name)),
                                      QRegularExpression::MultilineOption);
        return line.match(info).captured(1).trimmed();
    };
    document.title = field("Title");
    document.pages = field("Pages").toInt();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("^([0-9.]+) x ([0-9.]+) pts")).match(field("Page size"));
    const QSizeF page(size.captured(1).toDouble(), size.captured(2).toDouble());
    // pdfinfo gives the size before rotation. A page of 595 x 842 with a rotation of 90 is shown
    // as 842 x 595; 0 and 180 keep the sides as they are.
    document.shown = field("Page rot").toInt() % 180 == 0 ? page : page.transposed();
    return document;
}

QImage DrawnPage(const Document& document, QSizeF drawn, int dpi)
{
    const QImage page = RenderPdfPage(document.file, dpi);
    // A drawn page of 842 x 595 on a sheet of 595 x 842 differs in shape, and the clockwise
    // quarter turn here undoes the anticlockwise one. A square counts as not wide.
    if ((page.width() > page.height()) != (drawn.width() > drawn.height()))
        return page.transformed(QTransform().rotate(90));
    return page;
}

std::string PrintTarget::unavailable(Target target)
{
    if (target == Target::BuiltIn)
        return {};
    if (!Environment("PT_TEST_CUPS_SKIP").isEmpty())
        return "no private CUPS: " + Environment("PT_TEST_CUPS_SKIP").toStdString();
    // The first variable that is missing is the one named in the reason.
    for (const char* name : {"PT_TEST_CUPS_SERVER", "PT_TEST_CUPS_QUEUE", "PT_TEST_CUPS_OUTPUT"}) {
        if (Environment(name).isEmpty())
            return std::string("no private CUPS: ") + name + " is not set (bash scripts/test starts one)";
    }
    return {};
}

PrintTarget::PrintTarget(Target target) : target_(target)
{
    if (target_ == Target::BuiltIn) {
        filesBefore_.clear();
        return;
    }
    const QByteArray server = Environment("PT_TEST_CUPS_SERVER").toLocal8Bit();
    qputenv("CUPS_SERVER", server);
    // Nothing of the machine's own CUPS client setup is read or written.
    qputenv("CUPS_SERVERROOT", QFile::encodeName(folder_.path()));
    // This has to come before the job listing below, since CUPS_HTTP_DEFAULT connects to the
    // server that is current at the time.
    cupsSetServer(server.constData());
    filesBefore_ = QDir(outputFolder()).entryList(QDir::Files);
    cups_job_t* jobs = nullptr;
    // A null name and a 0 ask for the jobs of all queues and all users, finished ones included. If
    // the highest id is 7, only jobs from 8 on count as new; with no jobs the mark stays 0.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < count; ++i)
        lastJobBefore_ = std::max(lastJobBefore_, jobs[i].id);
    cupsFreeJobs(count, jobs);
}

PrintTarget::~PrintTarget()
{
    if (target_ == Target::Queue) {
        qunsetenv("CUPS_SERVER");
        qunsetenv("CUPS_SERVERROOT");
        // Null sends libcups back to its default server, which it looks up in CUPS_SERVER too, so
        // the variable is removed first.
        cupsSetServer(nullptr);
    }
}

platform::PrinterEntry PrintTarget::printer(const char* queueVariable) const
{
    if (target_ == Target::BuiltIn)
        return platform::BuiltInPdfPrinter();
    const std::string queue = Environment(queueVariable).toStdString();
    for (const platform::PrinterEntry& entry : platform::AvailablePrinters()) {
        if (entry.deviceName == queue)
            return entry;
    }
    // The message names the variable as well, because one that is not set leaves the queue name
    // empty.
    throw std::runtime_error("the printer list has no queue " + queue + " (" + queueVariable + ")");
}

QString PrintTarget::outputFolder() const
{
    return target_ == Target::BuiltIn ? folder_.path() : Environment("PT_TEST_CUPS_OUTPUT");
}

std::vector<PrintTarget::Job> PrintTarget::newJobs() const
{
    std::vector<Job> found;
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < count; ++i) {
        // The states from IPP_JSTATE_CANCELED up are canceled, aborted and completed, so a job
        // that failed counts as ended too.
        if (jobs[i].id > lastJobBefore_)
            found.push_back({jobs[i].id, QString::fromUtf8(jobs[i].title), jobs[i].state >= IPP_JSTATE_CANCELED});
    }
    cupsFreeJobs(count, jobs);
    std::sort(found.begin(), found.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
    return found;
}

int PrintTarget::jobsSinceStart() const
{
    return target_ == Target::Queue ? int(newJobs().size()) : 0;
}

QStringList PrintTarget::newFiles() const
{
    QStringList files;
    for (const QString& name : QDir(outputFolder()).entryList(QDir::Files)) {
        // Files are compared by name alone: one written again under an old name is not new.
        if (!filesBefore_.contains(name))
            files << QDir(outputFolder()).filePath(name);
    }
    return files;
}

std::vector<Document> PrintTarget::waitForDocuments(int count) const
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        std::vector<Document> documents;
        // Each round starts afresh. With a count of 1, job 8 ended and job 9 still printing, one
        // document is ready but settled is false, so polling goes on and a surplus document is not
        // missed.
        bool settled = true;
        if (target_ == Target::BuiltIn) {
            QStringList files = newFiles();
            std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
                return QFileInfo(a).lastModified() < QFileInfo(b).lastModified();
            });
            for (const QString& file : files) {
                // A file that pdfinfo cannot read yet may still be being written, so it holds the
                // round open.
                if (auto document = ReadDocument(file))
                    documents.push_back(*document);
                else
                    settled = false;
            }
        } else {
            // cups-pdf names each file after its job: "...-job_ID.pdf".
            const QStringList files = newFiles();
            for (const Job& job : newJobs()) {
                settled = settled && job.ended;
                // The "-job_" in front of the number keeps job 2 from matching the file of job 12.
                const QString suffix = QStringLiteral("-job_%1.pdf").arg(job.id);
                const auto file = std::find_if(files.begin(), files.end(),
                                               [&](const QString& f) { return f.endsWith(suffix); });
                // An ended job without a file adds no document but does not unsettle the round; if
                // the count then falls short, polling continues until the time limit.
                if (!job.ended || file == files.end())
                    continue;
                if (auto document = ReadDocument(*file)) {
                    document->title = job.title;
                    documents.push_back(*document);
                }
            }
        }
        // The time is checked after the documents are gathered, so even the last round returns
        // what it found.
        if ((settled && int(documents.size()) >= count) || waited.elapsed() > WaitMilliseconds)
            return documents;
        QThread::msleep(50);
    }
}
