/*
 * Shows one quest as a card, either as a newly accepted quest to acknowledge or, with complete
 * set, as a finished one whose rewards are claimed. ready() fills the card from the quest data
 * under id and plays the appear animation. Both buttons go through acted_, so a card is answered
 * once. claim() writes the rewards and notes in teshu_award whether a popup will follow;
 * follow_up() reads that to decide who gives play back, so it must run second.
 */
#include "game/menus/total/UI_quest_card.h"

#include "engine/anim/animation_player.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/main_ui.h"
#include "game/level/play_hold.h"
#include "game/menus/total/quest_award_one.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/Quest.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Rect2;

UI_quest_card::UI_quest_card() : CanvasLayer(kind_name) {
    layer = 25;  // above the HUD and the total menu
    build();
    build_animations();
    set_process(true);
}

// Texts stay empty here because the constructor runs before id, complete and quest_zhu are set;
// ready() fills them in.
void UI_quest_card::build() {
    card = total_look::placed(add_new_child<engine::Control>("card"), Rect2{{0, 0}, {1280, 720}});
    card->mouse_filter = engine::MouseFilter::Stop;  // nothing below takes the pointer
    auto* shade = total_look::placed(
        card->add_new_child<engine::ColorRect>("shade", engine::Color{0.02f, 0.02f, 0.05f, 0.5f}),
        Rect2{{0, 0}, {1280, 720}});
    shade->mouse_filter = engine::MouseFilter::Ignore;
    auto* bg = total_look::panel(card, "bg", Rect2{{290, 110}, {700, 500}});
    icon = total_look::placed(bg->add_new_child<total_look::MenuPicture>("icon", "map_on"),
                              Rect2{{30, 60}, {130, 130}});
    label_title = total_look::label(bg, "label_title", "", Rect2{{30, 14}, {640, 36}}, 20);
    label_title->style.color = total_look::dim;
    label_name = total_look::label(bg, "label_name", "", Rect2{{180, 56}, {490, 44}}, 30);
    label_name->style.color = total_look::gold;
    label_desc = total_look::text_block(bg, "label_desc", "", Rect2{{180, 106}, {490, 100}}, 21);
    auto* reward =
        total_look::label(bg, "reward_caption", "任务奖励", Rect2{{30, 214}, {200, 34}}, 20);
    reward->style.color = total_look::dim;
    total_look::placed(bg->add_new_child<HudIcon>("lingqi_icon", "coin"),
                       Rect2{{30, 262}, {36, 36}});
    label_lingqi = total_look::label(bg, "label_lingqi", "", Rect2{{72, 256}, {100, 48}}, 24);
    label_lingqi->style.color = total_look::gold;
    obj_awards = total_look::placed(bg->add_new_child<engine::GridContainer>("obj_awards"),
                                    Rect2{{180, 252}, {490, 130}});
    // Two columns with a 16 px gap leave at most (490 - 16) / 2 = 237 px for each reward entry.
    obj_awards->columns = 2;
    obj_awards->h_separation = 16;
    obj_awards->v_separation = 10;
    obj_awards->mouse_filter = engine::MouseFilter::Ignore;

    btn_jieshou = total_look::button(bg, "btn_jieshou", "知道了", Rect2{{260, 412}, {180, 58}});
    btn_jieshou->press_scale = 0.9;
    obj_tishi = total_look::label(bg, "obj_tishi", "确认 / 取消", Rect2{{452, 412}, {200, 58}}, 18);
    obj_tishi->style.color = total_look::dim;
    // Shares its place with btn_jieshou; ready() shows exactly one of the two, depending on
    // complete.
    btn_lingqu = total_look::button(bg, "btn_lingqu", "领取奖励", Rect2{{260, 412}, {180, 58}});
    obj_complete = total_look::label(bg, "obj_complete", "已完成", Rect2{{540, 10}, {140, 44}}, 28,
                                     engine::HAlign::Center);
    obj_complete->style.color = total_look::colour("#00ff00");
    obj_complete->set_visible(false);

    animation = add_new_child<engine::AnimationPlayer>("animation");
    animation->root_node = "..";
}

void UI_quest_card::build_animations() {
    auto& chuxian = animation->add_animation("chuxian", 0.35);
    chuxian.add_value_track("card:modulate:a").add_key(0.0, 0.0).add_key(0.35, 1.0);
    auto& done = animation->add_animation("complete", 0.5);
    // The stamp is hidden by build() and appears at the first key, shrinking from 1.8 times its
    // size to normal over 0.5 s.
    done.add_value_track("card/bg/obj_complete:visible", engine::Animation::Interpolation::Discrete)
        .add_key(0.0, true);
    done.add_value_track("card/bg/obj_complete:scale")
        .add_key(0.0, engine::Vec2{1.8, 1.8})
        .add_key(0.5, engine::Vec2{1, 1});
}

void UI_quest_card::bind_properties(engine::PropertyList& list) {
    CanvasLayer::bind_properties(list);
    list.add("id", &id);
    list.add("complete", &complete);
    list.add("quest_zhu", &quest_zhu);
    list.add("award_teshu_story", &award_teshu_story);
    list.add("caozuo", &caozuo);
    list.add("teshu_award", &teshu_award);
}

// Play is taken only when no "movie_story" node is present; during a story the card takes no hold
// of its own. The properties must be set before this runs, since texts, rewards and the visible
// button are all chosen here once.
void UI_quest_card::ready() {
    if (tree() && !tree()->first_node_in_group("movie_story"))
        hold_ = PlayHold::take(*tree(), {.action_on = true});
    btn_jieshou->pressed.connect(life(), [this] { _on_btn_jieshou_pressed(); });
    btn_lingqu->pressed.connect(life(), [this] { _on_btn_lingqu_pressed(); });
    animation->animation_finished.connect(
        life(), [this](const std::string& name) { _on_animation_finished(name); });
    // Without JsonShuju the card keeps its empty texts, but its title and button still work, so it
    // can be dismissed.
    if (auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr) {
        icon->set_texture(js->quest_data.get_text(id, "icon"));
        label_name->text = js->quest_data.get_text(id, "name");
        label_desc->text = js->quest_data.get_text(id, "desc");
        label_lingqi->text = "X" + std::to_string(js->quest_data.get_int(id, "lingqi_number"));
        add_quest_award_rows(*tree(), *obj_awards, id, true);
    }
    label_title->text =
        std::string(quest_zhu ? "主线任务" : "支线任务") + (complete ? " · 完成" : " · 接取");
    btn_jieshou->set_visible(!complete);
    obj_tishi->set_visible(!complete);
    btn_lingqu->set_visible(complete);
    (complete ? btn_lingqu : btn_jieshou)->grab_focus();
    animation->play("chuxian");
}

// caozuo opens the claim button. An accepted quest gets it after "chuxian"; a finished one plays
// "complete" first, so rewards can be claimed from 0.35 + 0.5 = 0.85 s on.
void UI_quest_card::_on_animation_finished(const std::string& name) {
    if (name == "chuxian") {
        if (!complete) {
            caozuo = true;
            return;
        }
        animation->play("complete");
        if (tree()) play_once(*tree(), total_look::complete_sound, 0);
    } else if (name == "complete") {
        caozuo = true;
    }
}

// Cancel counts as the acknowledge button, but only while that button is visible and focused. A
// finished quest shows the other button, so cancel never claims rewards or dismisses that card.
void UI_quest_card::process(double) {
    if (!tree() || acted_) return;
    if (btn_jieshou->is_visible_in_tree() && btn_jieshou->has_focus() &&
        tree()->input().is_action_just_pressed("ui_cancel")) {
        btn_jieshou->release_focus();
        _on_btn_jieshou_pressed();
    }
}

void UI_quest_card::_on_btn_jieshou_pressed() {
    // acts even during the appear animation
    if (!tree() || acted_ || complete) return;
    acted_ = true;
    // The hold is handed over first because continue_story_or_play() settles what happens to play
    // next; the card must not return it as well when it is freed.
    hold_.hand_over();
    total_look::continue_story_or_play(*tree());
    play_once(*tree(), total_look::choice_sound, -5);
    queue_free();
}

// Needs caozuo, unlike the acknowledge button, so a press during the animations is ignored. Both
// claim() and follow_up() use the tree, so queue_free() comes last.
void UI_quest_card::_on_btn_lingqu_pressed() {
    if (!tree() || acted_ || !complete || !caozuo) return;
    acted_ = true;
    caozuo = false;
    hold_.hand_over();
    play_once(*tree(), total_look::choice_sound, -5);
    claim();
    follow_up();
    queue_free();
}

// Writes the rewards straight into PlayerShuju and the achievement totals. PlayerShuju and
// JsonShuju are required, and without them nothing is given; the archive, Quest, level player and
// HUD are optional, and each is tested before use, so a missing one costs only its own update or
// notice.
void UI_quest_card::claim() {
    engine::SceneTree& t = *tree();
    auto* ps = total_look::shuju(t);
    auto* js = t.singleton_as<JsonShuju>("JsonShuju");
    if (!ps || !js) return;
    auto* archive = t.singleton_as<ArchiveShuju>("ArchiveShuju");
    auto* quest = t.singleton_as<Quest>("Quest");
    Guanqia_1* level = Guanqia_1::running(t);
    Player* player = level ? level->player.get() : nullptr;
    MainUi* hud = main_ui_of(t);

    const int lingqi = static_cast<int>(js->quest_data.get_int(id, "lingqi_number"));
    ps->set_money_tianfu(ps->money_tianfu() + lingqi);
    if (archive) {
        archive->set_tianfu_value_total(archive->tianfu_value_total() + lingqi);
        // Only side quests are counted here; a main quest adds its lingqi to the total but not to
        // this number.
        if (!quest_zhu) archive->set_side_quest_total(archive->side_quest_total() + 1);
    }
    if (hud) {
        hud->exp_value = lingqi;
        if (hud->award_animation) hud->award_animation->play("ui_award_exp");
    }
    if (player) player->ui_item_tishi(lingqi_item, lingqi);

    const QuestGifts gifts = quest_gifts(*js, id);
    Json& items = *ps->save_item_dictionary;
    for (const auto& [item, count] : gifts.items) {
        const std::string key = std::to_string(item);
        // Quest is told the amount gained, not the new total, and for every item, including suit
        // pieces not yet entered in the store.
        if (quest) quest->update_type_item(key, count);
        // An item already held is added to: 3 held and 2 given make 5. A new one is entered with
        // its count, except type 14, which is left to its popup.
        const int type = static_cast<int>(js->item_data.get_int(item, "type"));
        if (items.contains(key))
            items[key] = json_int(items, key) + count;
        else if (type != 14)  // a suit piece is entered by its popup, once it has flown in
            items[key] = count;
        // The HUD refresh follows the store update above, so that it can show the new count.
        if (type == 1 && hud) hud->_update_ui_value();
        if (type == 14) {
            // only a popup that opens can give play back later
            if (auto suit = instance_scene(t, suit_award_scene)) {
                teshu_award = true;
                // The id is set before the popup joins the scene, so it is there when the popup
                // starts.
                suit->set_property("id", engine::Value(js->item_data.get_int(item, "id", item)));
                add_to_running_scene(t, std::move(suit));
            }
        }
        if (player) player->ui_item_tishi(item, count);
    }
    // Each card is stored under its number as text, so card 12 becomes "12": [12, 0]. teshu_award
    // is raised only with a HUD and a registered popup scene; otherwise no popup could return
    // play, and follow_up() has to do it.
    for (int card_id : gifts.cards) {
        (*ps->own_tianfu)[std::to_string(card_id)] = Json::array({card_id, 0});
        if (hud && t.registry().has_scene(tianfu_award_scene)) teshu_award = true;
        ps->set_award_tianfu_tishi(card_id);
    }
    // A listed tree spirit is given as well; one already owned stays listed once.
    for (int spirit : gifts.spirits) {
        // A spirit unknown to the data is logged and skipped; the remaining gifts are still given.
        if (!js->shuling_data.has(spirit)) {
            engine::log_warning("quest card: quest.json: quest " + std::to_string(id) +
                                ": field \"gift_shuling\": spirit " + std::to_string(spirit) +
                                " is not in shuling.json; not given");
            continue;
        }
        Json& owned = *ps->own_shuling;
        if (!owned.is_array()) owned = Json::array();
        bool has = false;
        // Entries are compared as doubles, so a stored 3.0 matches spirit 3. Entries that are not
        // numbers are passed over before get<double>() is tried on them.
        for (const Json& e : owned) has = has || (e.is_number() && e.get<double>() == spirit);
        if (!has) owned.push_back(spirit);
    }
    // Works like the cards above, except that the popup scene comes from the map's own "path"; a
    // map with no path, or an unregistered one, does not raise teshu_award.
    for (int map_id : gifts.maps) {
        (*ps->cbt_group)[std::to_string(map_id)] = Json::array({map_id, 0});
        const std::string card_path = js->cbt_group_data.get_text(map_id, "path");
        if (hud && !card_path.empty() && t.registry().has_scene(card_path)) teshu_award = true;
        ps->set_cbt_tishi(map_id);
    }
}

// Picks the one party that gives play back. A follow-up story goes first and returns early, even
// when teshu_award is set. If none is asked for (0) or it cannot start, the popup does it when
// teshu_award is set, and otherwise play or the running story continues at once.
void UI_quest_card::follow_up() {
    engine::SceneTree& t = *tree();
    if (award_teshu_story != 0) {
        auto* js = t.singleton_as<JsonShuju>("JsonShuju");
        Guanqia_1* level = Guanqia_1::running(t);
        Player* player = level ? level->player.get() : nullptr;
        const std::string path =
            js && js->story_id_scenes_data.has(award_teshu_story)
                ? js->story_id_scenes_data.get_text(award_teshu_story, "scenes")
                : "";
        // The scene is instanced only when there is a player to carry it, since the story is added
        // as the player's child.
        auto story = path.empty() || !player ? nullptr : instance_scene(t, path);
        if (story) {
            player->add_child(std::move(story));  // the story gives play back at its end
            return;
        }
        engine::log_warning("quest card: quest " + std::to_string(id) + ": follow-up story " +
                            std::to_string(award_teshu_story) +
                            " cannot start (no scene or no player); play goes on without it");
    }
    // teshu_award can also be preset as a property, in which case the card leaves play alone here
    // even if claim() opened no popup.
    if (!teshu_award) total_look::continue_story_or_play(t);
}

}  // namespace game
