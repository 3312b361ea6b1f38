#pragma once
// The glyphs of printable ASCII in one font on one device: for each character
// its glyph and advance, looked up once, so that short labels such as numbers
// are drawn without laying each one out again.
//
// A text is served only where Qt's own layout is known to give it the same
// glyphs at the same places. Each character is checked the first time a text
// uses it: a layout of it paired with itself and with every character checked
// before must show exactly the table's glyphs and advances. A character that
// fails (the font lacks it, kerns it or joins it into a ligature with another)
// is never served, and neither is any text that holds it or anything outside
// printable ASCII: such text goes through Qt's full layout.
#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <array>
#include <string>
#include <string_view>
#include <vector>

class QPaintDevice;

namespace platform {

class GlyphTable {
public:
    // The font as it resolves on device.
    GlyphTable(const QFont& font, const QPaintDevice& device);

    // Whether this is the table of font on a device of that resolution.
    bool isFor(const QFont& font, int dpiX, int dpiY) const;

    // Whether text can be drawn from the table; checks the characters it
    // uses for the first time.
    bool serves(std::string_view text);
    // The advance of a served text.
    double advance(std::string_view text) const;
    // Appends the glyphs of a served text whose top-left corner lies at
    // origin, at the places Qt's layout gives them, and returns its advance.
    double place(std::string_view text, QPointF origin, std::vector<quint32>& glyphs,
                 std::vector<QPointF>& positions) const;

    const QRawFont& rawFont() const { return raw_; }

private:
    static constexpr char First = 0x20;
    static constexpr char Last = 0x7E;
    static constexpr std::size_t Size = Last - First + 1;
    enum class Check : unsigned char { Unchecked, Good, Bad };

    static std::size_t slot(char c) { return std::size_t(c - First); }
    void check(const std::string& fresh);
    // Every pair of the characters in set, where one of the pair is in fresh.
    static QString pairsWith(const std::string& set, const std::string& fresh);
    // Whether Qt lays text out with exactly the table's glyphs and advances.
    bool layoutAgrees(const QString& text) const;

    QFont font_;          // as given: the table's key with the resolution
    int dpiX_ = 0;
    int dpiY_ = 0;
    QFont deviceFont_;    // resolved on the device
    QRawFont raw_;
    double ascent_ = 0;
    std::array<quint32, Size> glyphs_{};
    std::array<double, Size> advances_{};
    std::array<Check, Size> checks_{};
    std::string good_;    // the characters checked good, in checking order
};

}
