/*
 * Shows text with bbcode markup, optionally only its first characters. set_bbcode parses the
 * markup into runs, layout() breaks the runs into lines of positioned pieces and caches them, and
 * draw_control paints the pieces up to visible_characters. The limit plays no part in the layout,
 * so revealing text does not reflow it.
 */
#include "engine/ui/rich_text_label.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/label.h"
#include "engine/ui/theme.h"

namespace engine {

RichTextLabel::RichTextLabel(std::string name)
    : Control(std::move(name)), style(default_theme().font) {
    mouse_filter = MouseFilter::Ignore;
}

void RichTextLabel::set_bbcode(std::string markup) {
    markup_ = std::move(markup);
    parsed_ = parse_bbcode(markup_);
    // Makes both cache slots stale at once, since each remembers the serial it was built from.
    ++text_serial_;
}

double RichTextLabel::percent_visible() const {
    int total = total_character_count();
    // A negative count means no limit, and empty text counts as fully shown, which also avoids
    // dividing by zero.
    if (visible_characters < 0 || total == 0) return 1.0;
    return std::min(1.0, static_cast<double>(visible_characters) / total);
}

void RichTextLabel::set_percent_visible(double fraction) {
    if (fraction >= 1.0) {
        // Stored as no limit, so longer text set later is fully shown too. Smaller fractions
        // become a fixed count that is not rescaled when the text changes.
        visible_characters = -1;
        return;
    }
    fraction = std::max(0.0, fraction);
    // The epsilon keeps k/N from landing one character short.
    visible_characters = static_cast<int>(std::floor(fraction * total_character_count() + 1e-9));
}

TextStyle RichTextLabel::run_style(const TextRun& run) const {
    TextStyle s = style;
    if (run.color) s.color = *run.color;
    // A run can add bold, italic or underline to the base style but cannot switch them off.
    s.bold = s.bold || run.bold;
    s.italic = s.italic || run.italic;
    s.underline = s.underline || run.underline;
    return s;
}

// The canvas and the layout measure have separate slots, so drawing does not displace the lines
// used for the minimum size.
const std::vector<TextLine>& RichTextLabel::layout(Canvas* measurer) const {
    Cache& c = cache_[measurer ? 1 : 0];
    if (c.valid && c.width == size.x && c.size_px == style.size_px && c.measurer == measurer &&
        c.text_serial == text_serial_)
        return c.lines;
    c.valid = true;
    c.width = size.x;
    c.size_px = style.size_px;
    c.measurer = measurer;
    c.text_serial = text_serial_;
    std::vector<TextStyle> styles;
    std::vector<std::string_view> texts;
    for (const TextRun& r : parsed_.runs) {
        styles.push_back(run_style(r));
        texts.push_back(r.text);
    }
    // Each stretch is measured in the style of its own run, as bold text may be wider. The views
    // point into parsed_, which stays unchanged during the call.
    c.lines = layout_text(texts, std::max(size.x, 1.0), [&](int run, std::string_view t) {
        return measure_with(measurer, std::string(t), styles[static_cast<std::size_t>(run)]).x;
    });
    c.line_height = line_height_of(measurer, style);
    return c.lines;
}

Vec2 RichTextLabel::content_minimum_size() const {
    if (!fit_content_height) return {};
    const auto& lines = layout(nullptr);
    double n = static_cast<double>(lines.size());
    // Reads the slot that layout(nullptr) has just refreshed, so the call must come first. Two
    // lines of 24 with a spacing of 6 give 54, and no lines give 0.
    return {0.0, n * cache_[0].line_height + std::max(0.0, n - 1) * line_spacing_px};
}

void RichTextLabel::draw_control(Canvas& canvas) const {
    const auto& lines = layout(&canvas);
    const double line_h = cache_[1].line_height;
    double y = 0;
    for (const TextLine& line : lines) {
        double x0 = 0;
        // Centring is decided per line, by the run the line names; the bounds check covers text
        // without runs.
        if (line.run < static_cast<int>(parsed_.runs.size()) &&
            parsed_.runs[static_cast<std::size_t>(line.run)].center)
            x0 = (size.x - line.width) * 0.5;
        for (const TextPiece& p : line.pieces) {
            int shown = p.char_count;
            if (visible_characters >= 0)
                shown = std::clamp(visible_characters - p.first_char, 0, p.char_count);
            if (shown == 0) continue;
            std::string text =
                shown == p.char_count ? p.text : std::string(utf8_prefix(p.text, shown));
            canvas.draw_text({x0 + p.x, y}, text,
                             run_style(parsed_.runs[static_cast<std::size_t>(p.run)]));
        }
        y += line_h + line_spacing_px;
    }
}

void RichTextLabel::bind_properties(PropertyList& list) {
    Control::bind_properties(list);
    list.add("visible_characters", &visible_characters);
    list.add("fit_content_height", &fit_content_height);
    list.add("font_color", &style.color);
    list.add(
        "bbcode_text", [this] { return Value(markup_); },
        [this](const Value& v) {
            if (!v.is_string()) return false;
            set_bbcode(v.as_string());
            return true;
        });
    // The fraction is turned into a count against the current text, so set bbcode_text first: 0.5
    // of an empty text stores 0, which would hide text set afterwards.
    list.add(
        "percent_visible", [this] { return Value(percent_visible()); },
        [this](const Value& v) {
            if (!v.is_number()) return false;
            set_percent_visible(v.as_real());
            return true;
        });
}

}  // namespace engine
