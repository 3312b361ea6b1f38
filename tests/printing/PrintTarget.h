#pragma once
// The two printers the printing tests print on, and the documents that
// arrive from them: the PDF queue of the private CUPS daemon that the test
// command starts (its PDFs made by cups-pdf into the daemon's folder), and
// the built-in PDF printer writing into a folder of the test's own.
#include "platform/Printers.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

enum class Target { Queue, BuiltIn };

std::string TargetName(Target target);

// A printed PDF as poppler reads it.
struct Document {
    QString file;
    // The name it was printed under: the CUPS job's name, or the PDF's
    // title for the built-in printer.
    QString title;
    int pages = 0;
    QSizeF shown;   // the first page's size in points as a viewer shows it
};

// Reads a PDF with pdfinfo; none when poppler cannot.
std::optional<Document> ReadDocument(const QString& file);

// The first page rendered at dpi as the program drew it, a page drawn of
// the given size in points. A queue feeds a page to the printer on the sheet
// it has, turned a quarter anticlockwise when their shapes differ (an A4
// landscape page on a portrait A4 sheet); cups-pdf marks such a sheet as
// turned only when it finds upright text of a font it reads, so a sheet whose
// shape is not the page's is turned back here. Null when poppler cannot
// render the file.
QImage DrawnPage(const Document& document, QSizeF drawn, int dpi);

class PrintTarget {
public:
    // Why the target cannot be printed on here; empty when it can.
    static std::string unavailable(Target target);

    // The queue's target points libcups and Qt's CUPS plugin of this process,
    // and the programs it starts, at the private daemon until it goes.
    explicit PrintTarget(Target target);
    ~PrintTarget();
    PrintTarget(const PrintTarget&) = delete;
    PrintTarget& operator=(const PrintTarget&) = delete;

    Target target() const { return target_; }
    // The printer as the program's printer list shows it: the built-in
    // printer, or the queue that the environment variable names.
    platform::PrinterEntry printer(const char* queueVariable = "PT_TEST_CUPS_QUEUE") const;
    // The built-in printer's folder; where cups-pdf writes for the queue.
    QString outputFolder() const;

    // Waits (a bounded poll) until at least count documents have arrived
    // since the target was made and every job made meanwhile has ended;
    // returns them, fewer when the wait ran out. A queue's come in the
    // order of their jobs; the built-in printer's in the order of their
    // file times, which cannot tell apart files written within the same
    // few milliseconds.
    std::vector<Document> waitForDocuments(int count) const;
    // The jobs made on the daemon's queues since the target was made, ended
    // or not; 0 for the built-in printer, which has none.
    int jobsSinceStart() const;

private:
    struct Job {
        int id;
        QString title;
        bool ended;
    };
    std::vector<Job> newJobs() const;
    QStringList newFiles() const;

    Target target_;
    // The built-in printer's output; the queue's own CUPS client folder.
    QTemporaryDir folder_;
    QStringList filesBefore_;
    int lastJobBefore_ = 0;
};
