/*
 * Parses the text form of a glyph strip line by line into a GlyphSheet, stopping at the first
 * fault and recording its line and column in a ParseError. A Parser tracks which section it is in
 * and whether a glyph's grid is open. Each trimmed line goes through Line, which hands it to
 * PaletteLine, StartGlyph or Row. EndGrid checks a grid's row count whenever a blank line, the
 * next glyph line or the end of input closes it. Maps from palette character and glyph name to
 * their first line let duplicate messages point back at the earlier definition.
 */
#include "glyph_source.h"

#include <map>
#include <sstream>

namespace glyphs {
namespace {

// An empty line also counts as blank, since find_first_not_of then returns npos.
bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// Only a ';' in the very first column makes a comment; a line with spaces before its ';' is parsed
// as ordinary text.
bool IsComment(const std::string& line) { return !line.empty() && line[0] == ';'; }

// Dropping a trailing '\r' lets files with CRLF endings parse, and grid rows are then measured
// without trailing whitespace. Leading whitespace is kept, so rows and palette characters must
// start in column 1.
std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}

// Line calls this only on non-blank lines, so the result always has at least one word and words[0]
// is safe there.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Exactly six hex digits in either case; signs, a "0x" prefix or any other length are refused.
// "C0C0C0" builds the value 0xC0C0C0, and the shifts with uint8_t casts keep 0xC0 for each
// channel.
bool ParseHexColor(const std::string& text, Rgb* out) {
    if (text.size() != 6) return false;
    uint32_t value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return false;
        }
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    out->red = static_cast<uint8_t>(value >> 16);
    out->green = static_cast<uint8_t>(value >> 8);
    out->blue = static_cast<uint8_t>(value);
    return true;
}

// Lower case so that the upper-cased enum names stay distinct; a leading letter so that they
// are identifiers.
bool IsGlyphName(const std::string& name) {
    if (name.empty() || name[0] < 'a' || name[0] > 'z') return false;
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

// One pass over the lines; `Fail` records the first fault and every step stops on it.
class Parser {
public:
    // Both pointers stay owned by the caller; the parser only writes through them.
    Parser(GlyphSheet* sheet, ParseError* error) : sheet_(sheet), error_(error) {}

    bool Run(std::istream& in) {
        *sheet_ = GlyphSheet{};
        std::string raw;
        while (std::getline(in, raw)) {
            ++lineNo_;
            if (!Line(TrimRight(raw))) return false;
        }
        if (in.bad()) return Fail(lineNo_, 0, "read error");
        if (!EndGrid()) return false;
        int last = lineNo_ > 0 ? lineNo_ : 1;
        if (section_ == Section::kStart) return Fail(last, 0, "no 'palette' section");
        if (sheet_->glyphs.empty()) return Fail(last, 0, "no glyphs");
        return true;
    }

private:
    // Moves only forward: kStart to kPalette on the "palette" line, then kPalette to kGlyphs on
    // the first glyph line.
    enum class Section { kStart, kPalette, kGlyphs };

    // Always returns false, so callers can return its result directly; since every step stops on
    // false, only the first fault reaches error_.
    bool Fail(int line, int column, std::string message) {
        *error_ = ParseError{line, column, std::move(message)};
        return false;
    }

    // The comment test comes before the blank test, and the "glyph" test before the grid test, so
    // a glyph line closes an open grid even with no blank line before it. Outside a grid in the
    // glyphs section, palette lines and any other text are refused.
    bool Line(const std::string& line) {
        if (IsComment(line)) return true;
        if (IsBlank(line)) return EndGrid();
        std::vector<std::string> words = Words(line);
        if (words[0] == "glyph") return StartGlyph(words);
        if (inGrid_) return Row(line);
        switch (section_) {
            case Section::kStart:
                if (words.size() == 1 && words[0] == "palette") {
                    section_ = Section::kPalette;
                    return true;
                }
                return Fail(lineNo_, 0, "expected 'palette' before anything else");
            case Section::kPalette:
                return PaletteLine(line, words);
            case Section::kGlyphs:
                break;
        }
        return Fail(lineNo_, 0, "expected 'glyph NAME'");
    }

    // The first word must be one character and also the line's first character, so indented
    // entries fail. Words after the colour are the note and are ignored. A duplicate character is
    // reported at column 1; a duplicate colour is refused too, so no two entries share a colour.
    bool PaletteLine(const std::string& line, const std::vector<std::string>& words) {
        if (words[0].size() != 1 || line[0] != words[0][0] || words.size() < 2) {
            return Fail(lineNo_, 0,
                        "a palette line is a character at the start of the line, a colour "
                        "RRGGBB and an optional note");
        }
        char symbol = words[0][0];
        Rgb color;
        if (!ParseHexColor(words[1], &color)) {
            return Fail(lineNo_, 0, "colour '" + words[1] + "' is not six hex digits RRGGBB");
        }
        if (sheet_->palette.size() == static_cast<size_t>(kMaxColors)) {
            return Fail(lineNo_, 0,
                        "more than " + std::to_string(kMaxColors) + " colours in the palette");
        }
        auto known = symbolLines_.find(symbol);
        if (known != symbolLines_.end()) {
            return Fail(lineNo_, 1,
                        std::string("character '") + symbol + "' already names a colour at line " +
                            std::to_string(known->second));
        }
        for (size_t i = 0; i < sheet_->palette.size(); ++i) {
            if (sheet_->palette[i].color == color) {
                return Fail(lineNo_, 0,
                            "colour " + words[1] + " is already in the palette as '" +
                                sheet_->palette[i].symbol + "'");
            }
        }
        symbolLines_[symbol] = lineNo_;
        sheet_->palette.push_back(PaletteEntry{symbol, color});
        return true;
    }

    // EndGrid runs first, so a short previous grid is reported at that glyph's line before the new
    // one opens. "count" is refused because its upper-cased enum name would clash with the
    // header's COUNT entry.
    bool StartGlyph(const std::vector<std::string>& words) {
        if (!EndGrid()) return false;
        if (section_ == Section::kStart) {
            return Fail(lineNo_, 0, "expected 'palette' before anything else");
        }
        if (sheet_->palette.empty()) return Fail(lineNo_, 0, "the palette has no colours");
        if (words.size() != 2) return Fail(lineNo_, 0, "expected 'glyph NAME'");
        const std::string& name = words[1];
        if (!IsGlyphName(name)) {
            return Fail(lineNo_, 0,
                        "glyph name '" + name +
                            "' must be a lower-case letter then letters, digits or '_'");
        }
        if (name == "count") {
            return Fail(lineNo_, 0, "glyph name 'count' is kept for the number of glyphs");
        }
        auto known = nameLines_.find(name);
        if (known != nameLines_.end()) {
            return Fail(lineNo_, 0,
                        "glyph name '" + name + "' is already used at line " +
                            std::to_string(known->second));
        }
        if (sheet_->glyphs.size() == static_cast<size_t>(kMaxGlyphs)) {
            return Fail(lineNo_, 0,
                        "more than " + std::to_string(kMaxGlyphs) + " glyphs in one strip");
        }
        nameLines_[name] = lineNo_;
        section_ = Section::kGlyphs;
        inGrid_ = true;
        glyphLine_ = lineNo_;
        sheet_->glyphs.push_back(Glyph{name, {}});
        // 16 by 15 cells reserve 240 palette indexes.
        sheet_->glyphs.back().pixels.reserve(kGlyphWidth * kGlyphHeight);
        return true;
    }

    // The row number comes from the pixels already stored: after three rows there are 48 values,
    // 48 / 16 = 3, so this is row 4 in the message. A sixteenth row is refused before its width is
    // checked.
    bool Row(const std::string& line) {
        Glyph& glyph = sheet_->glyphs.back();
        int row = static_cast<int>(glyph.pixels.size()) / kGlyphWidth;
        if (row == kGlyphHeight) {
            return Fail(lineNo_, 0,
                        "glyph '" + glyph.name + "' has more than " + std::to_string(kGlyphHeight) +
                            " rows");
        }
        if (line.size() != static_cast<size_t>(kGlyphWidth)) {
            return Fail(lineNo_, 0,
                        "row " + std::to_string(row + 1) + " of glyph '" + glyph.name + "' is " +
                            std::to_string(line.size()) + " characters wide, not " +
                            std::to_string(kGlyphWidth));
        }
        for (int x = 0; x < kGlyphWidth; ++x) {
            int index = PaletteIndex(line[x]);
            if (index < 0) {
                return Fail(lineNo_, x + 1,
                            std::string("character '") + line[x] + "' in glyph '" + glyph.name +
                                "' is not in the palette");
            }
            glyph.pixels.push_back(static_cast<uint8_t>(index));
        }
        return true;
    }

    // Does nothing when no grid is open, so repeated blank lines are harmless. Since Row stores
    // only whole rows of 16, the division is exact; a glyph with 14 rows gives "has 14 rows, not
    // 15" at its glyph line.
    bool EndGrid() {
        if (!inGrid_) return true;
        inGrid_ = false;
        const Glyph& glyph = sheet_->glyphs.back();
        int rows = static_cast<int>(glyph.pixels.size()) / kGlyphWidth;
        if (rows != kGlyphHeight) {
            return Fail(glyphLine_, 0,
                        "glyph '" + glyph.name + "' has " + std::to_string(rows) + " rows, not " +
                            std::to_string(kGlyphHeight));
        }
        return true;
    }

    // The index is the entry's position in the palette, which is also its place in the bitmap's
    // colour table; -1 marks a character not in it.
    int PaletteIndex(char symbol) const {
        for (size_t i = 0; i < sheet_->palette.size(); ++i) {
            if (sheet_->palette[i].symbol == symbol) return static_cast<int>(i);
        }
        return -1;
    }

    GlyphSheet* sheet_;
    ParseError* error_;
    Section section_ = Section::kStart;
    bool inGrid_ = false;
    int lineNo_ = 0;
    int glyphLine_ = 0;
    // Palette character to the line that defined it, for the duplicate-character message.
    std::map<char, int> symbolLines_;
    // Glyph name to its glyph line, for the duplicate-name message.
    std::map<std::string, int> nameLines_;
};

}  // namespace

// A fresh Parser on each call, so no section, line count or maps carry over between calls.
bool ParseGlyphSource(std::istream& in, GlyphSheet* sheet, ParseError* error) {
    return Parser(sheet, error).Run(in);
}

std::string FormatParseError(const std::string& fileName, const ParseError& error) {
    std::string where = fileName + ":" + std::to_string(error.line) + ":";
    if (error.column > 0) where += std::to_string(error.column) + ":";
    return where + " " + error.message;
}

}  // namespace glyphs
