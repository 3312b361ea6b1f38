#include "platform/Printers.h"

#include <QPrinterInfo>
#include <QStandardPaths>

#include <cups/cups.h>

#include "platform/PaperCodes.h"
#include "settings/SettingAccess.h"
#include "util/AppError.h"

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
            const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
            entry.driverName = info.makeAndModel().toStdString();
            if (!info.isNull())
                entry.papers = PaperCodesAmong(info.supportedPageSizes());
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
    const std::vector<PrinterEntry> printers = AvailablePrinters();
    const PrinterEntry& builtIn = printers.back();
    const std::string chosen = ReadSetting(keys::DefaultDevice, keys::MainProfile);
    if (chosen.rfind(builtIn.deviceName + ",", 0) == 0)
        return builtIn;
    return DefaultAmong(printers, QPrinterInfo::defaultPrinterName().toStdString());
}

std::string DefaultDeviceText(const std::string& deviceName, const std::string& driverName,
                              const std::string& port)
{
    return deviceName + "," + driverName + "," + port;
}

namespace {

// The queue becomes the one default among the user's destinations.
void makeDefaultDestination(const std::string& queue)
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    cups_dest_t* chosen = cupsGetDest(queue.c_str(), nullptr, count, dests);
    if (!chosen) {
        cupsFreeDests(count, dests);
        throw AppError(err::Printer, "CUPS does not know the printer " + queue);
    }
    for (int i = 0; i < count; ++i)
        dests[i].is_default = 0;
    chosen->is_default = 1;
    const int stored = cupsSetDests2(CUPS_HTTP_DEFAULT, count, dests);
    cupsFreeDests(count, dests);
    if (stored != 0)
        throw AppError(err::Printer, "The default printer could not be stored: " + std::string(cupsLastErrorString()));
}

}

void MakeSystemDefaultPrinter(const std::string& deviceName, const std::string& driverName,
                              const std::string& port)
{
    if (deviceName != BuiltInPdfPrinter().deviceName)
        makeDefaultDestination(deviceName);
    if (WriteSetting(keys::DefaultDevice, DefaultDeviceText(deviceName, driverName, port), keys::MainProfile) == 0)
        throw AppError(err::Printer, "The default printer could not be written to " + std::string(keys::MainProfile));
}

std::string DefaultPdfFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

}
