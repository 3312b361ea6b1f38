// An example module: a force diagram drawn with the template's drawing
// primitives. Each line of its file is one item, in user units and degrees:
//
//   plate x1 y1 x2 y2 ...   a filled outline        (FillPolygon)
//   support x y             a support under (x, y)  (DrawTriangleMark)
//   load x y dx dy          a load ending at (x, y) (DrawArrow)
//   stress x y value angle  tension > 0, pressure < 0 (DrawDoubleArrow)
//   label x y code text     text around (x, y)      (PrintAligned)
//   region x y              colours the closed region around (x, y) (FloodFillAtPen)
//   view x y                scrolls (x, y) into view (ScrollToPen)
#include "engine/AppHooks.h"
#include "engine/ErrorNumber.h"
#include "engine/Pause.h"
#include "engine/Primitives.h"
#include "platform/Surface.h"
#include "platform/Ui.h"
#include "util/AppError.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace {

struct Item {
    std::string kind;
    std::vector<double> numbers;
    std::string text;   // a label's
};

std::vector<Item> items;

constexpr double Degree = 3.14159265358979 / 180;

// How many numbers each kind takes (a plate: any even number from 6).
int numbersOf(const std::string& kind)
{
    if (kind == "support" || kind == "region" || kind == "view") return 2;
    if (kind == "load" || kind == "stress") return 4;
    if (kind == "label") return 3;
    if (kind == "plate") return -1;
    throw AppError(err::TypeMismatch, "unknown item " + kind);
}

void drawItem(platform::Surface& s, const Item& item)
{
    const auto& n = item.numbers;
    if (item.kind == "plate") {
        std::vector<PolygonPoint> corners;
        for (std::size_t i = 0; i + 1 < n.size(); i += 2)
            corners.push_back({std::int32_t(n[i]), std::int32_t(n[i + 1])});
        s.setFillStyle(0);
        s.setFillColor(0xF0E0C0);   // light blue
        FillPolygon(s, corners, std::int16_t(corners.size()));
        return;
    }
    s.setCurrentX(n[0]);
    s.setCurrentY(n[1]);
    if (item.kind == "support") {
        s.setFillColor(0x808080);
        DrawTriangleMark(s, 6, 1);
    } else if (item.kind == "load") {
        DrawArrow(s, float(n[2]), float(n[3]), 3, 0xC00000);
    } else if (item.kind == "stress") {
        s.setFillStyle(0);
        s.setFillColor(0);
        DrawDoubleArrow(s, float(n[2]), float(n[3] * Degree), 2);
    } else if (item.kind == "label") {
        PrintAligned(s, item.text, std::int16_t(n[2]), 1);
    } else if (item.kind == "region" && !s.isPrinter()) {
        s.setFillColor(0x80FFFF);   // light yellow
        FloodFillAtPen(s);
    } else if (item.kind == "view" && !s.isPrinter()) {
        ScrollToPen(s);
    }
}

}

void AppOpenFile(const std::string& path)
{
    std::ifstream in(path);
    std::vector<Item> read;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        std::istringstream fields(line);
        Item item;
        fields >> item.kind;
        const int count = numbersOf(item.kind);
        for (double v; (count < 0 || int(item.numbers.size()) < count) && fields >> v;)
            item.numbers.push_back(v);
        std::getline(fields >> std::ws, item.text);
        const bool plate = count < 0 && item.numbers.size() >= 6 && item.numbers.size() % 2 == 0;
        if (!(plate || int(item.numbers.size()) == count) || (item.kind != "label" && !item.text.empty()))
            throw AppError(err::TypeMismatch, "line " + std::to_string(lineNumber) + " is not a " + item.kind);
        read.push_back(std::move(item));
    }
    items = std::move(read);
}

void AppSaveFile(const std::string&)
{
    platform::Notice("Save function is not Available.", "Save");
}

void AppDrawFigure(platform::Surface& surface)
{
    for (const Item& item : items) {
        drawItem(surface, item);
        CheckPause();
        if (ErrorNumber == 1) {
            if (surface.isPrinter())
                surface.killDoc();
            return;
        }
    }
}
