// RichTextLabel: text with the BBCode subset of bbcode.h, wrapped to the rect's
// width, revealed a character at a time for typed-out lines.
//
// What a caller must know:
// - visible_characters counts characters of the text without its markup (line
//   breaks not counted); -1 shows everything. percent_visible is the same as a
//   fraction of total_character_count(), which a tween can drive from 0 to 1.
// - The whole text is laid out before any of it is revealed, so a word never
//   jumps to the next line while it is being typed.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/bbcode.h"
#include "engine/ui/control.h"
#include "engine/ui/text_layout.h"

namespace engine {

class RichTextLabel : public Control {
public:
    explicit RichTextLabel(std::string name = {});
    std::string kind() const override { return "RichTextLabel"; }

    void set_bbcode(std::string markup);
    const std::string& bbcode() const { return markup_; }
    const RichText& parsed() const { return parsed_; }
    int total_character_count() const { return parsed_.total_characters; }

    int visible_characters = -1;
    double percent_visible() const;
    void set_percent_visible(double fraction);

    TextStyle style;  // the look of text outside any tag
    double line_spacing_px = 0.0;
    bool fit_content_height = false;  // minimum height follows the text

    // The look of one run: the base style with the run's tags applied.
    TextStyle run_style(const TextRun& run) const;
    Vec2 content_minimum_size() const override;
    void draw_control(Canvas& canvas) const override;
    void bind_properties(PropertyList& list) override;

private:
    const std::vector<TextLine>& layout(Canvas* measurer) const;

    std::string markup_;
    RichText parsed_;
    struct Cache {
        bool valid = false;
        double width = -1;
        int size_px = 0;
        const Canvas* measurer = nullptr;
        uint64_t text_serial = 0;
        std::vector<TextLine> lines;
        double line_height = 0;
    };
    mutable Cache cache_[2];  // layout measure, drawing canvas
    uint64_t text_serial_ = 1;
};

}  // namespace engine
