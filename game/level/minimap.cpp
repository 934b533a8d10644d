/*
 * Draws a small scrolling picture of the level in a fixed frame. The constructor hangs hidden tile
 * maps and marker nodes under one view node, and the view's draw reads them through the owner's
 * pointers. Other code sets the cells; build gives the maps the level's cell size, without which
 * their cells would not land where the level's do. follow only stores the marker's position, and
 * draw derives the scroll from it.
 */
#include "game/level/minimap.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_player.h"
#include "engine/render/canvas.h"
#include "engine/tilemap/tile_map.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;

// The frame and what it shows. The minimap layers are data only (hidden); this
// draws them itself so that it can clip them to the frame.
class MinimapView : public engine::Node2D {
public:
    explicit MinimapView(Minimap& owner) : Node2D("onoff_minimap"), owner_(owner) {}
    std::string kind() const override { return "MinimapView"; }

    void draw(engine::Canvas& canvas) const override {
        const Vec2 size{Minimap::kFrameWidthPx, Minimap::kFrameHeightPx};
        canvas.draw_rect({{0, 0}, size}, Color{0.05f, 0.08f, 0.06f, 0.7f});
        canvas.push_clip_rect({{0, 0}, size});
        const Vec2 marker = owner_.minimap_player ? owner_.minimap_player->position : Vec2{};
        const Vec2 centre{size.x / 2, size.y / 2};
        const double s = Minimap::kScale;
        // The marker maps to the centre (120, 80) and other points keep their offset times 0.06: a
        // point 1000 px to its right lands at x = 120 + 60 = 180. The frame so reaches 2000 level
        // pixels to either side.
        auto to_view = [&](Vec2 level_px) { return centre + (level_px - marker) * s; };
        draw_layer(
            canvas, owner_.minimap, to_view, [](int code) { return main_colour(code); }, 1.0);
        draw_layer(
            canvas, owner_.minimap_teshu, to_view, [](int code) { return teshu_colour(code); },
            1.0);
        draw_overlay(canvas, to_view);
        if (owner_.minimap_jiguan) {
            // Stone positions are read in the same level pixels as the cells; the holder's own
            // position is not added, and children that are not Node2D are skipped.
            for (engine::Node* n : owner_.minimap_jiguan->children()) {
                if (auto* m = dynamic_cast<engine::Node2D*>(n))
                    canvas.draw_circle(to_view(m->position), 3.0, Color{0.75f, 0.7f, 0.6f, 1});
            }
        }
        if (owner_.minimap_player) {
            // The marker node is hidden, so its tint is read here and painted by hand.
            Color tint = owner_.minimap_player->modulate;
            canvas.draw_circle(centre, 4.0, tint);
        }
        canvas.pop_clip_rect();
        canvas.draw_rect({{0, 0}, size}, Color{0.85f, 0.8f, 0.6f, 1}, false, 2.0);
    }

private:
    template <class ToView, class Colour>
    void draw_layer(engine::Canvas& canvas, const engine::TileMap* layer, ToView to_view,
                    Colour colour, double shrink) const {
        if (!layer) return;
        const double s = Minimap::kScale;
        // Half a diamond in frame pixels: 5.1 by 2.55 at shrink 1, about 2.3 by 1.15 at 0.45.
        // These sizes are fixed for 170 by 85 cells while positions follow the cell size given to
        // build, so the two must agree.
        const double hw = 85.0 * s * shrink, hh = 42.5 * s * shrink;
        const Vec2 size{Minimap::kFrameWidthPx, Minimap::kFrameHeightPx};
        for (const engine::Cell& c : layer->used_cells()) {
            // Centre of the cell's diamond, in the frame.
            const Vec2 p = to_view(layer->map_to_world(c) + Vec2{0, 42.5});
            // The margin keeps a diamond whose centre is outside but whose corner still reaches
            // in; the clip rectangle cuts the rest. At shrink 1 a centre at x = -5 is drawn and
            // one at x = -6 is skipped.
            if (p.x < -hw || p.y < -hh || p.x > size.x + hw || p.y > size.y + hh) continue;
            canvas.draw_polygon(
                {{p.x, p.y - hh}, {p.x + hw, p.y}, {p.x, p.y + hh}, {p.x - hw, p.y}},
                colour(layer->get_cell(c)));
        }
    }

    // Overlay icons: a small diamond each, and a door's leaf along one upper edge
    // of its cell (the left one as drawn, the right one mirrored), so that the
    // minimap shows which way a door faces.
    template <class ToView>
    void draw_overlay(engine::Canvas& canvas, ToView to_view) const {
        const engine::TileMap* layer = owner_.minimap_diejia;
        if (!layer) return;
        draw_layer(
            canvas, layer, to_view, [](int code) { return overlay_colour(code); }, 0.45);
        const double s = Minimap::kScale;
        const double hw = 85.0 * s, hh = 42.5 * s;
        // Door leaves come in a second pass, so that no neighbouring icon is painted over them.
        // They span the full cell edge, not the 0.45 of the icons, and rely on the clip rectangle
        // alone at the frame's edge.
        for (const engine::Cell& c : layer->used_cells()) {
            const int code = layer->get_cell(c);
            if (!is_door_icon(code)) continue;
            const Vec2 p = to_view(layer->map_to_world(c) + Vec2{0, 42.5});
            const double side = layer->is_cell_flipped_h(c) ? 1.0 : -1.0;
            canvas.draw_polyline({{p.x + side * hw, p.y}, {p.x, p.y - hh}}, door_colour(code), 2.0,
                                 false);
        }
    }
    static bool is_door_icon(int code) { return (code >= 1 && code <= 6) || code == 14; }
    static Color door_colour(int code) {
        if (code == 3 || code == 4) return {0.9f, 0.3f, 0.3f, 1};   // red
        if (code == 5 || code == 6) return {0.95f, 0.8f, 0.3f, 1};  // gold
        if (code == 14) return {0.6f, 0.5f, 0.4f, 1};               // lever door
        return {0.95f, 0.95f, 0.92f, 1};                            // white
    }

    static Color main_colour(int code) {
        if (code == 7) return {0.9f, 0.6f, 0.2f, 1};                 // timed plate floor
        if (code >= 17 && code <= 20) return {0.3f, 0.7f, 0.9f, 1};  // current arrows
        if (code == 21) return {0.3f, 0.45f, 0.95f, 1};              // switch icons
        if (code == 22) return {0.9f, 0.3f, 0.3f, 1};
        if (code == 23) return {0.95f, 0.85f, 0.3f, 1};
        if (code == 24) return {0.4f, 0.85f, 0.4f, 1};
        return {0.78f, 0.74f, 0.6f, 1};
    }
    // Codes pair up two apart, a bright colour with a darker, slightly transparent one: 0 and 2
    // red, 1 and 3 blue, 4 and 6 yellow, 5 and 7 green.
    static Color teshu_colour(int code) {
        switch (code) {
            case 0:
                return {0.9f, 0.3f, 0.3f, 1};
            case 1:
                return {0.3f, 0.45f, 0.95f, 1};
            case 2:
                return {0.45f, 0.15f, 0.15f, 0.8f};
            case 3:
                return {0.15f, 0.22f, 0.5f, 0.8f};
            case 4:
                return {0.95f, 0.85f, 0.3f, 1};
            case 5:
                return {0.4f, 0.85f, 0.4f, 1};
            case 6:
                return {0.5f, 0.45f, 0.15f, 0.8f};
            case 7:
                return {0.2f, 0.45f, 0.2f, 0.8f};
            default:
                return {0.6f, 0.6f, 0.6f, 1};
        }
    }
    static Color overlay_colour(int code) {
        if (code == 0) return {0.75f, 0.92f, 1.0f, 1};  // ice
        // Dark and pale diamonds tell apart doors with the same leaf colour: 3 is dark and 4 pale,
        // both with a red leaf.
        if (code == 1 || code == 3 || code == 5 || code == 14 || code == 15)
            return {0.25f, 0.2f, 0.15f, 1};
        return {1.0f, 0.95f, 0.75f, 1};
    }

    Minimap& owner_;
};

}  // namespace

Minimap::Minimap() : CanvasLayer("minimap_layer") {
    layer = 5;
    auto* view = static_cast<engine::Node2D*>(add_child(std::make_unique<MinimapView>(*this)));
    // The frame's left edge falls at 1280 - 16 - 240 = 1024; draw then works from the view's own
    // (0, 0).
    view->position = {kScreenWidthPx - kMarginPx - kFrameWidthPx, kMarginPx};
    onoff_minimap = view;

    // Data layers: the level's grid, drawn by the view.
    auto add_layer = [&](const char* name) {
        auto* t =
            static_cast<engine::TileMap*>(view->add_child(std::make_unique<engine::TileMap>(name)));
        t->set_visible(false);
        return t;
    };
    minimap = add_layer("minimap");
    minimap_teshu = add_layer("minimap_teshu");
    minimap_diejia = add_layer("minimap_diejia");
    minimap_jiguan = view->add_new_child<engine::Node2D>("minimap_jiguan");
    minimap_jiguan->set_visible(false);
    minimap_player = view->add_new_child<engine::Node2D>("minimap_player");
    minimap_player->set_visible(false);

    minimap_anim = view->add_new_child<engine::AnimationPlayer>("minimap_anim");
    // The parent of the animation player is the view, so the track below changes the alpha of the
    // view itself.
    minimap_anim->root_node = "..";
    auto& fade = minimap_anim->add_animation("xiaoshi", 0.3);
    fade.add_value_track(".:modulate:a").add_key(0.0, 1.0).add_key(0.3, 0.0);
}

void Minimap::build(const engine::TileMap& reference) {
    for (engine::TileMap* t : {minimap, minimap_teshu, minimap_diejia})
        t->set_cell_size(reference.cell_size());
}

void Minimap::follow(engine::Vec2 level_position) {
    if (minimap_player) minimap_player->position = level_position;
}

void Minimap::set_marker_colour(int meishu) {
    if (!minimap_player) return;
    // Values other than 2 all give white, not just 1.
    minimap_player->modulate =
        meishu == 2 ? engine::Color{0x26 / 255.0f, 1.0f, 0.0f, 1.0f} : engine::Color{1, 1, 1, 1};
}

}  // namespace game
