#include "game/level/xiushi/xiushi_drop.h"

#include <cmath>

#include "engine/core/hash.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/collision_object.h"
#include "engine/render/canvas.h"
#include "engine/render/sprite.h"
#include "engine/tiled/tiled_loader.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/xiushi/Xiushi_SL_Fushi.h"
#include "game/level/xiushi/xiushi_looks.h"
#include "game/objects/object_model.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;

void draw_bush(engine::Canvas& c) {
    const Color dark{0.22f, 0.42f, 0.26f, 1}, light{0.36f, 0.6f, 0.34f, 1};
    c.draw_circle({-22, -18}, 20, dark);
    c.draw_circle({20, -16}, 18, dark);
    c.draw_circle({0, -32}, 24, light);
    c.draw_circle({-8, -40}, 10, Color{0.5f, 0.72f, 0.44f, 1});
}

void draw_flowers(engine::Canvas& c) {
    const Color stem{0.3f, 0.55f, 0.3f, 1};
    const Vec2 heads[] = {{-24, -14}, {-6, -26}, {14, -12}, {28, -22}, {2, -6}};
    const Color petals[] = {{0.95f, 0.75f, 0.8f, 1}, {1, 0.92f, 0.6f, 1}, {0.8f, 0.78f, 1, 1}};
    int i = 0;
    for (const Vec2& h : heads) {
        c.draw_polyline({{h.x, 0}, h}, stem, 2.0);
        c.draw_circle(h, 6, petals[i++ % 3]);
        c.draw_circle(h, 2, Color{1, 1, 0.85f, 1});
    }
}

void draw_rocks(engine::Canvas& c) {
    c.draw_polygon({{-34, 0}, {-26, -22}, {-6, -28}, {4, -8}, {-10, 4}},
                   Color{0.5f, 0.5f, 0.55f, 1});
    c.draw_polygon({{2, 2}, {10, -16}, {28, -18}, {34, -2}, {20, 6}}, Color{0.6f, 0.6f, 0.64f, 1});
}

void draw_grass(engine::Canvas& c) {
    const Color g{0.34f, 0.58f, 0.3f, 1}, g2{0.46f, 0.7f, 0.36f, 1};
    for (int i = -4; i <= 4; ++i) {
        const double x = i * 9.0;
        c.draw_polygon({{x - 5, 0}, {x + i * 2.0, -40.0 + 3.0 * std::abs(i)}, {x + 5, 0}},
                       i % 2 ? g : g2);
    }
}

// A stretch of palisade: pointed posts with a rail, for the hunters' camp.
void draw_stakes(engine::Canvas& c) {
    const Color wood{0.52f, 0.36f, 0.22f, 1}, dark{0.36f, 0.24f, 0.14f, 1};
    for (int i = -3; i <= 3; ++i) {
        const double x = i * 12.0, y = i * -3.0, top = -52.0 + (i % 2 ? 6.0 : 0.0);
        c.draw_polygon(
            {{x - 5, y}, {x - 5, y + top}, {x, y + top - 9}, {x + 5, y + top}, {x + 5, y}},
            i % 2 ? dark : wood);
    }
    c.draw_polyline({{-40, -24 + 9}, {40, -24 - 9}}, dark, 4.0);
}

}  // namespace

void xiushi_picture::draw(engine::Canvas& canvas) const {
    const uint64_t key = engine::KeyOf{}.add(std::string_view("xiushi")).add(look).value;
    canvas.draw_repeated(key, [this](engine::Canvas& c) {
        if (draw_theme_look(c, look)) return;
        if (look == "flowers")
            draw_flowers(c);
        else if (look == "rocks")
            draw_rocks(c);
        else if (look == "grass")
            draw_grass(c);
        else if (look == "stakes")
            draw_stakes(c);
        else
            draw_bush(c);
    });
}

xiushi_drop::xiushi_drop(std::string name, double drop_px, List list)
    : Area2D(name), name_of_kind_(std::move(name)), drop_px_(drop_px), list_(list) {
    collision_layer = 0;
    collision_mask = player_layers::jiance_xiushiwu;
    shape = add_new_child<engine::CollisionShape2D>(
        "CollisionShape2D", engine::ConvexPolygonShape{{{0, -38}, {76, 0}, {0, 38}, {-76, 0}}});
    picture = add_new_child<xiushi_picture>("Sprite");
    texture_sprite = picture->add_new_child<engine::Sprite>("texture");
}

void xiushi_drop::bind_properties(engine::PropertyList& list) {
    Area2D::bind_properties(list);
    list.add("type", &type);
    list.add("texture", &texture);
    list.add("look", &look);
    bind_chushi(list, *this);
}

void xiushi_drop::set_chushi(int v) {
    chushi_ = v;
    if (is_ready()) show_chushi();  // before that, the start-up shows it
}

void xiushi_drop::ready() {
    add_to_group(list_ == List::ZsZhoubian ? "zs_zhoubian" : "zx_dikuai");
    picture->look = look;
    texture_sprite->texture = texture;
    texture_sprite->set_visible(!texture.empty());
    area_entered.connect(life(), [this](engine::Area2D* other) { _on_area_entered(other); });
    show_chushi();
}

void xiushi_drop::show_chushi() {
    if (drop_) drop_->kill();
    picture->set_visible(chushi_ != 0);
    if (chushi_ == 0) return;
    picture->position = {0, -drop_px_};
    drop_ = engine::create_tween(this);
    drop_->tween_property(picture, "position", engine::Value(Vec2{0, 0}), 0.2)
        .set_trans(engine::Trans::Linear)
        .set_ease(engine::Ease::In);
}

void xiushi_drop::_on_area_entered(engine::Area2D* /*other*/) {
    if (chushi_ != 0) return;  // revealed once, recorded once
    chushi_ = 1;
    if (engine::SceneTree* t = tree()) {
        if (Guanqia_1* level = Guanqia_1::running(*t)) {
            engine::Array& list =
                list_ == List::ZsZhoubian ? level->zs_zhoubian_array : level->zx_dikuai_array;
            level->append_position_once(list, *this);
        }
    }
    show_chushi();
}

void register_xiushi_kinds(engine::SceneTree& tree) {
    auto& reg = tree.registry();
    reg.register_kind(xiushi_normal::kind_name, [] { return std::make_unique<xiushi_normal>(); });
    reg.register_kind(zs_dikuai::kind_name, [] { return std::make_unique<zs_dikuai>(); });
    reg.register_kind(Xiushi_SL_Fushi::kind_name,
                      [] { return std::make_unique<Xiushi_SL_Fushi>(); });
    reg.register_kind(Xiushi_SL_Fushi_dragon::kind_name,
                      [] { return std::make_unique<Xiushi_SL_Fushi_dragon>(); });
}

}  // namespace game
