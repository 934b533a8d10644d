// BBCode: the markup subset the dialogue table may carry in its lines.
//   [color=#rrggbb] (or #aarrggbb) ... [/color], [b] [/b], [i] [/i], [u] [/u],
//   [center] [/center], and [lb] / [rb] for literal brackets.
// Anything else in brackets is shown as it was typed. Closing tags that close
// nothing are dropped; tags left open run to the end; overlapping tags close by
// kind ("[b][i]x[/b]y[/i]" gives bold-italic x, italic y).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct TextRun {
    std::string text;
    std::optional<Color> color;  // none: the label's own colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool center = false;
    bool same_look(const TextRun& o) const {
        return color == o.color && bold == o.bold && italic == o.italic &&
               underline == o.underline && center == o.center;
    }
};

struct RichText {
    std::vector<TextRun> runs;  // adjacent runs with the same look are merged
    // Characters a typed-out line reveals: code points of the text without the
    // markup, line breaks not counted.
    int total_characters = 0;
    std::string plain_text() const;
};

RichText parse_bbcode(std::string_view markup);

}  // namespace engine
