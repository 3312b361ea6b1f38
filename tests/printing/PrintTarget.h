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

// The first page rendered at dpi as the program drew it. A queue feeds a
// landscape page to the printer on a portrait sheet, turned a quarter
// anticlockwise, as printers take A4; cups-pdf marks such a sheet as turned
// only when it finds upright text of a font it reads, so a turned sheet is
// turned back here. Null when poppler cannot render the file.
QImage DrawnPage(const Document& document, int orientation, int dpi);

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
    // The printer as the program's printer list shows it.
    platform::PrinterEntry printer() const;
    // The built-in printer's folder; where cups-pdf writes for the queue.
    QString outputFolder() const;

    // Waits (a bounded poll) until at least count documents have arrived
    // since the target was made and every job made meanwhile has ended;
    // returns the documents oldest first, fewer when the wait ran out.
    std::vector<Document> waitForDocuments(int count) const;
    // The jobs made on the queue since the target was made, ended or not;
    // 0 for the built-in printer, which has none.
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
    std::string queue_;
    QStringList filesBefore_;
    int lastJobBefore_ = 0;
};
