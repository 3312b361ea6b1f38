#pragma once
// The printer paper codes 1..41 (the classic device-mode numbering) and the
// page sizes they stand for, taken from the paper catalogue.
#include "platform/Cups.h"
#include "util/PaperSizes.h"

#include <QPageSize>
#include <QList>
#include <QSizeF>

#include <vector>

namespace platform {

inline constexpr int FirstPaperCode = 1;
inline constexpr int LastPaperCode = PaperCodeCount;

// The page size of a code 1..41; an invalid QPageSize for any other code.
QPageSize PaperPageSize(int code);
// The lowest code whose sheet matches the size within 1 mm in either
// orientation; 0 when none does.
int PaperCodeOf(const QPageSize& size);
// The two sizes are one sheet within 1 mm, in either orientation.
bool SameSheet(const QPageSize& a, const QPageSize& b);
// The codes, ascending, whose sheet is one of the sizes within 1 mm in
// either orientation: the papers of a printer that lists those sizes.
std::vector<int> PaperCodesAmong(const QList<QPageSize>& sizes);
// The size of a sheet a queue names, and of a list of them.
QPageSize SheetSize(const CupsSheet& sheet);
QList<QPageSize> SheetSizes(const std::vector<CupsSheet>& sheets);

}
