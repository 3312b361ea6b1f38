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
#include <QRectF>
#include <QRawFont>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPaintDevice;

namespace platform {

class GlyphCoverage;

// Each glyph's ink box, from its place in the positions' pixels, widened for
// smoothing and for the painter's rounding of the place; a glyph without a
// box of its own has the widest reach of the table's glyphs. The exact
// pixels of the same glyphs, learnt as they are needed, go with the boxes
// and are shared by their copies.
class GlyphBoxes {
public:
    GlyphBoxes() = default;
    GlyphBoxes(std::vector<QRectF> boxes, QRectF widest, std::shared_ptr<GlyphCoverage> coverage = {})
        : boxes_(std::move(boxes)), widest_(widest), coverage_(std::move(coverage))
    {
    }
    const QRectF& of(quint32 glyph) const { return glyph < boxes_.size() ? boxes_[glyph] : widest_; }
    // nullptr: only the boxes are known.
    GlyphCoverage* coverage() const { return coverage_.get(); }

private:
    std::vector<QRectF> boxes_;   // by glyph index
    QRectF widest_;
    std::shared_ptr<GlyphCoverage> coverage_;
};

class GlyphTable {
public:
    // The font as it resolves on device.
    GlyphTable(const QFont& font, const QPaintDevice& device);

    // Whether this is the table of font on a device of that resolution.
    bool isFor(const QFont& font, int dpiX, int dpiY) const;

    // The advance of text when the table serves it; checks the characters
    // it uses for the first time.
    std::optional<double> advance(std::string_view text);
    // When the table serves text: appends its glyphs, with its top-left
    // corner at origin, at the places Qt's layout gives them, and returns
    // its advance. Otherwise appends nothing.
    std::optional<double> place(std::string_view text, QPointF origin, std::vector<quint32>& glyphs,
                                std::vector<QPointF>& positions);

    // The glyph and advance of a character of a text the table served.
    quint32 glyphOf(char c) const { return entry(c)->glyph; }
    double advanceOf(char c) const { return entry(c)->advance; }

    const QRawFont& rawFont() const { return raw_; }
    const GlyphBoxes& inkBoxes() const { return boxes_; }
    // From a text's top-left corner down to its baseline.
    double ascent() const { return ascent_; }
    // The font resolved on the device, from which another thread takes a
    // raw font of its own.
    const QFont& deviceFont() const { return deviceFont_; }
    // How far any of the table's glyphs reaches from its place: above and
    // below the baseline, before and after its start, in the device's
    // pixels, with a margin for smoothing.
    double reachAbove() const { return reachAbove_; }
    double reachBelow() const { return reachBelow_; }
    double reachBefore() const { return reachBefore_; }
    double reachAfter() const { return reachAfter_; }

private:
    static constexpr char First = 0x20;
    static constexpr char Last = 0x7E;
    static constexpr std::size_t Size = Last - First + 1;
    enum class Check : unsigned char { Unchecked, Good, Bad };
    struct Entry {
        quint32 glyph = 0;
        Check check = Check::Unchecked;
        double advance = 0;
    };

    // The entry of c; nullptr outside printable ASCII.
    const Entry* entry(char c) const
    {
        const unsigned i = static_cast<unsigned char>(c) - unsigned(First);
        return i < Size ? &entries_[i] : nullptr;
    }
    // Checks the characters of text used for the first time; whether the
    // table serves it.
    bool serves(std::string_view text);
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
    double reachAbove_ = 0;
    double reachBelow_ = 0;
    double reachBefore_ = 0;
    double reachAfter_ = 0;
    std::array<Entry, Size> entries_{};
    GlyphBoxes boxes_;
    std::string good_;    // the characters checked good, in checking order
};

}
