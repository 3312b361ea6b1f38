/*
 * Cuts settings text into lines, decides whether each is a section header, a key or neither, and
 * answers lookups, edits and listings from that. There are two lookup paths, which must agree:
 * locate walks from the start for a single read or an edit, while ProfileIndex keeps sorted name
 * tables and searches them. Both go through Lines and classify, so a change to the line rules
 * belongs there. Parsed pieces are views into the caller's bytes and positions come from their
 * pointers, so the text must stay put while they are in use.
 */
#include "settings/ProfileText.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The result is a part of the same bytes, even when it is empty; locate and nameOf rely on that to
// turn pointers into offsets.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Bytes outside A to Z stay as they are, whatever the locale, so accented letters in UTF-8 match
// only in the same case.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

std::string lowered(std::string_view name)
{
    std::string text(name);
    for (char& c : text)
        c = lowerAscii(c);
    return text;
}

// ---- Lines ------------------------------------------------------------------

struct Line {
    std::string_view text;   // without its line end
    std::string_view end;    // "\n", "\r\n", "\r", or empty for a last line without one
};

// Walks the lines of a file's bytes, the byte-order mark at its start left
// out; a part of the file (a section's lines) is walked as it stands.
class Lines {
public:
    enum class From { FileStart, Inside };
    explicit Lines(std::string_view bytes, From from = From::FileStart) : rest_(bytes)
    {
        if (from == From::FileStart && rest_.starts_with(Bom))
            rest_.remove_prefix(Bom.size());
    }
    // The offset where the lines begin (after the mark).
    std::size_t start(std::string_view bytes) const { return bytes.size() - rest_.size(); }

    bool next(Line& line)
    {
        // Text that ends in a line end yields no extra empty line after it: "a\n" is one line.
        if (rest_.empty())
            return false;
        // Settings lines are short: a plain walk beats searching twice.
        std::size_t textLength = 0;
        while (textLength < rest_.size() && rest_[textLength] != '\n' && rest_[textLength] != '\r')
            ++textLength;
        std::size_t endLength = 0;
        // CR LF counts as one end of two bytes. "a\r\nb" gives "a" with an end of 2, then "b" with
        // an empty end; a CR that is the last byte counts as 1.
        if (textLength < rest_.size())
            endLength = (rest_[textLength] == '\r' && textLength + 1 < rest_.size() && rest_[textLength + 1] == '\n') ? 2 : 1;
        line = {rest_.substr(0, textLength), rest_.substr(textLength, endLength)};
        rest_.remove_prefix(textLength + endLength);
        return true;
    }

private:
    std::string_view rest_;
};

// ---- What a line holds ------------------------------------------------------

enum class Kind { Other, Section, Key };

struct Entry {
    Kind kind = Kind::Other;
    std::string_view name;    // section or key name, trimmed
    std::string_view value;   // a key's value, trimmed, quotes still on
};

Entry classify(std::string_view line)
{
    const auto text = trimmed(line);
    if (text.empty() || text.front() == ';')
        return {};
    // Text after the bracket is ignored, so "[a]=b" opens section "a". Without a closing bracket
    // the line may still be a key: "[a=b" holds key "[a".
    if (text.front() == '[') {
        const auto close = text.find(']');
        if (close != std::string_view::npos)
            return {Kind::Section, trimmed(text.substr(1, close - 1)), {}};
    }
    // The first equals sign divides the line, so "a=b=c" is key "a" with value "b=c".
    const auto equals = text.find('=');
    if (equals == std::string_view::npos)
        return {};
    const auto name = trimmed(text.substr(0, equals));
    if (name.empty())
        return {};
    return {Kind::Key, name, trimmed(text.substr(equals + 1))};
}

// A cheap test that may say yes too often, as for "[a=b", but does not miss a header; classify has
// the last word.
bool mayBeHeader(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i]))
        ++i;
    return i < line.size() && line[i] == '[';
}

bool isQuote(char c) { return c == '"' || c == '\''; }

std::string_view unquoted(std::string_view value)
{
    // The size test keeps a lone quote from counting as its own pair. One pair comes off and the
    // two must be alike: ""a"" gives "a" still in quotes, and "a' stays whole.
    if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// ---- Finding a section and a key -------------------------------------------

// Where the first matching section's lines are, as offsets into the bytes.
struct Place {
    bool header = false;
    std::size_t afterLastKey = 0;   // where a new key goes: after the header or the last key line
    std::string_view lastKeyEnd;    // the line end of that line
    bool key = false;
    std::size_t keyBegin = 0, keyTextEnd = 0;   // the key line, without its line end
    std::string_view keyName;       // the key's spelling in the file
    std::string_view value;
};

// Names are compared as given, so the caller passes them trimmed. Without a key match,
// afterLastKey tells where a new key goes: in "[A]\nx=1\n\n[B]\n" it is 8 for section A, right
// after x=1 and before the blank line.
Place locate(std::string_view bytes, std::string_view section, std::optional<std::string_view> key)
{
    Place place;
    Lines lines(bytes);
    Line line;
    while (lines.next(line)) {
        if (!place.header && !mayBeHeader(line.text))
            continue;   // quick: only a header matters until the section is found
        const auto entry = classify(line.text);
        if (entry.kind == Kind::Section) {
            // Tested before the name, so a second header of the same name also ends the section,
            // and its keys are not seen.
            if (place.header)
                break;   // the end of the first matching section
            if (sameName(entry.name, section)) {
                place.header = true;
                // An empty line end still points at the end of the text, so the offset is then the
                // text's size.
                place.afterLastKey = std::size_t(line.end.data() + line.end.size() - bytes.data());
                place.lastKeyEnd = line.end;
            }
        } else if (entry.kind == Kind::Key && place.header) {
            place.afterLastKey = std::size_t(line.end.data() + line.end.size() - bytes.data());
            place.lastKeyEnd = line.end;
            if (key && sameName(entry.name, *key)) {
                place.key = true;
                // The line counts from its first byte, blanks before the name included, so an edit
                // replaces the indentation too.
                place.keyBegin = std::size_t(line.text.data() - bytes.data());
                place.keyTextEnd = place.keyBegin + line.text.size();
                place.keyName = entry.name;
                place.value = entry.value;
                break;
            }
        }
    }
    return place;
}

// The file's first line end, for lines added at its end.
std::string_view firstLineEnd(std::string_view bytes)
{
    Lines lines(bytes);
    Line line;
    while (lines.next(line)) {
        if (!line.end.empty())
            return line.end;
    }
    // Text without a line end, an empty one included, gets LF.
    return "\n";
}

bool hasLineBreakOrNul(std::string_view text)
{
    // The length 3 is given because the view would otherwise stop at the NUL and leave it out of
    // the search.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Refuses what classify would cut off or read differently: it trims blanks, ends a section name at
// "]" and a key name at "=".
bool storableName(std::string_view name)
{
    return !name.empty() && trimmed(name).size() == name.size() && !hasLineBreakOrNul(name)
        && name.find_first_of("]=") == std::string_view::npos;
}

// A value that would not read back as it stands (blanks at its ends, or a
// pair of enclosing quotes) is written inside one more pair of quotes.
std::string storedValue(std::string_view value)
{
    // unquoted takes the added pair off again on reading: a value of a with a blank before it is
    // stored as " a", and "a" as ""a"". A lone quote needs no guard.
    const bool guard = !value.empty()
        && (isBlank(value.front()) || isBlank(value.back()) || unquoted(value).size() != value.size());
    return guard ? "\"" + std::string(value) + "\"" : std::string(value);
}

class NameList {
public:
    explicit NameList(std::size_t maxChars) : budget_(maxChars) {}
    // False once the list is full.
    bool add(std::string_view name)
    {
        // An empty or repeated name is passed over and does not end the list.
        if (name.empty() || !seen_.insert(lowered(name)).second)
            return true;
        // The 2 is this name's terminator and the list's own. With a budget of 8, "abc" needs 5
        // and leaves 4 used, "de" then needs exactly 8, and a further "f" would need 10 and is
        // refused.
        if (used_ + name.size() + 2 > budget_)
            return false;
        used_ += name.size() + 1;
        names_.emplace_back(name);
        return true;
    }
    std::vector<std::string> take() { return std::move(names_); }

private:
    std::size_t budget_;
    std::size_t used_ = 0;
    std::unordered_set<std::string> seen_;
    std::vector<std::string> names_;
};

}

std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key)
{
    const auto place = locate(text, trimmed(section), trimmed(key));
    if (!place.key)
        return std::nullopt;
    return std::string(unquoted(place.value));
}

namespace {

// Names that sameName holds equal must hash alike, hence the lowering here. The cast keeps bytes
// above 0x7F from being sign-extended, and the product wraps at 32 bits.
std::uint32_t nameHash(std::string_view name)
{
    std::uint32_t hash = 2166136261u;   // FNV-1a over the lowered bytes
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(lowerAscii(c))) * 16777619u;
    return hash;
}

// Compares lowered names by their bytes.
int compareNames(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(lowerAscii(a[i]));
        const auto y = static_cast<unsigned char>(lowerAscii(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one name begins the other, the shorter sorts first.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

using Name = ProfileIndex::Name;

std::uint32_t offset(std::string_view text, const char* at) { return std::uint32_t(at - text.data()); }

// Both name and line must be views into text, since their offsets are pointer differences.
Name nameOf(std::string_view text, std::string_view name, std::string_view line)
{
    return {nameHash(name), offset(text, name.data()), std::uint32_t(name.size()), offset(text, line.data())};
}

// The line that begins at offset, without its line end, and what follows it.
std::pair<Line, std::string_view> lineAt(std::string_view text, std::uint32_t at)
{
    // The offset must be that of a line with at least one byte. Inside is passed because a
    // byte-order mark counts as one only at the start of the file.
    Lines lines(text.substr(at), Lines::From::Inside);
    Line line;
    lines.next(line);
    const std::size_t after = std::size_t(line.end.data() + line.end.size() - text.data());
    return {line, text.substr(after)};
}

std::string_view nameText(std::string_view text, const Name& name) { return text.substr(name.begin, name.length); }

// Sorts the names gathered in file order and keeps the first of each.
void finish(std::string_view text, ProfileIndex::NameTable& names)
{
    // The hash goes first so that most comparisons are of two integers. Equal names are ordered by
    // their place in the file, which puts the first one at the front of its run, the one
    // std::unique keeps.
    std::sort(names.begin(), names.end(), [text](const Name& a, const Name& b) {
        if (a.hash != b.hash)
            return a.hash < b.hash;
        if (const int order = compareNames(nameText(text, a), nameText(text, b)))
            return order < 0;
        return a.begin < b.begin;
    });
    const auto last = std::unique(names.begin(), names.end(), [text](const Name& a, const Name& b) {
        return a.hash == b.hash && compareNames(nameText(text, a), nameText(text, b)) == 0;
    });
    names.erase(last, names.end());
}

// Searches by the same order as finish sorts, hash and then lowered bytes; change one and the
// other must follow, or names that are there are not found. The pointer holds as long as the table
// is not changed.
const Name* lookUp(std::string_view text, const ProfileIndex::NameTable& names, std::string_view name)
{
    const std::uint32_t hash = nameHash(name);
    const auto found = std::lower_bound(names.begin(), names.end(), name, [&](const Name& entry, std::string_view wanted) {
        if (entry.hash != hash)
            return entry.hash < hash;
        return compareNames(nameText(text, entry), wanted) < 0;
    });
    if (found == names.end() || found->hash != hash || compareNames(nameText(text, *found), name) != 0)
        return nullptr;
    return &*found;
}

}

// The cut at the largest 32-bit number lets every offset and length fit the fields of Name.
ProfileIndex::ProfileIndex(std::string_view text)
    : text_(text.substr(0, std::min<std::size_t>(text.size(), std::numeric_limits<std::uint32_t>::max())))
{
    // Counted first, so that the table is made once at its size.
    std::size_t headers = 0;
    {
        // The count may come out too high, by lines with "[" that are no headers, but not too low,
        // so the table does not grow while it is filled.
        Lines lines(text_);
        Line line;
        while (lines.next(line))
            headers += mayBeHeader(line.text);
    }
    sections_.reserve(headers);
    Lines lines(text_);
    Line line;
    while (lines.next(line)) {
        if (!mayBeHeader(line.text))
            continue;
        const auto entry = classify(line.text);
        if (entry.kind == Kind::Section)
            sections_.push_back(nameOf(text_, entry.name, line.text));
    }
    finish(text_, sections_);
}

std::optional<std::string> ProfileIndex::find(std::string_view section, std::string_view key) const
{
    const Name* place = lookUp(text_, sections_, trimmed(section));
    if (!place)
        return std::nullopt;
    // sections_ does not change after the constructor, so the position in it is a lasting key. A
    // section without keys gets an empty table and is not walked again either.
    auto [keys, fresh] = keys_.try_emplace(std::size_t(place - sections_.data()));
    if (fresh) {
        // The section's lines run from its header to the next header.
        Lines lines(lineAt(text_, place->line).second, Lines::From::Inside);
        Line line;
        while (lines.next(line)) {
            // A line such as "[a=b" passes the quick test but is a key, so classify must confirm
            // the header before the walk ends.
            if (mayBeHeader(line.text) && classify(line.text).kind == Kind::Section)
                break;
            const auto entry = classify(line.text);
            if (entry.kind == Kind::Key)
                keys->second.push_back(nameOf(text_, entry.name, line.text));
        }
        finish(text_, keys->second);
    }
    const Name* found = lookUp(text_, keys->second, trimmed(key));
    if (!found)
        return std::nullopt;
    // The table holds no values; the line is read again from its offset. Where a key repeats, that
    // is the line of the first.
    return std::string(unquoted(classify(lineAt(text_, found->line).first.text).value));
}

std::optional<std::string> EditProfileText(std::string_view text, std::string_view section,
                                           std::string_view key, std::string_view value)
{
    // storableName comes first since it refuses an empty key, for which front() would be
    // undefined. A leading ";" would make the line a comment, and key "[k" with value "v]" would
    // give "[k=v]", a header.
    if (!storableName(section) || !storableName(key) || key.front() == ';' || key.front() == '['
        || hasLineBreakOrNul(value))
        return std::nullopt;

    const auto place = locate(text, section, key);
    // An existing key keeps its spelling in the file, whatever case the caller used.
    const std::string line = std::string(place.key ? place.keyName : key) + "=" + storedValue(value);
    std::string out;
    // The 8 covers the longest addition, a new section after an open last line: two brackets and
    // three line ends of up to two bytes.
    out.reserve(text.size() + line.size() + section.size() + 8);
    if (place.key) {
        out.append(text.substr(0, place.keyBegin));
        out += line;
        out.append(text.substr(place.keyTextEnd));
    } else if (place.header) {
        out.append(text.substr(0, place.afterLastKey));
        const std::string_view end = place.lastKeyEnd.empty() ? firstLineEnd(text) : place.lastKeyEnd;
        // The section's last line has no end of its own and so closes the text; it must be closed
        // first. "[A]\nx=1" with y=2 becomes "[A]\nx=1\ny=2\n".
        if (place.lastKeyEnd.empty())
            out += end;
        out += line;
        out += end;
        out.append(text.substr(place.afterLastKey));
    } else {
        const std::string_view end = firstLineEnd(text);
        out.append(text);
        // Without this end the header would join the last line and be lost. Empty text, or a
        // byte-order mark alone, has no line to close, and the header follows directly.
        const bool lastLineOpen = !text.empty() && text != Bom && text.back() != '\n' && text.back() != '\r';
        if (lastLineOpen)
            out += end;
        out += "[";
        out += section;
        out += "]";
        out += end;
        out += line;
        out += end;
    }
    return out;
}

bool StorableProfileValue(std::string_view value) { return !hasLineBreakOrNul(value); }

std::vector<std::string> ListProfileSections(std::string_view text, std::size_t maxChars)
{
    NameList names(maxChars);
    Lines lines(text);
    Line line;
    while (lines.next(line)) {
        const auto entry = classify(line.text);
        // A refused name ends the list, even if a later, shorter one would still fit.
        if (entry.kind == Kind::Section && !names.add(entry.name))
            break;
    }
    return names.take();
}

std::vector<std::string> ListProfileKeys(std::string_view text, std::string_view section,
                                         std::size_t maxChars)
{
    section = trimmed(section);
    NameList names(maxChars);
    Lines lines(text);
    Line line;
    bool inside = false;
    while (lines.next(line)) {
        const auto entry = classify(line.text);
        if (entry.kind == Kind::Section) {
            // The next header ends the walk whatever its name, as in locate, so keys of a repeated
            // section are not listed.
            if (inside)
                break;
            inside = sameName(entry.name, section);
        } else if (entry.kind == Kind::Key && inside && !names.add(entry.name)) {
            break;
        }
    }
    return names.take();
}
