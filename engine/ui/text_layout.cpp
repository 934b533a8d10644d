/*
 * Breaks runs of styled text into lines in two passes. split_atoms cuts the runs into words,
 * spaces and newlines, numbering the characters across runs and marking where no break may fall;
 * layout_text then measures the atoms and fills lines greedily through LineBuilder, holding spaces
 * back until the next word settles whether they are kept. Atoms hold views into the caller's text,
 * while the finished pieces own copies. wrap_text takes the same path with a single run.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

namespace engine {

int utf8_sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

namespace {

// Decodes the code point at text[i]; `len` gets its byte length (clipped to the text).
char32_t decode_at(std::string_view text, std::size_t i, int* len) {
    auto lead = static_cast<unsigned char>(text[i]);
    int n = utf8_sequence_length(lead);
    // A sequence cut off by the end of the text counts as one bad byte, which keeps the loop below
    // from reading past the end.
    if (i + n > text.size()) n = 1;
    *len = n;
    if (n == 1) return lead < 0x80 ? lead : 0xFFFD;
    // The mask drops the length bits of the lead byte: for n = 3 it is 0x0F, so 0xE4 leaves 4.
    char32_t c = lead & (0x7F >> n);
    for (int k = 1; k < n; ++k) {
        auto b = static_cast<unsigned char>(text[i + k]);
        // Only the lead is consumed, so the byte that broke the sequence is decoded afresh and not
        // swallowed.
        if ((b & 0xC0) != 0x80) {
            *len = 1;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    return c;
}

// Never at the start of a line: they hang on the character before them.
bool is_closing_punct(char32_t c) {
    switch (c) {
        case U'，':
        case U'。':
        case U'、':
        case U'；':
        case U'：':
        case U'？':
        case U'！':
        case U'）':
        case U'」':
        case U'』':
        case U'】':
        case U'》':
        case U'〉':
        case U'…':
        case U'”':
        case U'’':
        case U'·':
        case U'〕':
        case U'～':
        case U',':
        case U'.':
        case U'!':
        case U'?':
        case U';':
        case U':':
        case U')':
        case U']':
        case U'}':
            return true;
        default:
            return false;
    }
}

// Never at the end of a line: they go with the character after them.
bool is_opening_punct(char32_t c) {
    switch (c) {
        case U'（':
        case U'「':
        case U'『':
        case U'【':
        case U'《':
        case U'〈':
        case U'“':
        case U'‘':
        case U'〔':
        case U'(':
            return true;
        default:
            return false;
    }
}

// A stretch of one run that is measured as a whole. Its text is a view into that run, so the runs
// must outlive the atoms.
struct Atom {
    enum class Kind { Word, Space, Newline };
    Kind kind = Kind::Word;
    int run = 0;
    std::string_view text;
    int first_char = 0;
    int chars = 0;
    bool glue_prev = false;   // no break allowed before this atom
    bool latin_tail = false;  // its last character is not CJK: Latin may extend it
    double width = 0.0;
};

std::string_view grow(std::string_view v, int len) {
    return std::string_view(v.data(), v.size() + static_cast<std::size_t>(len));
}

std::vector<Atom> split_atoms(const std::vector<std::string_view>& runs) {
    std::vector<Atom> atoms;
    int counter = 0;
    bool glue_next = false;  // set by opening punctuation
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        std::string_view t = runs[r];
        for (std::size_t i = 0; i < t.size();) {
            int len = 0;
            char32_t c = decode_at(t, i, &len);
            Atom* last = atoms.empty() ? nullptr : &atoms.back();
            if (c == U'\n') {
                // A newline takes no character number, so counter stays as it is and first_char
                // matches a count without line breaks.
                atoms.push_back({Atom::Kind::Newline, r, t.substr(i, len), counter, 0});
                glue_next = false;
            } else if (c == U' ' || c == U'\t') {
                if (last && last->kind == Atom::Kind::Space && last->run == r) {
                    last->text = grow(last->text, len);
                    ++last->chars;
                } else {
                    atoms.push_back({Atom::Kind::Space, r, t.substr(i, len), counter, 1});
                }
                ++counter;
                glue_next = false;
            } else {
                bool cjk = is_cjk(c);
                bool after_word = last && last->kind == Atom::Kind::Word;
                // Another run needs its own atom because it may measure differently, and a
                // character after opening punctuation needs one to carry glue_prev: "(ab" becomes
                // "(" and a glued "ab".
                if (!cjk && after_word && last->latin_tail && last->run == r && !glue_next) {
                    last->text = grow(last->text, len);
                    ++last->chars;
                } else {
                    Atom a{Atom::Kind::Word, r, t.substr(i, len), counter, 1};
                    // A word going on across a change of look, closing punctuation and
                    // whatever follows opening punctuation may not break before.
                    a.glue_prev =
                        glue_next ||
                        (after_word && ((!cjk && last->latin_tail) || is_closing_punct(c)));
                    atoms.push_back(a);
                }
                // After a CJK character this is false, so a Latin letter following it starts its
                // own atom and a break may fall between them.
                atoms.back().latin_tail = !cjk;
                ++counter;
                glue_next = is_opening_punct(c);
            }
            i += static_cast<std::size_t>(len);
        }
    }
    return atoms;
}

// Collects the lines, with the last one open for writing. There is one line from the start, so
// empty text gives a single empty line and back() is valid until take().
class LineBuilder {
public:
    LineBuilder(double max_width, const std::function<double(int, std::string_view)>& width_of)
        : max_(max_width), width_of_(width_of) {
        lines_.emplace_back();
    }

    bool empty() const { return lines_.back().pieces.empty(); }
    double x() const { return lines_.back().width; }
    // The small tolerance lets a line through whose summed widths exceed the limit by rounding
    // alone.
    bool fits(double w) const { return max_ <= 0.0 || x() + w <= max_ + 1e-6; }

    void place(const Atom& a, std::string_view text, int first_char, int chars, double width) {
        TextLine& line = lines_.back();
        if (line.pieces.empty()) line.run = a.run;
        if (!line.pieces.empty()) {
            TextPiece& p = line.pieces.back();
            // Neighbours of one run with consecutive character numbers merge, so "ab", a space and
            // "cd" become one piece with first_char 0 and char_count 5.
            if (p.run == a.run && p.first_char + p.char_count == first_char) {
                p.text.append(text);
                p.char_count += chars;
                p.width += width;
                line.width += width;
                return;
            }
        }
        line.pieces.push_back({a.run, std::string(text), line.width, width, first_char, chars});
        line.width += width;
    }

    void place_whole(const Atom& a) { place(a, a.text, a.first_char, a.chars, a.width); }

    // An atom wider than a whole line: as many characters per line as fit, at least one.
    void place_by_character(const Atom& a) {
        int k = 0;
        for (std::size_t i = 0; i < a.text.size(); ++k) {
            int len = utf8_sequence_length(static_cast<unsigned char>(a.text[i]));
            std::string_view ch = a.text.substr(i, static_cast<std::size_t>(len));
            double w = width_of_(a.run, ch);
            // Testing for empty first gives a character wider than the limit a line of its own
            // instead of opening blank lines. With a limit of 25 and letters 10 wide, "abcde"
            // becomes "ab", "cd" and "e".
            if (!empty() && !fits(w)) new_line(a.run);
            place(a, ch, a.first_char + k, 1, w);
            i += static_cast<std::size_t>(len);
        }
    }

    void new_line(int run) {
        lines_.emplace_back();
        // Gives a blank line a run to take its look from; place overwrites it with the run of the
        // first piece.
        lines_.back().run = run;
    }

    std::vector<TextLine> take() { return std::move(lines_); }

private:
    double max_;
    const std::function<double(int, std::string_view)>& width_of_;
    std::vector<TextLine> lines_;
};

}  // namespace

bool is_cjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF) || c == U'…' ||
           c == U'“' || c == U'”' || c == U'‘' || c == U'’' || c == U'·';
}

int utf8_length(std::string_view text) {
    // A newline counts as one here, while first_char skips it: two letters with a newline between
    // them give 3, yet the second letter has first_char 1.
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) {
        int len = 0;
        decode_at(text, i, &len);
        i += static_cast<std::size_t>(len);
    }
    return n;
}

std::string_view utf8_prefix(std::string_view text, int count) {
    std::size_t i = 0;
    for (int n = 0; n < count && i < text.size(); ++n) {
        int len = 0;
        decode_at(text, i, &len);
        i += static_cast<std::size_t>(len);
    }
    return text.substr(0, i);
}

std::vector<TextLine> layout_text(
    const std::vector<std::string_view>& runs, double max_width,
    const std::function<double(int run, std::string_view text)>& width_of) {
    std::vector<Atom> atoms = split_atoms(runs);
    for (Atom& a : atoms)
        if (a.kind != Atom::Kind::Newline) a.width = width_of(a.run, a.text);

    LineBuilder out(max_width, width_of);
    bool wrapped = false;  // the current line began at a wrap, not at a line break
    // Spaces wait here until a word follows on the same line; those before a newline or at the end
    // of the text are never placed, though they keep their numbers.
    std::vector<const Atom*> spaces;
    double spaces_w = 0.0;
    for (std::size_t i = 0; i < atoms.size();) {
        const Atom& a = atoms[i];
        if (a.kind == Atom::Kind::Newline) {
            out.new_line(a.run);
            spaces.clear();
            spaces_w = 0.0;
            wrapped = false;
            ++i;
            continue;
        }
        if (a.kind == Atom::Kind::Space) {
            if (!(out.empty() && wrapped)) {
                spaces.push_back(&a);
                spaces_w += a.width;
            }
            ++i;
            continue;
        }
        // A unit: this word and every atom glued after it.
        std::size_t j = i + 1;
        // A word whose look changes halfway is two atoms but one unit, so it wraps as a whole.
        double unit_w = a.width;
        while (j < atoms.size() && atoms[j].kind == Atom::Kind::Word && atoms[j].glue_prev)
            unit_w += atoms[j++].width;
        // With a limit of 100, a line at 60, spaces of 5 and a unit of 40, the sum is 105: the
        // unit moves down and the spaces vanish.
        if (!out.empty() && !out.fits(spaces_w + unit_w)) {
            out.new_line(a.run);
            wrapped = true;
            spaces.clear();
            spaces_w = 0.0;
        }
        for (const Atom* s : spaces) out.place_whole(*s);
        spaces.clear();
        spaces_w = 0.0;
        // Checked after the wrap, so a unit is split only when it starts on an empty line.
        bool too_wide = out.empty() && !out.fits(unit_w);
        for (std::size_t k = i; k < j; ++k) {
            if (too_wide)
                out.place_by_character(atoms[k]);
            else
                out.place_whole(atoms[k]);
        }
        i = j;
    }
    return out.take();
}

std::vector<std::string> wrap_text(std::string_view text, double max_width,
                                   const std::function<double(std::string_view)>& width_of) {
    std::vector<TextLine> lines =
        layout_text({text}, max_width, [&](int, std::string_view t) { return width_of(t); });
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const TextLine& l : lines) {
        std::string s;
        // Spaces dropped at wraps are missing here, so joining the lines does not restore the
        // text.
        for (const TextPiece& p : l.pieces) s += p.text;
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace engine
