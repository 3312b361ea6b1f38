/*
 * Gathers the source part by part and gives up at the first that cannot be read, so a caller never
 * gets a half-filled one.
 */
#include "figure/PictureSource.h"

#include "platform/PictureBox.h"
#include "settings/SettingsReader.h"

std::optional<PictureSource> CurrentPictureSource(const std::string& path, const platform::PictureBox* box,
                                                  const platform::Surface& printer)
{
    PictureSource source;
    try {
        SettingsReader settings;
        source.settings = ReadDrawingSettings(settings);
        // Damage need not throw: one listed entry is enough to refuse the source.
        if (!settings.damaged().empty())
            return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
    try {
        source.printer = printer.deviceName();
        source.paperSize = printer.paperSize();
        source.orientation = printer.orientation();
    } catch (...) {
        return std::nullopt;
    }
    const std::optional<platform::FileStamp> file = platform::StampOfFile(path);
    if (!file)
        return std::nullopt;
    source.file = *file;
    if (box) {
        source.ratio = box->devicePixelRatioF();
        // The key changes when the palette is modified, so sources from before and after compare
        // unequal.
        source.palette = box->palette().cacheKey();
    }
    return source;
}
