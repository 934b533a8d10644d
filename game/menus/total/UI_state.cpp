/*
 * Works in two steps: build() creates the controls with placeholder text when the page is
 * constructed, and ready() fills them from PlayerShuju once the page is in a tree. The control
 * pointers are set in build() and reused by ready(), which creates nothing. The bow skill's card
 * has two states, locked and open, and ready() picks one by showing or hiding whole groups.
 * Without a tree or a PlayerShuju the page keeps the look build() gave it, with "0" in the four
 * values.
 */
#include "game/menus/total/UI_state.h"

#include "engine/core/scene_tree.h"
#include "game/level/main_ui.h"
#include "game/menus/total/page_area.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"

namespace game {

using engine::Rect2;
using total_look::label;
using total_look::placed;

UI_state::UI_state() : Control(kind_name) {
    size = page_area::size;
    mouse_filter = engine::MouseFilter::Ignore;
    build();
}

void UI_state::build() {
    // Left: the worn suit.
    total_look::panel(this, "suit_bg", Rect2{{0, 0}, {340, 508}});
    suit_picture = placed(add_new_child<total_look::MenuPicture>("suit_picture", "figure:player"),
                          Rect2{{20, 20}, {300, 468}});

    // Right, top: the four values, two by two.
    total_look::panel(this, "values_bg", Rect2{{370, 0}, {730, 210}});
    // `value` points at the label member itself, so the loop below can store each new label where
    // ready() will look for it.
    struct Row {
        const char* glyph;
        const char* caption;
        engine::Label** value;
        double x, y;
    };
    const Row rows[] = {
        {"heart", "生命", &label_hp, 400, 30},
        {"mana", "法力", &label_mp, 750, 30},
        {"sword", "攻击", &label_atk, 400, 115},
        {"shield", "防御", &label_def, 750, 115},
    };
    // One origin places a whole row. For "heart" at (400, 30) the icon sits at (400, 38), the
    // caption starts at x 462 and the value runs from x 550 to 710, short of the second column at
    // 750.
    for (const Row& r : rows) {
        placed(add_new_child<HudIcon>(std::string("icon_") + r.caption, r.glyph),
               Rect2{{r.x, r.y + 8}, {48, 48}});
        auto* c = label(this, std::string("caption_") + r.caption, r.caption,
                        Rect2{{r.x + 62, r.y}, {90, 64}}, 26);
        c->style.color = total_look::dim;
        *r.value = label(this, std::string("value_") + r.caption, "0",
                         Rect2{{r.x + 150, r.y}, {160, 64}}, 34);
    }

    // Right, bottom: the bow skill's card.
    skill_bg = total_look::panel(this, "skill_bg", Rect2{{370, 230}, {730, 278}},
                                 engine::Color{0.16f, 0.13f, 0.22f, 0.94f});
    skill_frame = placed(add_new_child<total_look::MenuPicture>("skill_frame", ""),
                         Rect2{{370, 230}, {730, 278}});
    skill_icon_rect = placed(add_new_child<total_look::MenuPicture>("skill_icon", "bow"),
                             Rect2{{400, 262}, {120, 120}});
    // A parent for the card's texts, so that one set_visible() shows or hides them together. The
    // labels' rects count from its corner, not from the page's.
    skill_text =
        placed(add_new_child<engine::Control>("skill_text"), Rect2{{550, 250}, {530, 240}});
    skill_text->mouse_filter = engine::MouseFilter::Ignore;
    skill_name = label(skill_text, "skill_name", "", Rect2{{0, 0}, {530, 48}}, 32);
    skill_name->style.color = total_look::gold;
    auto* cost = label(skill_text, "skill_mp_caption", "法力消耗", Rect2{{0, 56}, {130, 40}}, 22);
    cost->style.color = total_look::dim;
    skill_mp = label(skill_text, "skill_mp", "", Rect2{{130, 56}, {200, 40}}, 24);
    skill_fanwei = label(skill_text, "skill_fanwei", "", Rect2{{0, 102}, {530, 40}}, 22);
    skill_weili =
        total_look::text_block(skill_text, "skill_weili", "", Rect2{{0, 150}, {530, 80}}, 22);
    // centred on the card: the locked card shows no icon to line up with
    skill_locked = label(this, "skill_locked", "技能尚未解锁", Rect2{{370, 339}, {730, 60}}, 28,
                         engine::HAlign::Center);
    skill_locked->style.color = total_look::dim;
}

void UI_state::ready() {
    if (!tree()) return;
    auto* ps = total_look::shuju(*tree());
    if (!ps) return;
    label_hp->text = std::to_string(ps->max_hp());
    label_mp->text = std::to_string(ps->max_mp());
    label_atk->text = std::to_string(ps->real_atk);
    label_def->text = std::to_string(ps->real_def);
    std::string suit_path;
    // Without the table suit_path stays empty, and the picture then falls back to the drawn player
    // figure.
    if (auto* js = tree()->singleton_as<JsonShuju>("JsonShuju"))
        suit_path = js->suit_data.get_text(ps->now_suit(), "state_resource");
    suit_picture->set_texture(suit_path);

    const bool open = ps->jiesuo_skill_1();
    skill_locked->set_visible(!open);
    skill_text->set_visible(open);
    skill_icon_rect->set_visible(open);
    skill_frame->set_texture(open ? frame_unlocked : frame_locked);
    if (!open && skill_frame->shows_fallback())  // the stand-in of the locked frame
        skill_bg->style.fill = engine::Color{0.20f, 0.20f, 0.22f, 0.90f};
    // The labels below sit in the hidden skill_text, so a locked card leaves them unfilled.
    if (!open) return;
    skill_icon_rect->set_texture(skill_icon);
    skill_name->text = "弓箭术";
    // the full cost: the time-rewind halving is what the cast pays, not what the card says
    skill_mp->text = std::to_string(ps->skill1_mp - ps->tf_skill1_mp_int);
    skill_fanwei->text = "射程：正前方" + std::to_string(ps->skill1_fanwei) + "格";
    // The stored value is a ratio: 1.1 shows as "110%", since number_text() drops the trailing
    // zeros and the rounding noise of the multiplication.
    skill_weili->text = "威力：对命中的敌人造成伤害为普攻伤害的" +
                        total_look::number_text(ps->skill1_value_1 * 100) + "%";
}

}  // namespace game
