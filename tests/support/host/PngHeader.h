#pragma once
// What a PNG file states about itself, read from its own chunks: the size
// from IHDR and the pixel density from pHYs, as a viewer takes them.
#include <QFile>
#include <QString>

#include <cstdint>

struct PngHeader {
    bool valid = false;       // the signature and an IHDR chunk
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool hasDensity = false;  // a pHYs chunk
    std::uint32_t pixelsPerUnitX = 0;
    std::uint32_t pixelsPerUnitY = 0;
    int unit = 0;             // 1: the metre

    double dpiX() const { return unit == 1 ? pixelsPerUnitX * 0.0254 : 0; }
    double dpiY() const { return unit == 1 ? pixelsPerUnitY * 0.0254 : 0; }
};

inline PngHeader ReadPngHeader(const QString& path)
{
    PngHeader header;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return header;
    const QByteArray bytes = file.readAll();
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (!bytes.startsWith(QByteArray(signature, 8)))
        return header;
    auto word = [&](qsizetype at) {
        return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16)
            | (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
    };
    // Chunks: length, type, data, CRC; the density comes before the image data.
    for (qsizetype at = 8; at + 8 <= bytes.size();) {
        const std::uint32_t length = word(at);
        const QByteArray type = bytes.mid(at + 4, 4);
        const qsizetype data = at + 8;
        if (data + qsizetype(length) + 4 > bytes.size())
            break;
        if (type == "IHDR" && length >= 8) {
            header.valid = at == 8;
            header.width = word(data);
            header.height = word(data + 4);
        } else if (type == "pHYs" && length == 9) {
            header.hasDensity = true;
            header.pixelsPerUnitX = word(data);
            header.pixelsPerUnitY = word(data + 4);
            header.unit = std::uint8_t(bytes[data + 8]);
        } else if (type == "IDAT" || type == "IEND") {
            break;
        }
        at = data + qsizetype(length) + 4;
    }
    return header;
}
