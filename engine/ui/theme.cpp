/*
 * Holds the shared default look and paints panels from a PanelStyle. draw_panel skips what would
 * be invisible, hashes the inputs and hands the key and paint_panel to the canvas; paint_panel
 * uses plain rectangles for square corners and the points of rounded_outline otherwise, fill
 * before border.
 */
#include "engine/ui/theme.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/hash.h"

namespace engine {

Theme& default_theme() {
    // Built on the first call and kept; callers get a reference to this one object, so changes to
    // it last.
    static Theme theme = [] {
        Theme t;
        t.font.size_px = 24;
        t.font.color = Color::rgb8(255, 255, 255);
        // Values fill the fields by position: fill, border, border_px, corner_radius_px.
        t.panel = {Color::rgb8(22, 28, 44, 225), Color::rgb8(224, 219, 133, 200), 2.0, 10.0};
        t.button_normal = {{Color::rgb8(38, 48, 72, 235), Color::rgb8(120, 132, 160), 2.0, 8.0},
                           Color::rgb8(255, 255, 255)};
        t.button_hover = {{Color::rgb8(52, 64, 94, 240), Color::rgb8(224, 219, 133), 2.0, 8.0},
                          Color::rgb8(255, 255, 255)};
        t.button_pressed = {{Color::rgb8(28, 34, 52, 245), Color::rgb8(224, 219, 133), 2.0, 8.0},
                            Color::rgb8(224, 219, 133)};
        t.button_disabled = {{Color::rgb8(40, 40, 44, 200), Color::rgb8(70, 70, 70), 2.0, 8.0},
                             Color::rgb8(110, 110, 110),
                             Color::rgb8(70, 70, 70)};
        // A clear fill leaves only the border, so the button underneath shows through.
        t.button_focus = {Color{0, 0, 0, 0}, Color::rgb8(226, 184, 20), 3.0, 8.0};
        t.progress_background = {Color::rgb8(16, 18, 26, 220), Color::rgb8(0, 0, 0, 160), 1.0, 4.0};
        t.progress_fill = Color::rgb8(214, 64, 64);
        t.scrollbar = Color::rgb8(224, 219, 133, 150);
        return t;
    }();
    return theme;
}

namespace {

std::vector<Vec2> rounded_outline(Rect2 r, double radius) {
    // Half the shorter side is the limit, or neighbouring arcs would overlap: a 40x20 box with
    // radius 15 gets 10.
    radius = std::clamp(radius, 0.0, std::min(r.size.x, r.size.y) * 0.5);
    if (radius <= 0.5) {
        return {r.position, {r.end().x, r.position.y}, r.end(), {r.position.x, r.end().y}};
    }
    constexpr int kSteps = 4;  // segments per corner: enough at interface sizes
    // Clockwise from the top right, in step with the start angles below; reordering one without
    // the other would make the outline cross itself.
    const Vec2 centres[4] = {{r.end().x - radius, r.position.y + radius},
                             {r.end().x - radius, r.end().y - radius},
                             {r.position.x + radius, r.end().y - radius},
                             {r.position.x + radius, r.position.y + radius}};
    std::vector<Vec2> pts;
    pts.reserve(4 * (kSteps + 1));
    for (int corner = 0; corner < 4; ++corner) {
        double start = -std::numbers::pi / 2 + corner * std::numbers::pi / 2;
        for (int s = 0; s <= kSteps; ++s) {
            // With y pointing down, corner 0 runs from -90 to 0 degrees in steps of 22.5, from the
            // top edge to the right edge. The straight sides come from joining one arc's end to
            // the next one's start.
            double a = start + (std::numbers::pi / 2) * s / kSteps;
            pts.push_back(centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius);
        }
    }
    return pts;
}

}  // namespace

static void paint_panel(Canvas& canvas, Rect2 rect, const PanelStyle& style) {
    if (!style.visible() || rect.size.x <= 0 || rect.size.y <= 0) return;
    if (style.corner_radius_px <= 0.5) {
        if (style.fill.a > 0) canvas.draw_rect(rect, style.fill, true);
        if (style.border.a > 0 && style.border_px > 0)
            canvas.draw_rect(rect, style.border, false, style.border_px);
        return;
    }
    std::vector<Vec2> pts = rounded_outline(rect, style.corner_radius_px);
    if (style.fill.a > 0) canvas.draw_polygon(pts, style.fill);
    if (style.border.a > 0 && style.border_px > 0)
        canvas.draw_polyline(pts, style.border, style.border_px, true);
}

void draw_panel(Canvas& canvas, Rect2 rect, const PanelStyle& style) {
    if (!style.visible() || rect.size.x <= 0 || rect.size.y <= 0) return;
    // The key must cover everything paint_panel reads; a new PanelStyle field that affects the
    // painting has to be added here, or panels differing only in it would share a key.
    const uint64_t key = KeyOf{}
                             .add(std::string_view("panel"))
                             .add(rect)
                             .add(style.fill)
                             .add(style.border)
                             .add(style.border_px)
                             .add(style.corner_radius_px)
                             .value;
    canvas.draw_repeated(key, [&](Canvas& c) { paint_panel(c, rect, style); });
}

}  // namespace engine
