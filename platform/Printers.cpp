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
    list.push_back(BuiltInAmong(queues));
    return list;
}

PrinterEntry BuiltInPdfPrinter()
{
    return BuiltInAmong(QPrinterInfo::availablePrinterNames());
}

PrinterEntry DefaultPrinter()
{
    const QString name = QPrinterInfo::defaultPrinterName();
    if (!name.isEmpty()) {
        for (PrinterEntry& entry : AvailablePrinters())
            if (!entry.builtInPdf && entry.deviceName == name.toStdString())
                return entry;
    }
    return BuiltInPdfPrinter();
}

std::string DefaultPdfFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

}
