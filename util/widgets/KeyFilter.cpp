/*
 * Decides which typed characters a text box accepts and translates Qt key events into character
 * codes. KeyAccepted turns the accept text into a character set and searches it; FilterKeyAscii
 * applies that verdict to the caller's key code. KeyAsciiOf supplies codes in the same numbering,
 * with backspace as 8.
 */
#include "util/widgets/KeyFilter.h"

#include "util/Utf8.h"

#include <QApplication>
#include <QKeyEvent>

#include <string_view>

namespace {

constexpr char Backspace = '\b';

std::string_view acceptedSet(const std::string& accept)
{
    using namespace std::string_view_literals;
    if (accept == "Single" || accept == "Double")
        return "0123456789\b."sv;
    if (accept == "-Single" || accept == "-Double")
        return "0123456789\b.-"sv;
    if (accept == "Integer" || accept == "Long")
        return "0123456789\b"sv;
    if (accept == "-Integer" || accept == "-Long")
        return "0123456789\b-"sv;
    // This view points into the caller's string, so it is valid only while accept lives; the
    // literals above last for the whole program.
    return accept;
}

}

bool KeyAccepted(int keyAscii, const std::string& accept)
{
    static_assert(Backspace == 8);
    if (keyAscii < 0)
        return false;
    const std::string_view set = acceptedSet(accept);
    // Steps by whole UTF-8 characters, so a two-byte "é" in the set is compared once as code point
    // 233 and not as two bytes.
    for (std::size_t i = 0; i < set.size();) {
        const std::size_t length = utf8::CharLength(set, i);
        if (static_cast<char32_t>(keyAscii) == utf8::CodePoint(set, i, length))
            return true;
        i += length;
    }
    return false;
}

std::int16_t FilterKeyAscii(std::int16_t& keyAscii, const std::string& accept,
                            const std::function<void()>& beep)
{
    // The key code is 16 bits; characters above U+7FFF arrive as negative codes.
    if (KeyAccepted(static_cast<std::uint16_t>(keyAscii), accept))
        return keyAscii;
    keyAscii = 0;
    if (beep)
        beep();
    else
        QApplication::beep();
    return 0;
}

std::optional<int> KeyAsciiOf(const QKeyEvent& event)
{
    // Keys are judged before their text, since Tab and Delete can carry a control character that
    // would otherwise be returned as typed input.
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return std::nullopt;
    case Qt::Key_Backspace: return Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter: return '\r';
    case Qt::Key_Escape: return 0x1B;
    default: break;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return std::nullopt;
    // This is one UTF-16 unit, so a character above U+FFFF yields just its high surrogate.
    return text.front().unicode();
}
