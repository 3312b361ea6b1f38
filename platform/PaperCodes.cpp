#include "platform/PaperCodes.h"

#include <cmath>

namespace platform {

namespace {

struct Sheet {
    double width;    // millimetres, as the code defines the sheet
    double height;
};

// Index code - 1. The C, D and E sheets (24..26) have no size of their own here.
constexpr Sheet Sheets[LastPaperCode] = {
    {215.9, 279.4},   {215.9, 279.4},     {279.4, 431.8},   {431.8, 279.4},   {215.9, 355.6},
    {139.7, 215.9},   {190.5, 266.7},     {297, 420},       {210, 297},       {210, 297},
    {148, 210},       {250, 354},         {182, 257},       {215.9, 330.2},   {215, 275},
    {254, 355.6},     {279.4, 431.8},     {215.9, 279.4},   {98.425, 225.425}, {104.775, 241.3},
    {114.3, 263.525}, {114.3, 279.4},     {127, 292.1},     {0, 0},           {0, 0},
    {0, 0},           {110, 220},         {162, 229},       {324, 458},       {229, 324},
    {114, 162},       {114, 229},         {250, 353},       {176, 250},       {176, 125},
    {110, 230},       {98.425, 190.5},    {92.075, 165.1},  {377.825, 279.4}, {215.9, 304.8},
    {215.9, 330.2},
};

bool Near(QSizeF a, QSizeF b)
{
    constexpr double tolerance = 1.0;   // mm
    return std::abs(a.width() - b.width()) <= tolerance && std::abs(a.height() - b.height()) <= tolerance;
}

}

QPageSize PaperPageSize(int code)
{
    switch (code) {
    case 24: return QPageSize(QPageSize::AnsiC);
    case 25: return QPageSize(QPageSize::AnsiD);
    case 26: return QPageSize(QPageSize::AnsiE);
    default: break;
    }
    if (code < FirstPaperCode || code > LastPaperCode)
        return QPageSize();
    const Sheet& s = Sheets[code - 1];
    return QPageSize(QSizeF(s.width, s.height), QPageSize::Millimeter);
}

int PaperCodeOf(const QPageSize& size)
{
    if (!size.isValid())
        return 0;
    const QSizeF mm = size.size(QPageSize::Millimeter);
    const QSizeF turned = mm.transposed();
    for (int code = FirstPaperCode; code <= LastPaperCode; ++code) {
        const QSizeF sheet = PaperPageSize(code).size(QPageSize::Millimeter);
        if (Near(sheet, mm) || Near(sheet, turned))
            return code;
    }
    return 0;
}

}
