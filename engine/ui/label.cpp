/*
 * Lays out and draws plain text. Both the minimum size and the drawing go through layout(), which
 * splits the text into lines, measures them and caches the result, in one slot for the layout
 * measure and one for the canvas. The free functions at the top choose the measure and are shared
 * with other text controls.
 */
#include "engine/ui/label.h"

#include <algorithm>

#include "engine/render/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/theme.h"

namespace engine {

Vec2 measure_with(Canvas* measurer, const std::string& text, const TextStyle& style) {
    return measurer ? measurer->measure_text(text, style) : measure_text_for_layout(text, style);
}

double line_height_of(Canvas* measurer, const TextStyle& style) {
    double h = measure_with(measurer, kLineHeightProbe, style).y;
    // Falls back to 1.25 times the font size when the probe measures no height: 16 px text gets
    // lines of 20.
    return h > 0 ? h : style.size_px * 1.25;
}

Label::Label(std::string name, std::string text_)
    : Control(std::move(name)), text(std::move(text_)), style(default_theme().font) {
    mouse_filter = MouseFilter::Ignore;
}

double Label::Layout::height() const {
    return lines.empty() ? 0.0 : line_height * static_cast<double>(lines.size());
}

// The reference stays good until the same slot is laid out again. Colour and alignment are not
// part of the key, so changing them keeps the cached lines.
const Label::Layout& Label::layout(Canvas* measurer) const {
    // Without wrapping the width is keyed as -1, so resizing the label does not lay it out again.
    Key k{text,          autowrap ? size.x : -1.0,
          style.size_px, style.outline_px,
          style.bold,    style.italic,
          autowrap,      measurer};
    const int slot = measurer ? 1 : 0;
    Layout& out = layout_[slot];
    if (valid_[slot] && k == key_[slot]) return out;
    key_[slot] = k;
    valid_[slot] = true;
    auto width_of = [&](std::string_view t) {
        return measure_with(measurer, std::string(t), style).x;
    };
    // Width 0 is what the unwrapped case passes, so a wrapped label with no width yet is raised to
    // 1 to stay distinct from it.
    out.lines = wrap_text(text, autowrap ? std::max(size.x, 1.0) : 0.0, width_of);
    if (text.empty()) out.lines.clear();
    out.widths.clear();
    for (const std::string& l : out.lines) out.widths.push_back(width_of(l));
    out.line_height = line_height_of(measurer, style);
    return out;
}

std::vector<std::string> Label::lines(Canvas* measurer) const {
    return layout(measurer).lines;
}

Vec2 Label::content_minimum_size() const {
    const Layout& l = layout(nullptr);
    double gaps = l.lines.size() > 1 ? line_spacing_px * (l.lines.size() - 1) : 0.0;
    // An empty label still asks for the height of one line. Three lines of 20 with a spacing of 4
    // need 60 + 8 = 68.
    double h = std::max(l.height(), l.line_height) + gaps;
    // A wrapped label demands no width, as its lines are made to fit the width it is given; its
    // height therefore depends on the current size.x.
    if (autowrap) return {0.0, h};
    double w = 0;
    for (double x : l.widths) w = std::max(w, x);
    return {w, h};
}

void Label::draw_control(Canvas& canvas) const {
    const Layout& l = layout(&canvas);
    if (l.lines.empty()) return;
    double gaps = line_spacing_px * static_cast<double>(l.lines.size() - 1);
    double total_h = l.height() + gaps;
    double y = 0;
    // Text taller than the rect gives a negative y when centred or bottom-aligned, so it starts
    // above the top edge.
    if (valign == VAlign::Center) y = (size.y - total_h) * 0.5;
    if (valign == VAlign::Bottom) y = size.y - total_h;
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        double x = 0;
        if (align == HAlign::Center) x = (size.x - l.widths[i]) * 0.5;
        if (align == HAlign::Right) x = size.x - l.widths[i];
        if (!l.lines[i].empty()) canvas.draw_text({x, y}, l.lines[i], style);
        y += l.line_height + line_spacing_px;
    }
}

void Label::bind_properties(PropertyList& list) {
    Control::bind_properties(list);
    list.add("text", &text);
    list.add("autowrap", &autowrap);
    list.add("font_color", &style.color);
    list.add("font_size", &style.size_px);
    list.add(
        "align", [this] { return Value(static_cast<int>(align)); },
        [this](const Value& v) {
            // Values outside 0 to 2 (left, centre, right) are refused before the cast and leave
            // the alignment as it was.
            if (!v.is_int() || v.as_int() < 0 || v.as_int() > 2) return false;
            align = static_cast<HAlign>(v.as_int());
            return true;
        });
}

}  // namespace engine
