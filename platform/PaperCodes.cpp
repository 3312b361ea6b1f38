/*
 * Translates between paper codes and page sizes by comparing sheets in millimetres. Each side may
 * differ by up to 1 mm, which absorbs the rounding of sizes given in whole points: 595 x 842
 * points is about 209.9 x 297.0 mm and still matches a sheet of 210 x 297.
 */
#include "platform/PaperCodes.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool Near(QSizeF a, QSizeF b)
{
    constexpr double tolerance = 1.0;   // mm
    return std::abs(a.width() - b.width()) <= tolerance && std::abs(a.height() - b.height()) <= tolerance;
}

// Short side first, so that sizes compare in either orientation.
std::pair<double, double> Sides(const QPageSize& size)
{
    const QSizeF mm = size.size(QPageSize::Millimeter);
    // minmax returns references to the two temporaries; the return type copies their values before
    // they die.
    return std::minmax(mm.width(), mm.height());
}

}

bool SameSheet(const QPageSize& a, const QPageSize& b)
{
    constexpr double tolerance = 1.0;   // mm
    const auto [a1, a2] = Sides(a);
    const auto [b1, b2] = Sides(b);
    return std::abs(a1 - b1) <= tolerance && std::abs(a2 - b2) <= tolerance;
}

QPageSize PaperPageSize(int code)
{
    if (code < FirstPaperCode || code > LastPaperCode)
        return QPageSize();
    // Codes start at 1 and the catalogue at 0, so code 1 reads entry 0; the range check above
    // keeps the index valid.
    const PaperSheet& sheet = PaperCatalogue()[static_cast<std::size_t>(code - 1)];
    return QPageSize(QSizeF(sheet.widthMillimetres(), sheet.heightMillimetres()),
                     QPageSize::Millimeter);
}

int PaperCodeOf(const QPageSize& size)
{
    if (!size.isValid())
        return 0;
    const QSizeF mm = size.size(QPageSize::Millimeter);
    // Near compares width with width, so the turned size is tried as well.
    const QSizeF turned = mm.transposed();
    for (int code = FirstPaperCode; code <= LastPaperCode; ++code) {
        const QSizeF sheet = PaperPageSize(code).size(QPageSize::Millimeter);
        if (Near(sheet, mm) || Near(sheet, turned))
            return code;
    }
    return 0;
}

std::vector<int> PaperCodesAmong(const QList<QPageSize>& sizes)
{
    std::vector<int> codes;
    for (int code = FirstPaperCode; code <= LastPaperCode; ++code) {
        const QPageSize sheet = PaperPageSize(code);
        // The outer loop runs over the codes, so each appears once and in ascending order, even if
        // the list repeats a size.
        if (std::any_of(sizes.begin(), sizes.end(), [&](const QPageSize& s) { return SameSheet(s, sheet); }))
            codes.push_back(code);
    }
    return codes;
}

QPageSize SheetSize(const CupsSheet& sheet)
{
    return QPageSize(QSizeF(sheet.width, sheet.height), QPageSize::Point, QString::fromStdString(sheet.name));
}

QList<QPageSize> SheetSizes(const std::vector<CupsSheet>& sheets)
{
    QList<QPageSize> sizes;
    for (const CupsSheet& sheet : sheets)
        sizes << SheetSize(sheet);
    return sizes;
}

}
