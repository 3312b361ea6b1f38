/*
 * Carries the printer's page into the settings and back. Storing takes paper and orientation from
 * the printer; restoring feeds the stored values to the built-in printer alone.
 */
#include "dialogs/PrinterPage.h"

#include "platform/PrinterSurface.h"
#include "settings/SettingAccess.h"
#include "settings/SettingKeys.h"
#include "util/AppError.h"
#include "util/NumberText.h"
#include "util/PaperSizes.h"

#include <string>

void RecordPrinterPaper(const platform::PrinterSurface& printer)
{
    const int code = printer.paperSize();
    if (!PaperSizes.contains(code))
        return;
    const PaperSizeEntry& paper = PaperSizes[code];
    const bool landscape = printer.orientation() == 2;
    // Catalogue sizes are upright, so landscape swaps them: a paper 210 wide and 297 high is
    // stored as width 297, height 210.
    WriteSetting(keys::Width, SingleText(landscape ? paper.height : paper.width));
    WriteSetting(keys::Height, SingleText(landscape ? paper.width : paper.height));
}

void KeepPrinterPage(const platform::PrinterSurface& printer)
{
    RecordPrinterPaper(printer);
    if (!printer.printer().builtInPdf)
        return;
    WriteSetting(keys::BuiltInPaper, std::to_string(printer.paperSize()));
    WriteSetting(keys::BuiltInOrientation, std::to_string(printer.orientation()));
}

void RestoreBuiltInPage(platform::PrinterSurface& printer)
{
    if (!printer.printer().builtInPdf)
        return;
    // Paper and orientation are tried separately, so a refused paper does not stop the orientation
    // from being restored.
    try {
        printer.setPaperSize(ReadSetting(keys::BuiltInPaper));
    } catch (const AppError&) {
    }
    try {
        printer.setOrientation(ReadSetting(keys::BuiltInOrientation));
    } catch (const AppError&) {
    }
}
