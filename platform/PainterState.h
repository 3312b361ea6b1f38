#pragma once
// What a painter holds of pen, brush, mix and font, so that each is set on it
// only when it changes: building a pen for every line of a large figure
// costs more than drawing the line.
#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPen>

#include <optional>

namespace platform {

// A classic pen: colour, width in pixels and DrawStyle 0..6 (5 invisible).
struct PenSpec {
    QRgb colour = 0;
    int width = 1;
    int style = 0;
    friend bool operator==(const PenSpec&, const PenSpec&) = default;
};

// A classic fill: colour and FillStyle 0..7 (1 transparent).
struct BrushSpec {
    QRgb colour = 0;
    int style = 1;
    friend bool operator==(const BrushSpec&, const BrushSpec&) = default;
};

inline constexpr int StyleInvisible = 5;
inline constexpr int FillTransparent = 1;

QPen MakePen(const PenSpec& wanted);
QBrush MakeBrush(const BrushSpec& wanted);

class PainterState {
public:
    // The painter was begun anew and holds Qt's defaults.
    void forget();

    void usePen(QPainter& painter, const PenSpec& wanted);
    void useBrush(QPainter& painter, const BrushSpec& wanted);
    void useMode(QPainter& painter, QPainter::CompositionMode mode);
    void useFont(QPainter& painter, const QFont& font);

private:
    std::optional<PenSpec> pen_;
    std::optional<BrushSpec> brush_;
    std::optional<QPainter::CompositionMode> mode_;
    std::optional<QFont> font_;
};

}
