/*
 * Draws a bar whose filled part comes from value. ratio() turns value into a share, fill_rect()
 * turns the share into a rect for the chosen direction, and draw_control paints that rect as a
 * flat colour or a cut picture.
 */
#include "engine/ui/progress_bar.h"

#include <algorithm>

namespace engine {

ProgressBar::ProgressBar(std::string name) : Control(std::move(name)) {
    background = default_theme().progress_background;
    fill_color = default_theme().progress_fill;
    // Pass lets the bar receive pointer events without marking them as stopped.
    mouse_filter = MouseFilter::Pass;
}

double ProgressBar::ratio() const {
    // Guards the division below against an empty or reversed range. The value itself is stored
    // unclamped, so 150 of 100 gives a ratio of 1.
    if (max_value <= min_value) return 0.0;
    return std::clamp((value - min_value) / (max_value - min_value), 0.0, 1.0);
}

Rect2 ProgressBar::fill_rect() const {
    const double k = ratio();
    switch (fill_mode) {
        case FillMode::LeftToRight:
            return {{0, 0}, {size.x * k, size.y}};
        case FillMode::RightToLeft:
            // Keeps the right edge fixed: a bar 200 wide at 0.25 starts at 150 and is 50 wide.
            return {{size.x * (1 - k), 0}, {size.x * k, size.y}};
        case FillMode::TopToBottom:
            return {{0, 0}, {size.x, size.y * k}};
        case FillMode::BottomToTop:
            return {{0, size.y * (1 - k)}, {size.x, size.y * k}};
    }
    return {};
}

void ProgressBar::draw_control(Canvas& canvas) const {
    const Rect2 fill = fill_rect();
    // The progress picture alone selects the textured look; without it the other two pictures are
    // not drawn.
    if (texture_progress.empty()) {
        draw_panel(canvas, rect(), background);
        if (fill.size.x > 0 && fill.size.y > 0) canvas.draw_rect(fill, fill_color, true);
        return;
    }
    if (!texture_under.empty()) canvas.draw_image(texture_under, {}, rect());
    if (fill.size.x > 0 && fill.size.y > 0) {
        // The same share of the picture as of the rect, so the picture is cut, not squeezed.
        Vec2 pic = canvas.image_size(texture_progress);
        // Picture pixels per pixel of the bar. A 400 by 40 picture on a 200 by 20 bar gives 2 and
        // 2, so a fill 50 wide takes the first 100 picture pixels.
        Vec2 k{size.x > 0 ? pic.x / size.x : 0.0, size.y > 0 ? pic.y / size.y : 0.0};
        Rect2 src{fill.position * k, fill.size * k};
        canvas.draw_image(texture_progress, src, fill);
    }
    if (!texture_over.empty()) canvas.draw_image(texture_over, {}, rect());
}

void ProgressBar::bind_properties(PropertyList& list) {
    Control::bind_properties(list);
    list.add("min_value", &min_value);
    list.add("max_value", &max_value);
    list.add("value", &value);
    list.add("fill_color", &fill_color);
    list.add("texture_progress", &texture_progress);
}

}  // namespace engine
