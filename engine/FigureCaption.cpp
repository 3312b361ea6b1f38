/*
 * Builds the active figure window's caption and hands it to the host. The file caption joins the
 * shortened path, the printer's paper name and orientation, and the zoom factors from the shared
 * FigureSettings record. Path limits count UTF-8 characters, while the cutting itself works on
 * byte offsets.
 */
#include "engine/FigureCaption.h"

#include "util/PaperSizes.h"
#include "engine/FigureHost.h"
#include "engine/FigureSettings.h"
#include "platform/Surface.h"
#include "util/AppError.h"
#include "util/NumberText.h"

#include <vector>

namespace {

// Byte offsets of the characters of a UTF-8 text: limits count characters.
std::vector<std::size_t> characterStarts(const std::string& text)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character, so a two-byte letter adds one start.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    }
    return starts;
}

}

std::string ShortenPath(const std::string& path, int limit)
{
    if (limit == 0)
        limit = 40;
    const auto starts = characterStarts(path);
    const long length = static_cast<long>(starts.size());
    if (limit >= length)
        return path;

    // Positions count from 1, as the rule is stated.
    auto isSeparator = [&](long position) { return path[starts[position - 1]] == '/'; };
    long cut = 0;
    long lastSeparator = 0;
    for (long position = 2; position <= length; ++position) {
        if (!isSeparator(position))
            continue;
        lastSeparator = position;
        // With limit 25 and 60 characters, the first separator at position 39 or later wins, since
        // 60 - 39 - 2 = 19; the tail from there has at most 22 characters.
        if (length - position - 2 <= limit - 6) {
            cut = position;
            break;
        }
    }
    // No separator leaves a short enough tail, so the last one is used; a path with none past
    // position 1 is kept whole after the dots.
    if (cut == 0)
        cut = lastSeparator != 0 ? lastSeparator : 1;

    const auto firstSeparator = path.find('/');
    const std::string head = firstSeparator == std::string::npos ? std::string()
                                                                 : path.substr(0, firstSeparator + 1);
    return head + "..." + path.substr(starts[cut - 1]);
}

void SetFigureCaption(CaptionMode mode)
{
    FigureHost& host = Host();
    platform::Surface& printer = host.printer();
    if (mode == CaptionMode::FileAndZoom) {
        std::string caption = ShortenPath(host.activeFigurePath(), 25) + " "
            + PaperSizes[printer.paperSize()].name;
        // An unknown orientation raises before the caption is set, so the old one stays.
        switch (printer.orientation()) {
        case 1: caption += " Portrait"; break;
        case 2: caption += " Landscape"; break;
        default: throw AppError(err::Internal, "orientation");
        }
        caption += " X (" + SingleText(FigureSettings.ZoomFactorX) + ", "
            + SingleText(FigureSettings.ZoomFactorY) + ")";
        host.setActiveFigureCaption(caption);
    } else if (mode == CaptionMode::PrinterPage) {
        host.setActiveFigureCaption(std::to_string(printer.page()) + "P " + printer.deviceName());
    } else {
        throw AppError(err::Internal, "caption mode");
    }
}
