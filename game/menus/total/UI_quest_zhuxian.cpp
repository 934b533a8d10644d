/*
 * Shows the one main quest whose id the page was given, or a notice when there is none. The
 * constructor builds both views; ready picks one and fills the quest view from JsonShuju's
 * quest_data. UI_quest_total passes PlayerShuju's quest_zhuid as id before it adds the page.
 * Nothing here reads id again after ready, so a later change of it does not show.
 */
#include "game/menus/total/UI_quest_zhuxian.h"

#include "engine/core/scene_tree.h"
#include "game/level/main_ui.h"
#include "game/menus/total/quest_award_one.h"
#include "game/state/JsonShuju.h"

namespace game {

using engine::Rect2;

UI_quest_zhuxian::UI_quest_zhuxian() : Control(kind_name) {
    size = {1100, 400};
    mouse_filter = engine::MouseFilter::Ignore;
    obj_caption = total_look::label(this, "obj_caption", "当前主线", Rect2{{0, 0}, {400, 40}}, 22);
    obj_caption->style.color = total_look::dim;
    obj_empty = total_look::label(this, "obj_empty", "暂无主线任务", Rect2{{0, 120}, {1100, 80}},
                                  30, engine::HAlign::Center);
    obj_empty->style.color = total_look::dim;

    // Everything drawn for a quest except the caption hangs under obj_details, so one switch hides
    // it, and the positions below count from its corner. It starts at 44, under the 40 high
    // caption, and 44 + 356 fills the page height of 400.
    obj_details = total_look::placed(add_new_child<engine::Control>("obj_details"),
                                     Rect2{{0, 44}, {1100, 356}});
    obj_details->mouse_filter = engine::MouseFilter::Ignore;
    total_look::panel(obj_details, "bg", Rect2{{0, 0}, {1100, 356}});
    icon = total_look::placed(obj_details->add_new_child<total_look::MenuPicture>("icon", "map_on"),
                              Rect2{{30, 30}, {150, 150}});
    auto* goal =
        total_look::label(obj_details, "goal_caption", "任务目标", Rect2{{210, 24}, {300, 34}}, 20);
    goal->style.color = total_look::dim;
    label_desc =
        total_look::text_block(obj_details, "label_desc", "", Rect2{{210, 62}, {860, 90}}, 24);
    auto* place =
        total_look::label(obj_details, "npc_caption", "交付场景", Rect2{{210, 152}, {110, 36}}, 20);
    place->style.color = total_look::dim;
    label_npc = total_look::label(obj_details, "label_npc", "", Rect2{{320, 152}, {750, 36}}, 22);
    auto* reward = total_look::label(obj_details, "reward_caption", "任务奖励",
                                     Rect2{{30, 206}, {200, 34}}, 20);
    reward->style.color = total_look::dim;
    total_look::placed(obj_details->add_new_child<HudIcon>("lingqi_icon", "coin"),
                       Rect2{{30, 252}, {40, 40}});
    label_lingqi =
        total_look::label(obj_details, "label_lingqi", "", Rect2{{76, 248}, {120, 48}}, 26);
    label_lingqi->style.color = total_look::gold;
    obj_awards = total_look::placed(obj_details->add_new_child<engine::GridContainer>("obj_awards"),
                                    Rect2{{210, 244}, {860, 100}});
    // Rewards run three to a row; a fourth starts the second row.
    obj_awards->columns = 3;
    obj_awards->h_separation = 16;
    obj_awards->v_separation = 10;
    obj_awards->mouse_filter = engine::MouseFilter::Ignore;
}

void UI_quest_zhuxian::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("id", &id);
}

void UI_quest_zhuxian::ready() {
    auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    // Id 0 means no quest. js is null too when there is no tree, so past the return below tree()
    // can be used without a check.
    const bool shown = id != 0 && js;
    obj_details->set_visible(shown);
    // The caption lies outside obj_details, so it has to be switched along with it.
    obj_caption->set_visible(shown);
    obj_empty->set_visible(!shown);
    if (!shown) return;
    icon->set_texture(js->quest_data.get_text(id, "icon"));
    label_desc->text = js->quest_data.get_text(id, "desc");
    label_npc->text = js->quest_data.get_text(id, "npc");
    label_lingqi->text = "X" + std::to_string(js->quest_data.get_int(id, "lingqi_number"));
    // the main-quest page lists no treasure maps
    add_quest_award_rows(*tree(), *obj_awards, id, false);
}

}  // namespace game
