#include "platform/SystemColors.h"

namespace platform {

namespace {

struct SystemRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Index nn of 0x800000nn: the classic system colour numbers 0..24.
constexpr SystemRole SystemRoles[] = {
    {QPalette::Active, QPalette::Button},            // 0 scroll bar
    {QPalette::Active, QPalette::Dark},              // 1 desktop
    {QPalette::Active, QPalette::Highlight},         // 2 active title bar
    {QPalette::Inactive, QPalette::Highlight},       // 3 inactive title bar
    {QPalette::Active, QPalette::Window},            // 4 menu
    {QPalette::Active, QPalette::Base},              // 5 window
    {QPalette::Active, QPalette::Shadow},            // 6 window frame
    {QPalette::Active, QPalette::WindowText},        // 7 menu text
    {QPalette::Active, QPalette::Text},              // 8 window text
    {QPalette::Active, QPalette::HighlightedText},   // 9 title text
    {QPalette::Active, QPalette::Mid},               // 10 active border
    {QPalette::Active, QPalette::Mid},               // 11 inactive border
    {QPalette::Active, QPalette::Dark},              // 12 application workspace
    {QPalette::Active, QPalette::Highlight},         // 13 highlight
    {QPalette::Active, QPalette::HighlightedText},   // 14 highlight text
    {QPalette::Active, QPalette::Button},            // 15 button face
    {QPalette::Active, QPalette::Dark},              // 16 button shadow
    {QPalette::Disabled, QPalette::Text},            // 17 grey text
    {QPalette::Active, QPalette::ButtonText},        // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive title text
    {QPalette::Active, QPalette::Light},             // 20 button highlight
    {QPalette::Active, QPalette::Shadow},            // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight},          // 22 3D light
    {QPalette::Active, QPalette::ToolTipText},       // 23 tool tip text
    {QPalette::Active, QPalette::ToolTipBase},       // 24 tool tip background
};

}

QColor ResolveColor(Color c, const QPalette& palette)
{
    if (c & 0x80000000u) {
        const Color index = c & 0x00FFFFFFu;
        if ((c & 0x7F000000u) != 0 || index >= std::size(SystemRoles))
            return QColor(Qt::black);
        const SystemRole& sr = SystemRoles[index];
        QColor color = palette.color(sr.group, sr.role);
        color.setAlpha(255);
        return color;
    }
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

Color ToColorValue(const QColor& color)
{
    const QRgb rgb = color.rgb();
    return Color(qRed(rgb)) | (Color(qGreen(rgb)) << 8) | (Color(qBlue(rgb)) << 16);
}

}
