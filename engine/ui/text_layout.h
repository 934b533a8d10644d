// Text layout for labels: UTF-8 walking, line breaking and placing runs.
// Chinese (and other CJK) text may break between any two characters, Latin text
// between words; a word wider than the line is broken between its letters.
// Closing punctuation never starts a line and opening punctuation never ends one.
// Pure functions: widths come from a measure callback, so tests need no font.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Byte length of the UTF-8 sequence starting with `lead` (1 for malformed bytes).
int utf8_sequence_length(unsigned char lead);
// Number of code points (malformed bytes count one each).
int utf8_length(std::string_view text);
// The first `count` code points of `text`.
std::string_view utf8_prefix(std::string_view text, int count);
// Characters where a line may break on either side (CJK ideographs, kana,
// fullwidth forms, CJK punctuation).
bool is_cjk(char32_t c);

// One placed piece of a line: part of one run.
struct TextPiece {
    int run = 0;  // index of the run it came from
    std::string text;
    double x = 0.0;  // from the line's left edge
    double width = 0.0;
    int first_char = 0;  // index among the counted characters of the whole text
    int char_count = 0;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    double width = 0.0;
    int run = 0;  // run of the line's first piece (or the run that broke it)
};

// Lays out runs of text in lines no wider than max_width (no limit when
// max_width <= 0). `width_of(run, text)` measures text in the look of a run.
// "\n" breaks a line; spaces at a wrap are dropped but still counted.
std::vector<TextLine> layout_text(
    const std::vector<std::string_view>& runs, double max_width,
    const std::function<double(int run, std::string_view text)>& width_of);

// The plain-text case: the text of each line.
std::vector<std::string> wrap_text(std::string_view text, double max_width,
                                   const std::function<double(std::string_view)>& width_of);

}  // namespace engine
