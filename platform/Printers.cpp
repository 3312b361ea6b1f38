#include "platform/Printers.h"

#include <QPrinterInfo>
#include <QStandardPaths>

#include <cups/cups.h>

namespace platform {

namespace {

PrinterEntry BuiltInAmong(const QStringList& queues)
{
    PrinterEntry entry;
    entry.builtInPdf = true;
    entry.deviceName = BuiltInPdfName;
    if (queues.contains(QString::fromUtf8(BuiltInPdfName)))
        entry.deviceName += " (built-in)";
    entry.driverName = "PDF";
    return entry;
}

}

std::vector<PrinterEntry> AvailablePrinters()
{
    const QStringList queues = QPrinterInfo::availablePrinterNames();
    std::vector<PrinterEntry> list;
    if (!queues.isEmpty()) {
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests(&dests);
        for (const QString& queue : queues) {
            PrinterEntry entry;
            entry.deviceName = queue.toStdString();
            entry.driverName = QPrinterInfo::printerInfo(queue).makeAndModel().toStdString();
            if (cups_dest_t* dest = cupsGetDest(entry.deviceName.c_str(), nullptr, count, dests)) {
                if (const char* uri = cupsGetOption("device-uri", dest->num_options, dest->options))
                    entry.port = uri;
            }
            list.push_back(std::move(entry));
        }
        cupsFreeDests(count, dests);
    }
    return PrinterList(std::move(list));
}

std::vector<PrinterEntry> PrinterList(std::vector<PrinterEntry> queues)
{
    QStringList names;
    for (const PrinterEntry& queue : queues)
        names << QString::fromStdString(queue.deviceName);
    queues.push_back(BuiltInAmong(names));
    return queues;
}

PrinterEntry BuiltInPdfPrinter()
{
    return BuiltInAmong(QPrinterInfo::availablePrinterNames());
}

PrinterEntry DefaultAmong(const std::vector<PrinterEntry>& printers, const std::string& systemDefault)
{
    if (!systemDefault.empty()) {
        for (const PrinterEntry& entry : printers)
            if (!entry.builtInPdf && entry.deviceName == systemDefault)
                return entry;
    }
    return printers.back();
}

PrinterEntry DefaultPrinter()
{
    return DefaultAmong(AvailablePrinters(), QPrinterInfo::defaultPrinterName().toStdString());
}

std::string DefaultPdfFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

}
