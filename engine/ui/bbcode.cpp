/*
 * Turns bracket markup into runs of styled text in one left-to-right pass. parse_bbcode finds the
 * tags and hands plain stretches and tags in source order to a Builder, which holds the open
 * styles and the growing result. Text takes the styles open at the moment it is added, so the text
 * before a tag must be added before that tag is applied.
 */
#include "engine/ui/bbcode.h"

#include "engine/ui/text_layout.h"

namespace engine {

namespace {

struct Builder {
    RichText out;
    std::vector<Color> colors;
    // Depths, not flags: in "[b][b]x[/b]y[/b]" the y is still bold.
    int bold = 0, italic = 0, underline = 0, center = 0;

    void add_text(std::string_view text) {
        if (text.empty()) return;
        TextRun look;
        if (!colors.empty()) look.color = colors.back();
        look.bold = bold > 0;
        look.italic = italic > 0;
        look.underline = underline > 0;
        look.center = center > 0;
        if (!out.runs.empty() && out.runs.back().same_look(look)) {
            out.runs.back().text.append(text);
        } else {
            look.text = std::string(text);
            out.runs.push_back(std::move(look));
        }
        // Takes line breaks off in advance, since utf8_length counts them with the other code
        // points; "a\nb" adds 3 - 1 = 2.
        for (char ch : text)
            if (ch == '\n') --out.total_characters;
        out.total_characters += utf8_length(text);
    }

    static void close(int& depth, bool* known) {
        *known = true;
        if (depth > 0) --depth;
    }

    // Applies a tag; false when the tag is not one we know (it is then shown as text).
    bool apply(std::string_view tag) {
        bool known = false;
        if (tag == "b")
            ++bold, known = true;
        else if (tag == "i")
            ++italic, known = true;
        else if (tag == "u")
            ++underline, known = true;
        else if (tag == "center")
            ++center, known = true;
        else if (tag == "/b")
            close(bold, &known);
        else if (tag == "/i")
            close(italic, &known);
        else if (tag == "/u")
            close(underline, &known);
        else if (tag == "/center")
            close(center, &known);
        else if (tag == "/color") {
            if (!colors.empty()) colors.pop_back();
            known = true;
        } else if (tag == "lb") {
            // Goes straight to the output and is not scanned again, so "[lb]b]" shows "[b]" and
            // opens nothing.
            add_text("[");
            known = true;
        } else if (tag == "rb") {
            add_text("]");
            known = true;
        } else if (tag.starts_with("color=")) {
            Color c;
            if (Color::from_hex(std::string(tag.substr(6)), c)) {
                colors.push_back(c);
                known = true;
            }
        }
        return known;
    }
};

}  // namespace

std::string RichText::plain_text() const {
    std::string s;
    for (const TextRun& r : runs) s += r.text;
    return s;
}

RichText parse_bbcode(std::string_view markup) {
    Builder b;
    std::size_t text_start = 0;
    std::size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] != '[') {
            ++i;
            continue;
        }
        std::size_t close = markup.find(']', i + 1);
        std::size_t reopen = markup.find('[', i + 1);
        if (close == std::string_view::npos) break;  // the rest is text
        // With no further '[' reopen is npos, the largest value, and the test fails. text_start
        // stays put, so the skipped bracket goes out with the next text.
        if (reopen < close) {                        // "[[b]": the first bracket is text
            i = reopen;
            continue;
        }
        std::string_view tag = markup.substr(i + 1, close - i - 1);
        b.add_text(markup.substr(text_start, i - text_start));
        if (b.apply(tag)) {
            text_start = close + 1;
        } else {
            // Same look as the text around it, so "a[x]b" ends up as one run.
            b.add_text(markup.substr(i, close + 1 - i));  // shown as typed
            text_start = close + 1;
        }
        i = close + 1;
    }
    b.add_text(markup.substr(text_start));
    // A member is not moved implicitly on return; without std::move the runs would be copied.
    return std::move(b.out);
}

}  // namespace engine
