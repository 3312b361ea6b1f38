#pragma once
// The printer list: the system's CUPS queues and, always last, a built-in
// printer that writes each document as a PDF file into a folder, so that a
// machine without printers can still print.
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct PrinterEntry {
    std::string deviceName;
    bool builtInPdf = false;
    std::string driverName;   // make and model; "PDF" for the built-in printer
    std::string port;         // the queue's device URI; empty for the built-in printer
    // The catalogue codes of the sheets the queue's driver description
    // lists, in code order; none known (every code taken) for the built-in
    // printer and for a queue CUPS does not describe.
    std::optional<std::vector<int>> papers;
};

inline constexpr const char* BuiltInPdfName = "PDF File";

std::vector<PrinterEntry> AvailablePrinters();
// The rule of AvailablePrinters on given system queues: they in their order,
// then the built-in printer.
std::vector<PrinterEntry> PrinterList(std::vector<PrinterEntry> queues);
// The built-in PDF printer when the user made it the default (the main
// profile names it), else the system's default printer when it names one of
// the list, else the built-in PDF printer.
PrinterEntry DefaultPrinter();
// The rule of DefaultPrinter on a given list (the built-in printer last) and
// the name of the system's default, empty when it names none.
PrinterEntry DefaultAmong(const std::vector<PrinterEntry>& printers, const std::string& systemDefault);
// The built-in printer, named so that it cannot clash with a CUPS queue.
PrinterEntry BuiltInPdfPrinter();
// Makes the printer the user's default printer. A CUPS queue becomes the
// user's own default destination (~/.cups/lpoptions, which lp and other
// programs then use); the main profile's "windows"/"device" becomes
// "device,driver,port" in every case, and for the built-in printer it is
// what keeps the built-in printer the template's default. Raises
// AppError(Printer) when CUPS does not know the queue or the choice cannot
// be stored.
void MakeSystemDefaultPrinter(const std::string& deviceName, const std::string& driverName,
                              const std::string& port);
// The main profile's value for a default printer.
std::string DefaultDeviceText(const std::string& deviceName, const std::string& driverName,
                              const std::string& port);

// The user's documents folder.
std::string DefaultPdfFolder();

}
