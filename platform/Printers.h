#pragma once
// The printer list: the system's CUPS queues and, always last, a built-in
// printer that writes each document as a PDF file into a folder, so that a
// machine without printers can still print.
#include <string>
#include <vector>

namespace platform {

struct PrinterEntry {
    std::string deviceName;
    bool builtInPdf = false;
    std::string driverName;   // make and model; "PDF" for the built-in printer
    std::string port;         // the queue's device URI; empty for the built-in printer
};

inline constexpr const char* BuiltInPdfName = "PDF File";

std::vector<PrinterEntry> AvailablePrinters();
// The system's default printer when it names one of the list, else the
// built-in PDF printer.
PrinterEntry DefaultPrinter();
// The built-in printer, named so that it cannot clash with a CUPS queue.
PrinterEntry BuiltInPdfPrinter();
// The user's documents folder.
std::string DefaultPdfFolder();

}
