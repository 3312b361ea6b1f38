/*
 * Maps the MS Gothic faces, under their Japanese and Latin names, to IPA fonts tried in the order
 * listed. FormFont asks for the Japanese name and so depends on that mapping.
 */
#include "platform/Fonts.h"

#include <QFont>
#include <QStringList>

namespace platform {

void RegisterFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral(u"ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(QStringLiteral(u"ＭＳ ゴシック"),
                               {QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic")});
    QFont::insertSubstitutions(QStringLiteral(u"MS PGothic"), {QStringLiteral("IPAPGothic")});
    QFont::insertSubstitutions(QStringLiteral(u"MS Gothic"), {QStringLiteral("IPAGothic")});
}

QFont FormFont(const QFont& desktopFont)
{
    QFont font(QStringLiteral(u"ＭＳ Ｐゴシック"));
    // A font sized in pixels reports -1 points, so it gets 9.
    font.setPointSizeF(desktopFont.pointSizeF() > 0 ? desktopFont.pointSizeF() : 9);
    return font;
}

}
