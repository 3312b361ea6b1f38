/*
 * Builds the printer list from the CUPS queues and settles which entry is the default. PrinterList
 * puts the built-in entry last, and the default lookup relies on that position when it takes
 * back(). The choice is kept in two places: CUPS holds the default queue, while the main profile's
 * text is read back only to learn whether the built-in printer was chosen.
 */
#include "platform/Printers.h"

#include <QStandardPaths>

#include <algorithm>

#include "platform/Cups.h"
#include "platform/PaperCodes.h"
#include "settings/SettingAccess.h"
#include "util/AppError.h"

namespace platform {

namespace {

PrinterEntry BuiltInAmong(const std::vector<std::string>& queues)
{
    PrinterEntry entry;
    entry.builtInPdf = true;
    entry.deviceName = BuiltInPdfName;
    // Only an exact match counts: a queue called "PDF File" turns this entry into "PDF File
    // (built-in)".
    if (std::find(queues.begin(), queues.end(), BuiltInPdfName) != queues.end())
        entry.deviceName += " (built-in)";
    entry.driverName = "PDF";
    return entry;
}

}

std::vector<PrinterEntry> AvailablePrinters()
{
    const CupsLibrary& cups = CupsLibrary::instance();
    std::vector<PrinterEntry> list;
    for (const CupsQueue& queue : cups.queues()) {
        PrinterEntry entry;
        entry.deviceName = queue.name;
        entry.driverName = queue.makeAndModel;
        entry.port = queue.deviceUri;
        // Without media the optional stays unset, which means every paper code is taken, unlike an
        // empty list.
        if (const std::optional<CupsMedia> media = cups.media(queue.name))
            entry.papers = PaperCodesAmong(SheetSizes(media->sheets));
        list.push_back(std::move(entry));
    }
    return PrinterList(std::move(list));
}

std::vector<PrinterEntry> PrinterList(std::vector<PrinterEntry> queues)
{
    std::vector<std::string> names;
    for (const PrinterEntry& queue : queues)
        names.push_back(queue.deviceName);
    queues.push_back(BuiltInAmong(names));
    return queues;
}

PrinterEntry BuiltInPdfPrinter()
{
    std::vector<std::string> names;
    for (const CupsQueue& queue : CupsLibrary::instance().queues())
        names.push_back(queue.name);
    return BuiltInAmong(names);
}

PrinterEntry DefaultAmong(const std::vector<PrinterEntry>& printers, const std::string& systemDefault)
{
    if (!systemDefault.empty()) {
        for (const PrinterEntry& entry : printers)
            if (!entry.builtInPdf && entry.deviceName == systemDefault)
                return entry;
    }
    // Needs a list that is not empty, with the built-in printer at its end.
    return printers.back();
}

PrinterEntry DefaultPrinter()
{
    const std::vector<PrinterEntry> printers = AvailablePrinters();
    const PrinterEntry& builtIn = printers.back();
    const std::string chosen = ReadSetting(keys::DefaultDevice, keys::MainProfile);
    // The comma makes the whole name count: "PDF File,PDF," matches "PDF File", but "PDF File
    // (built-in),PDF," does not.
    if (chosen.rfind(builtIn.deviceName + ",", 0) == 0)
        return builtIn;
    return DefaultAmong(printers, CupsLibrary::instance().defaultQueue());
}

std::string DefaultDeviceText(const std::string& deviceName, const std::string& driverName,
                              const std::string& port)
{
    return deviceName + "," + driverName + "," + port;
}

void MakeSystemDefaultPrinter(const std::string& deviceName, const std::string& driverName,
                              const std::string& port)
{
    // CUPS has no queue for the built-in printer, so that choice goes to the profile alone. CUPS
    // comes first: if it throws, the profile keeps its old value.
    if (deviceName != BuiltInPdfPrinter().deviceName)
        CupsLibrary::instance().setDefaultQueue(deviceName);
    if (WriteSetting(keys::DefaultDevice, DefaultDeviceText(deviceName, driverName, port), keys::MainProfile) == 0)
        throw AppError(err::Printer, "The default printer could not be written to " + std::string(keys::MainProfile));
}

std::string DefaultPdfFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

}
