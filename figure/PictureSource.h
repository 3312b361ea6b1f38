#pragma once
// What a figure's picture is drawn from: the data file byte for byte, every
// setting a drawing reads, and the screen's ratio and colours. A drawing from
// an equal source would draw the picture the figure already shows.
#include "engine/DrawingSettings.h"
#include "platform/FileStamp.h"

#include <optional>
#include <string>

namespace platform {
class PictureBox;
class Surface;
}

struct PictureSource {
    platform::FileStamp file;
    DrawingSettings settings;
    double ratio = 0;
    long long palette = 0;
    // The printer whose paper the caption names.
    std::string printer;
    int paperSize = 0, orientation = 0;

    bool operator==(const PictureSource&) const = default;
};

// The source a drawing of the file onto the box would have now (without a
// box, ratio and palette stay 0); none when the file or a setting cannot be
// read soundly.
std::optional<PictureSource> CurrentPictureSource(const std::string& path, const platform::PictureBox* box,
                                                  const platform::Surface& printer);
