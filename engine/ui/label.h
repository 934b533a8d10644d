// Label: plain text in the control's rect, aligned left, centred or right and
// top, middle or bottom, optionally wrapped to the rect's width (Chinese between
// any two characters, Latin between words). Text may hold "\n".
// Labels ignore the pointer by default (mouse_filter Ignore).
#pragma once

#include <string>
#include <vector>

#include "engine/ui/control.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class Label : public Control {
public:
    explicit Label(std::string name = {}, std::string text = {});
    std::string kind() const override { return "Label"; }

    std::string text;
    TextStyle style;  // font size, colour, outline, shadow (from the theme)
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool autowrap = false;
    double line_spacing_px = 0.0;

    // The lines as laid out for the current width, measured with `measurer`
    // (the layout measure when null).
    std::vector<std::string> lines(Canvas* measurer = nullptr) const;
    Vec2 content_minimum_size() const override;
    void draw_control(Canvas& canvas) const override;
    void bind_properties(PropertyList& list) override;

private:
    struct Layout {
        std::vector<std::string> lines;
        std::vector<double> widths;
        double line_height = 0.0;
        double height() const;
    };
    const Layout& layout(Canvas* measurer) const;

    struct Key {
        std::string text;
        double width = -1;
        int size_px = 0;
        float outline_px = 0;
        bool bold = false, italic = false, wrap = false;
        const Canvas* measurer = nullptr;
        bool operator==(const Key&) const = default;
    };
    // Two slots: layout measuring and the canvas last drawn on, so alternating
    // between them does not lay the text out again every frame.
    mutable Key key_[2];
    mutable Layout layout_[2];
    mutable bool valid_[2] = {false, false};
};

// Text measure used by labels: the given canvas, else the layout measure.
Vec2 measure_with(Canvas* measurer, const std::string& text, const TextStyle& style);
// Height of one line of text in a style.
double line_height_of(Canvas* measurer, const TextStyle& style);

}  // namespace engine
